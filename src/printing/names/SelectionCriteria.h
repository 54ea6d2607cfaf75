#pragma once

#include "printing/names/PrintNamesControls.h"

#include <array>

namespace qel::printing {

// The criterion boxes of the print-names window's Selection page: the flag each sets, its input
// control and what ticking it does.
enum class CriterionPrompt {
    DropDown,   // the combo's list drops down
    Pick,       // the multi-pick dialog fills the combo
    Focus,      // the edit takes the focus
    Phone,      // area code or exchange: the edit and the six phone boxes
    Dialog,     // the button is enabled and its selection dialog opens at once
    Age,        // both age edits
    Dates,      // the button is enabled; the window then opens the dates selection
};

struct CriterionRule {
    int flag;
    const QString& box;
    const char* caption;
    const QString& input;     // the input control (the first age edit for the age group)
    CriterionPrompt prompt;
    int pickKind;             // list kind of the pick dialog
    int maxLength;            // of an edit; 0 for other inputs
    bool capitals;            // the edit turns what is typed into capitals
};

inline constexpr std::array<CriterionRule, 31> CriterionRules{{
    {6, pn::cbHouseholds, "Households", pn::HouseholdsCombo, CriterionPrompt::DropDown, 0, 0, false},
    {7, pn::cbCity, "City", pn::CityEdit, CriterionPrompt::Focus, 0, 20, true},
    {8, pn::cbState, "State/Province", pn::StateEdit, CriterionPrompt::Focus, 0, 4, true},
    {9, pn::cbZip, "Zip/Postal code", pn::ZipEdit, CriterionPrompt::Focus, 0, 10, true},
    {10, pn::cbMap, "Map coordinate", pn::MapEdit, CriterionPrompt::Focus, 0, 10, true},
    {12, pn::cbEMailOK, "E-Mail OK", pn::EMailOKCombo, CriterionPrompt::DropDown, 0, 0, false},
    {13, pn::cbAreaCode, "Area code", pn::AreaCodeEdit, CriterionPrompt::Phone, 0, 3, false},
    {14, pn::cbExchange, "Exchange", pn::ExchangeEdit, CriterionPrompt::Phone, 0, 3, false},
    {15, pn::cbMemStat, "Membership status", pn::MemStatCombo, CriterionPrompt::Pick, 1, 0, false},
    {16, pn::cbOffices, "Church offices", pn::OfficesCombo, CriterionPrompt::Pick, 2, 0, false},
    {17, pn::cbSS, "SS Class/Division", pn::SSCombo, CriterionPrompt::Pick, 3, 0, false},
    {18, pn::cbTalents, "Talents", pn::TalentsCombo, CriterionPrompt::Pick, 4, 0, false},
    {19, pn::cbActivities, "Activities", pn::ActivitiesCombo, CriterionPrompt::Pick, 5, 0, false},
    {20, pn::cbUser1, "User 1", pn::User1Combo, CriterionPrompt::Pick, 6, 0, false},
    {21, pn::cbUser2, "User 2", pn::User2Combo, CriterionPrompt::Pick, 7, 0, false},
    {22, pn::cbAffiliation, "Affiliation", pn::AffCombo, CriterionPrompt::DropDown, 0, 0, false},
    {23, pn::cbDirectory, "Directory", pn::DirectoryCombo, CriterionPrompt::DropDown, 0, 0, false},
    {24, pn::cbRegAtt, "Regular attenders", pn::RegAttCombo, CriterionPrompt::DropDown, 0, 0, false},
    {25, pn::cbAttendance, "Attendance", pn::SelectAttendanceButton, CriterionPrompt::Dialog, 0, 0, false},
    {26, pn::cbJoinMethod, "Joining method", pn::JoinMethodCombo, CriterionPrompt::DropDown, 0, 0, false},
    {27, pn::cbJoinSpecifics, "Joining specifics", pn::JoinSpecificsEdit, CriterionPrompt::Focus, 0, 40, true},
    {28, pn::cbUser3, "User 3", pn::User3Edit, CriterionPrompt::Focus, 0, 30, true},
    {29, pn::cbOccupation, "Occupation", pn::OccEdit, CriterionPrompt::Focus, 0, 40, true},
    {30, pn::cbVisitation, "Visitation", pn::SelectVisitationButton, CriterionPrompt::Dialog, 0, 0, false},
    {31, pn::cbMarStat, "Marital status", pn::MarStatCombo, CriterionPrompt::DropDown, 0, 0, false},
    {32, pn::cbFamStat, "Family status", pn::FamStatCombo, CriterionPrompt::Pick, 8, 0, false},
    {33, pn::cbGender, "Gender", pn::GenderCombo, CriterionPrompt::DropDown, 0, 0, false},
    {34, pn::cbUser4, "User 4", pn::User4Combo, CriterionPrompt::DropDown, 0, 0, false},
    {35, pn::cbRetired, "Retired", pn::RetiredCombo, CriterionPrompt::DropDown, 0, 0, false},
    {36, pn::cbAgeGroup, "Age group", pn::AgeFromEdit, CriterionPrompt::Age, 0, 3, false},
    {37, pn::cbDates1, "Dates", pn::GetDate1Button, CriterionPrompt::Dates, 0, 0, false},
}};

// The rule of a box, or null.
const CriterionRule* CriterionRuleOf(const QString& box);

} // namespace qel::printing
