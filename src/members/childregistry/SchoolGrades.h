#pragma once

// The child registry's rules: from a typed grade to a graduation date and school level, and who
// counts as a parent or as a child of the registry.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Years to graduation at the start of a grade: "P" 9, "K" 8, "1" 7 ... "8" 0, "9" 3 ... "12" 0;
// nothing for any other text.
std::optional<int> YearsToGraduation(const QString& grade);

struct GraduationEstimate {
    QDate graduationDate;
    QString level; // "Elementary" or "High School"
};

// The graduation date and level of a child now in `grade`: 1 June of this year plus (years to
// graduation, plus one after the end of May) times 365.25 days. Nothing for an unknown grade.
std::optional<GraduationEstimate> EstimateGraduation(const QString& grade,
                                                     const QDateTime& now = QDateTime::currentDateTime());

// "Husband", "Wife", "Single Adult" and "Single Parent" are the parents of a household.
bool IsParentStatus(const QString& familyStatus);

// "Minor Child", "Independent Minor" and "Other Dependant" have a child registry.
bool IsChildRegistryStatus(const QString& familyStatus);
