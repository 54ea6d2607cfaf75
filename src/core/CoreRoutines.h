#pragma once

// Date and text routines shared by every window. Those that depend on the clock take "now" as an
// argument that defaults to the current moment, so tests can fix it.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace qel::core {

// The quoted form '2009-03-17' of a date, for SQL text that is shown or kept (saved selections);
// statements themselves take the date as a bound value. An empty date gives NULL.
QString DateToSqlLiteral(const QDate& date);
// The date in the short date format cut to 10 characters; "--/--/----" for an empty date.
QString DateToDisplayText(const QDate& date);
// Whole years from the birth date to now (now includes the time of day), counted in years of
// 365.25 days; empty for an empty date.
QString AgeInYears(const QDate& birthDate, const QDateTime& now = QDateTime::currentDateTime());
QString CurrentYearText(const QDateTime& now = QDateTime::currentDateTime());
int CurrentYear(const QDateTime& now = QDateTime::currentDateTime());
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

// The text with its first "&" doubled, so that a caption shows it.
QString DoubleFirstAmpersand(const QString& text);
// The text without its first character when that is a blank (one blank at most).
QString DropLeadingBlank(const QString& text);
// The text without any apostrophe.
QString RemoveApostrophes(const QString& text);

// The path with a separator appended unless it already ends in one ("/", or "\" in a path kept
// from a Windows workstation). An empty path stays empty: it names no folder.
QString AddTrailingBackslash(const QString& path);
// The file `name` in `folder`, whether or not the folder ends in a separator.
QString FileInFolder(const QString& folder, const QString& name);
// The file of the folder whose name is `name` without regard to case (a data folder copied from
// another system keeps its upper-case names); FileInFolder when there is none.
QString ExistingFileInFolder(const QString& folder, const QString& name);

} // namespace qel::core
