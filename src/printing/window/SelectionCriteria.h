#pragma once

#include <array>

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
    const char* box;
    const char* caption;
    const char* input;        // the input control (the first age edit for the age group)
    CriterionPrompt prompt;
    int pickKind;             // list kind of the pick dialog
    int maxLength;            // of an edit; 0 for other inputs
    bool capitals;            // the edit turns what is typed into capitals
};

inline constexpr std::array<CriterionRule, 31> CriterionRules{{
    {6, "cbHouseholds", "Households", "HouseholdsCombo", CriterionPrompt::DropDown, 0, 0, false},
    {7, "cbCity", "City", "CityEdit", CriterionPrompt::Focus, 0, 20, true},
    {8, "cbState", "State/Province", "StateEdit", CriterionPrompt::Focus, 0, 4, true},
    {9, "cbZip", "Zip/Postal code", "ZipEdit", CriterionPrompt::Focus, 0, 10, true},
    {10, "cbMap", "Map coordinate", "MapEdit", CriterionPrompt::Focus, 0, 10, true},
    {12, "cbEMailOK", "E-Mail OK", "EMailOKCombo", CriterionPrompt::DropDown, 0, 0, false},
    {13, "cbAreaCode", "Area code", "AreaCodeEdit", CriterionPrompt::Phone, 0, 3, false},
    {14, "cbExchange", "Exchange", "ExchangeEdit", CriterionPrompt::Phone, 0, 3, false},
    {15, "cbMemStat", "Membership status", "MemStatCombo", CriterionPrompt::Pick, 1, 0, false},
    {16, "cbOffices", "Church offices", "OfficesCombo", CriterionPrompt::Pick, 2, 0, false},
    {17, "cbSS", "SS Class/Division", "SSCombo", CriterionPrompt::Pick, 3, 0, false},
    {18, "cbTalents", "Talents", "TalentsCombo", CriterionPrompt::Pick, 4, 0, false},
    {19, "cbActivities", "Activities", "ActivitiesCombo", CriterionPrompt::Pick, 5, 0, false},
    {20, "cbUser1", "User 1", "User1Combo", CriterionPrompt::Pick, 6, 0, false},
    {21, "cbUser2", "User 2", "User2Combo", CriterionPrompt::Pick, 7, 0, false},
    {22, "cbAffiliation", "Affiliation", "AffCombo", CriterionPrompt::DropDown, 0, 0, false},
    {23, "cbDirectory", "Directory", "DirectoryCombo", CriterionPrompt::DropDown, 0, 0, false},
    {24, "cbRegAtt", "Regular attenders", "RegAttCombo", CriterionPrompt::DropDown, 0, 0, false},
    {25, "cbAttendance", "Attendance", "SelectAttendanceButton", CriterionPrompt::Dialog, 0, 0, false},
    {26, "cbJoinMethod", "Joining method", "JoinMethodCombo", CriterionPrompt::DropDown, 0, 0, false},
    {27, "cbJoinSpecifics", "Joining specifics", "JoinSpecificsEdit", CriterionPrompt::Focus, 0, 40, true},
    {28, "cbUser3", "User 3", "User3Edit", CriterionPrompt::Focus, 0, 30, true},
    {29, "cbOccupation", "Occupation", "OccEdit", CriterionPrompt::Focus, 0, 40, true},
    {30, "cbVisitation", "Visitation", "SelectVisitationButton", CriterionPrompt::Dialog, 0, 0, false},
    {31, "cbMarStat", "Marital status", "MarStatCombo", CriterionPrompt::DropDown, 0, 0, false},
    {32, "cbFamStat", "Family status", "FamStatCombo", CriterionPrompt::Pick, 8, 0, false},
    {33, "cbGender", "Gender", "GenderCombo", CriterionPrompt::DropDown, 0, 0, false},
    {34, "cbUser4", "User 4", "User4Combo", CriterionPrompt::DropDown, 0, 0, false},
    {35, "cbRetired", "Retired", "RetiredCombo", CriterionPrompt::DropDown, 0, 0, false},
    {36, "cbAgeGroup", "Age group", "AgeFromEdit", CriterionPrompt::Age, 0, 3, false},
    {37, "cbDates1", "Dates", "GetDate1Button", CriterionPrompt::Dates, 0, 0, false},
}};

// The rule of a box, or null.
const CriterionRule* CriterionRuleOf(const char* box);
