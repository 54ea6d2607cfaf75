#pragma once

// Field and index names that windows of several subsystems use, spelt once. Names a single window
// uses stay in that window; the names test checks both against the catalogue.

#include <QString>
#include <QStringList>

namespace qel::core::schema {

// The keys that tie households, people and their detail rows together.
inline const QString FamilyIdField = QStringLiteral("Family ID Num");
inline const QString IndivIdField = QStringLiteral("Indiv ID Num");

// Tables of several subsystems
inline const QString FamilyTable = QStringLiteral("FamilyRecords");
inline const QString PersonTable = QStringLiteral("Individuals");
inline const QString GiftsTable = QStringLiteral("ContribRecords");
inline const QString SplitsTable = QStringLiteral("ContribSplits");
inline const QString InterestFileTable = QStringLiteral("InterestFile");

// The names of a household and of a person
inline const QString FamilyNameField = QStringLiteral("Family Name");
inline const QString LastNameField = QStringLiteral("Last Name");
inline const QString FirstNameField = QStringLiteral("First Name");
inline const QString GoesByField = QStringLiteral("Goes By");

// Fields of a person or household that several subsystems read or change
inline const QString HomePhoneField = QStringLiteral("Home Phone");
inline const QString WorkPhoneField = QStringLiteral("Work Phone");
inline const QString AffiliationField = QStringLiteral("Affiliation");
inline const QString PicFileField = QStringLiteral("Pic File");
inline const QString LastUpdateField = QStringLiteral("Last Update");

// An envelope number of a person
inline const QString EnvNumField = QStringLiteral("Env Num");

// The key of an attendance row, and the date of an attendance row or a worship event.
inline const QString AttIdField = QStringLiteral("Att ID Num");
inline const QString EventDateField = QStringLiteral("Event Date");

// The key of a gift, and the year of a pledge.
inline const QString ConIdField = QStringLiteral("Con ID Num");
inline const QString PledgeYearField = QStringLiteral("Pledge Year");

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

// The fields of a worship element that an order-of-service template keeps (no minutes, no running
// time): copied into a template when it is saved and back into an event when it is loaded.
inline const QStringList TemplateElementFields{
    QStringLiteral("Element Order"),    QStringLiteral("Element Participant Type"),
    QStringLiteral("Element Participant Name"), HomePhoneField,
    WorkPhoneField,                     QStringLiteral("Element"),
    QStringLiteral("Element Title"),    QStringLiteral("Element Location"),
    QStringLiteral("Element Audio"),    QStringLiteral("Element Visual"),
    QStringLiteral("Element Lighting"), QStringLiteral("Element Deacon"),
};

} // namespace qel::core::schema
