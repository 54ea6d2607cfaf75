#pragma once

// School grades from graduation dates and back. Both take "now" as an argument that defaults to
// the current moment, so tests can fix it.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace qel::core {

// "Graduated", a grade ("Pre-K", "K", "1"..."8" for "Elementary"; any number for "High School"),
// or empty, from the school type and the graduation date. The school year turns on 1 June.
QString SchoolGradeText(const QString& schoolType, const QDate& graduationDate,
                        const QDateTime& now = QDateTime::currentDateTime());

// The graduation a typed grade implies: "P", "K", "1" to "12" (any case, blanks ignored). The
// date is 1 June of this year plus the grade's years to graduation (one more once 1 June is
// reached) in years of 365.25 days; the level "Elementary" for "P", "K" and "1" to "8", else
// "High School". Nothing for any other text.
struct GradeGraduation {
    QDate graduationDate;
    QString level;
};
std::optional<GradeGraduation> GraduationFromGrade(const QString& grade,
                                                   const QDateTime& now = QDateTime::currentDateTime());

} // namespace qel::core
