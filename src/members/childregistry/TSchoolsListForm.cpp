/*
 * Builds the "Schools List" window as a RecordViewForm over the open school table. The entry list
 * passed to the base describes it completely: one entry per school field, from the name through
 * the address parts and phone to the level, whose choices are blank, "Elementary" and "High
 * School".
 */
#include "members/childregistry/TSchoolsListForm.h"

namespace qel::members {

using namespace qel::widgets;

// The trailing values on the State, Phone and Level entries are RecordViewForm options, and their
// meaning is settled by that class. Nothing else is set up here.
TSchoolsListForm::TSchoolsListForm(qel::db::Table& schools, QWidget* parent)
    : RecordViewForm(schools, QStringLiteral("Schools List"),
                     {{"SchoolNameEdit", QStringLiteral("School Name"), QStringLiteral("School Name")},
                      {"AddressEdit", QStringLiteral("Address"), QStringLiteral("School Address")},
                      {"CityEdit", QStringLiteral("City"), QStringLiteral("School City")},
                      {"StateEdit", QStringLiteral("State"), QStringLiteral("School State"), {}, true, true},
                      {"ZipEdit", QStringLiteral("Zip"), QStringLiteral("School Zip")},
                      {"PhoneEdit", QStringLiteral("Phone"), QStringLiteral("School Phone"), {}, true, false, true},
                      {"LevelCombo", QStringLiteral("Level"), QStringLiteral("Level"),
                       {QString(), QStringLiteral("Elementary"), QStringLiteral("High School")}, false}},
                     parent)
{
    setObjectName(QStringLiteral("SchoolsListForm"));
}

} // namespace qel::members
