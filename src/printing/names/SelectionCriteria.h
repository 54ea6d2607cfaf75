#pragma once

#include "core/picklists/PickLists.h"
#include "printing/names/PrintNamesControls.h"

#include <array>
#include <optional>

namespace qel::printing {

// The criteria of the Selection page, each at the place of its flag in the selection flags; the
// first steps keep the places before them (FirstStep), and 3 and 38 are not used.
enum class SelectionFlag {
    NewsletterList = 5,
    Households,
    City,
    State,
    Zip,
    Map,
    BlankAddress,
    EMailOK,
    AreaCode,
    Exchange,
    MemStat,
    Offices,
    SS,
    Talents,
    Activities,
    User1,
    User2,
    Affiliation,
    Directory,
    RegAtt,
    Attendance,
    JoinMethod,
    JoinSpecifics,
    User3,
    Occupation,
    Visitation,
    MarStat,
    FamStat,
    Gender,
    User4,
    Retired,
    AgeGroup,
    Dates,
};
inline constexpr int SelectionFlagCount = 39;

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
    SelectionFlag flag;
    const QString& box;
    const char* caption;
    const QString& input;     // the input control (the first age edit for the age group)
    CriterionPrompt prompt;
    std::optional<qel::core::PickListId> pickList;  // the list of the pick dialog
    int maxLength;            // of an edit; 0 for other inputs
    bool capitals;            // the edit turns what is typed into capitals
};

inline constexpr std::array<CriterionRule, 31> CriterionRules{{
    {SelectionFlag::Households, pn::cbHouseholds, "Households", pn::HouseholdsCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::City, pn::cbCity, "City", pn::CityEdit, CriterionPrompt::Focus, {}, 20, true},
    {SelectionFlag::State, pn::cbState, "State/Province", pn::StateEdit, CriterionPrompt::Focus, {}, 4, true},
    {SelectionFlag::Zip, pn::cbZip, "Zip/Postal code", pn::ZipEdit, CriterionPrompt::Focus, {}, 10, true},
    {SelectionFlag::Map, pn::cbMap, "Map coordinate", pn::MapEdit, CriterionPrompt::Focus, {}, 10, true},
    {SelectionFlag::EMailOK, pn::cbEMailOK, "E-Mail OK", pn::EMailOKCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::AreaCode, pn::cbAreaCode, "Area code", pn::AreaCodeEdit, CriterionPrompt::Phone, {}, 3, false},
    {SelectionFlag::Exchange, pn::cbExchange, "Exchange", pn::ExchangeEdit, CriterionPrompt::Phone, {}, 3, false},
    {SelectionFlag::MemStat, pn::cbMemStat, "Membership status", pn::MemStatCombo, CriterionPrompt::Pick, qel::core::PickListId::MemStat, 0, false},
    {SelectionFlag::Offices, pn::cbOffices, "Church offices", pn::OfficesCombo, CriterionPrompt::Pick, qel::core::PickListId::Offices, 0, false},
    {SelectionFlag::SS, pn::cbSS, "SS Class/Division", pn::SSCombo, CriterionPrompt::Pick, qel::core::PickListId::SS, 0, false},
    {SelectionFlag::Talents, pn::cbTalents, "Talents", pn::TalentsCombo, CriterionPrompt::Pick, qel::core::PickListId::Talents, 0, false},
    {SelectionFlag::Activities, pn::cbActivities, "Activities", pn::ActivitiesCombo, CriterionPrompt::Pick, qel::core::PickListId::Activities, 0, false},
    {SelectionFlag::User1, pn::cbUser1, "User 1", pn::User1Combo, CriterionPrompt::Pick, qel::core::PickListId::User1, 0, false},
    {SelectionFlag::User2, pn::cbUser2, "User 2", pn::User2Combo, CriterionPrompt::Pick, qel::core::PickListId::User2, 0, false},
    {SelectionFlag::Affiliation, pn::cbAffiliation, "Affiliation", pn::AffCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::Directory, pn::cbDirectory, "Directory", pn::DirectoryCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::RegAtt, pn::cbRegAtt, "Regular attenders", pn::RegAttCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::Attendance, pn::cbAttendance, "Attendance", pn::SelectAttendanceButton, CriterionPrompt::Dialog, {}, 0, false},
    {SelectionFlag::JoinMethod, pn::cbJoinMethod, "Joining method", pn::JoinMethodCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::JoinSpecifics, pn::cbJoinSpecifics, "Joining specifics", pn::JoinSpecificsEdit, CriterionPrompt::Focus, {}, 40, true},
    {SelectionFlag::User3, pn::cbUser3, "User 3", pn::User3Edit, CriterionPrompt::Focus, {}, 30, true},
    {SelectionFlag::Occupation, pn::cbOccupation, "Occupation", pn::OccEdit, CriterionPrompt::Focus, {}, 40, true},
    {SelectionFlag::Visitation, pn::cbVisitation, "Visitation", pn::SelectVisitationButton, CriterionPrompt::Dialog, {}, 0, false},
    {SelectionFlag::MarStat, pn::cbMarStat, "Marital status", pn::MarStatCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::FamStat, pn::cbFamStat, "Family status", pn::FamStatCombo, CriterionPrompt::Pick, qel::core::PickListId::FamilyStatus, 0, false},
    {SelectionFlag::Gender, pn::cbGender, "Gender", pn::GenderCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::User4, pn::cbUser4, "User 4", pn::User4Combo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::Retired, pn::cbRetired, "Retired", pn::RetiredCombo, CriterionPrompt::DropDown, {}, 0, false},
    {SelectionFlag::AgeGroup, pn::cbAgeGroup, "Age group", pn::AgeFromEdit, CriterionPrompt::Age, {}, 3, false},
    {SelectionFlag::Dates, pn::cbDates1, "Dates", pn::GetDate1Button, CriterionPrompt::Dates, {}, 0, false},
}};

// The rule of a box, or null.
const CriterionRule* CriterionRuleOf(const QString& box);

} // namespace qel::printing
