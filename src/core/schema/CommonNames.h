#pragma once

// Field and index names that windows of several subsystems use, spelt once. Names a single window
// uses stay in that window; the names test checks both against the catalogue.

#include <QString>

namespace qel::core::schema {

// The keys that tie households, people and their detail rows together.
inline const QString FamilyIdField = QStringLiteral("Family ID Num");
inline const QString IndivIdField = QStringLiteral("Indiv ID Num");

// Child registry
inline const QString GraduationDateField = QStringLiteral("Graduation Date");
inline const QString LevelField = QStringLiteral("Level");

// Name orders of FamilyRecords and Individuals
inline const QString FamilyNameOrder = QStringLiteral("Family Name Order");
inline const QString GoesByOrder = QStringLiteral("Last Name and Goes By Order");
inline const QString FirstNameOrder = QStringLiteral("Last Name and First Name Order");

// A person's dated rows (attendance, visits): oldest first, and newest first.
inline const QString IndivIdOrder = QStringLiteral("Indiv ID Num Order");
inline const QString IndivIdReverseOrder = QStringLiteral("Indiv ID Num Reverse Order");

} // namespace qel::core::schema
