/*
 * Checks the pure member-record rules behind the family and member forms, each as a table of
 * inputs and expected results run through one free function. The functions take plain values, a
 * TPreferences or an explicit now, so no database or window is needed. Every date test passes a
 * fixed now, so its expected text stays the same on whatever day the test runs.
 */
#include "members/family/RecordFieldRules.h"

#include "core/settings/TPreferences.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::members;

namespace {

// One row of the title table. The empty fallback of the optional is compared with gender, so "no
// mapping" and an empty gender compare equal.
struct TitleCase {
    const char* title;
    const char* gender; // empty: no change
};

class TitleToGender : public ::testing::TestWithParam<TitleCase> {};

// The cases show that one trailing period is ignored ("Mr." reads as "Mr"), but spelling and case
// must match exactly. "MR", "mr." and "M.r." give nothing, and a space after the period also
// defeats the match.
TEST_P(TitleToGender, FirstPeriodDroppedAndCaseMatters)
{
    const auto gender = GenderForTitle(QString::fromUtf8(GetParam().title));
    EXPECT_EQ(gender.value_or(QString()), QString::fromUtf8(GetParam().gender));
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleToGender,
                         ::testing::Values(TitleCase{"Mr", "Male"}, TitleCase{"Mr.", "Male"}, TitleCase{"Mrs", "Female"},
                                           TitleCase{"Mrs.", "Female"}, TitleCase{"Miss", "Female"},
                                           TitleCase{"Ms.", "Female"}, TitleCase{"MR", ""}, TitleCase{"mr.", ""},
                                           TitleCase{"Dr.", ""}, TitleCase{"M.r.", ""}, TitleCase{"", ""},
                                           TitleCase{"Mr. ", ""}));

TEST(AreaCode, PrefillAndClear)
{
    // prefill is what AreaCodePrefill should return, with nullopt meaning the field is left as is.
    // clearedOnExit is what AreaCodeLeftAlone should return when the field is left.
    struct Case {
        QString field, code;
        std::optional<QString> prefill;
        bool clearedOnExit;
    };
    // Only an empty field with a non-empty code is prefilled, with the code and a hyphen. Only a
    // field holding exactly that prefill, or a bare hyphen, counts as left alone. A number that
    // merely starts with the code is kept.
    const std::vector<Case> cases = {
        {"", "555", QString("555-"), false},
        {"555-", "555", std::nullopt, true},
        {"555-1234", "555", std::nullopt, false},
        {"", "", std::nullopt, false},
        {"-", "", std::nullopt, true}, // an empty area code still clears a lone hyphen
        {"217-555-0101", "555", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreaCodePrefill(c.field, c.code), c.prefill) << qPrintable(c.field) << " / " << qPrintable(c.code);
        EXPECT_EQ(AreaCodeLeftAlone(c.field, c.code), c.clearedOnExit) << qPrintable(c.field);
    }
}

TEST(FamilyName, LastNameAndAdvice)
{
    // The last name is the text before the first comma, untrimmed and possibly empty. With no
    // comma there is no last name, and that same case, like an empty name, is where
    // FamilyNameNeedsAdvice returns true.
    EXPECT_EQ(LastNameFromFamilyName("Smith, John and Mary"), QString("Smith"));
    EXPECT_EQ(LastNameFromFamilyName("Van Dyke , Ann"), QString("Van Dyke ")); // untrimmed
    EXPECT_EQ(LastNameFromFamilyName(",John"), QString(""));
    EXPECT_EQ(LastNameFromFamilyName("Smith"), std::nullopt);
    EXPECT_TRUE(FamilyNameNeedsAdvice("Smith"));
    EXPECT_TRUE(FamilyNameNeedsAdvice(""));
    EXPECT_FALSE(FamilyNameNeedsAdvice("Smith, John"));
}

TEST(PickBoxes, DropDownOnEnter)
{
    // These preferences give each box its default for a new record. DropsDownOnEnter treats text
    // equal to that default as not yet chosen.
    TPreferences prefs;
    prefs.setNewMembershipStatus("Pending Member");
    prefs.setNewSSDept("Adult");
    prefs.setNewAffiliation("Baptist");
    prefs.setNewMaritalStatus("Single");
    prefs.setNewUser4("Blue");
    prefs.setNewGender("Undefined");
    struct Case {
        PickBox box;
        QString text;
        bool drops;
    };
    // Empty text drops both boxes tried with it. "Unknown/Undefined" drops the membership and
    // family-status boxes but not joining method or gender. Gender drops on "Unknown" and on its
    // preference default "Undefined". A real choice such as "Active Member" or "Married" does not
    // drop.
    const std::vector<Case> cases = {
        {PickBox::MembershipStatus, "", true},
        {PickBox::MembershipStatus, "Unknown/Undefined", true},
        {PickBox::MembershipStatus, "Pending Member", true},
        {PickBox::MembershipStatus, "Active Member", false},
        {PickBox::SS, "Adult", true},
        {PickBox::Affiliation, "Baptist", true},
        {PickBox::MaritalStatus, "Single", true},
        {PickBox::MaritalStatus, "Married", false},
        {PickBox::User4, "Blue", true},
        {PickBox::JoiningMethod, "", true},
        {PickBox::JoiningMethod, "Unknown/Undefined", false},
        {PickBox::FamilyStatus, "Unknown/Undefined", true},
        {PickBox::FamilyStatus, "Husband", false},
        {PickBox::Gender, "Unknown", true},
        {PickBox::Gender, "Undefined", true},
        {PickBox::Gender, "Unknown/Undefined", false},
        {PickBox::Gender, "Male", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropsDownOnEnter(c.box, c.text, prefs), c.drops) << int(c.box) << " " << qPrintable(c.text);
    // User4 and JoiningMethod map to pick-list numbers, while Gender has none.
    EXPECT_EQ(PickListOfBox(PickBox::User4), 10);
    EXPECT_EQ(PickListOfBox(PickBox::JoiningMethod), 11);
    EXPECT_EQ(PickListOfBox(PickBox::Gender), std::nullopt);
}

TEST(MemberPresets, ByStatusAndKind)
{
    TPreferences prefs;
    // Even status indexes 0, 2, 4 and 6 get true and odd ones false, so kinds 0 to 7 alternate
    // true and false in the table below.
    for (int status = 0; status < 8; ++status)
        prefs.setNewsletterByFamilyStatus(status, status % 2 == 0); // flags 1, 3, 5, 7 set
    struct Case {
        int kind;
        const char* gender;
        const char* marital;
        std::optional<bool> newsletter;
    };
    // Each kind's status comes from MemberStatusOfKind. Kinds 0 and 1 also preset gender, and kind
    // 9 leaves the newsletter flag unset (nullopt) rather than false.
    const std::vector<Case> cases = {
        {0, "Male", "Married", true},  {1, "Female", "Married", false}, {2, "", "Single", true},
        {3, "", "Single", false},      {4, "", "Single", true},         {5, "", "Single", false},
        {6, "", "", true},             {7, "", "Single", false}, // the eighth flag
        {8, "", "", true},             {9, "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const MemberPresets p = PresetsForMember(MemberStatusOfKind(c.kind), c.kind, prefs);
        EXPECT_EQ(p.gender.value_or(""), QString(c.gender)) << c.kind;
        EXPECT_EQ(p.maritalStatus.value_or(""), QString(c.marital)) << c.kind;
        EXPECT_EQ(p.getNewsletter, c.newsletter) << c.kind;
    }
    EXPECT_EQ(MemberStatusOfKind(6), "Other Dependant");
    EXPECT_EQ(MemberMenuCaptionOfKind(9), "Orga&nization");
}

TEST(Ages, WholeYearsAndHints)
{
    // A fixed now keeps every expected string stable. Hints show elapsed years to one decimal
    // place: a baptism on 2008-12-15 is half a year before 2009-06-15, so it reads 0.5.
    const QDateTime now(QDate(2009, 6, 15), QTime(10, 0));
    EXPECT_EQ(AgeText(QDate(1999, 6, 14), now), "Age 10");     // ten years and a day
    EXPECT_EQ(AgeText(QDate(1999, 6, 16), now), "Age 9");      // a day short of ten
    EXPECT_EQ(AgeText(QDate(), now), "");
    EXPECT_EQ(DateHint(HintDate::Anniversary, QDate(1989, 6, 15), {}, now), "Married 20.0 years.");
    EXPECT_EQ(DateHint(HintDate::Baptism, QDate(2008, 12, 15), {}, now), "Baptized 0.5 years ago.");
    EXPECT_EQ(DateHint(HintDate::Joining, QDate(2004, 6, 15), {}, now), "Joined 5.0 years ago.");
    // UserDate2 hints name the date by the caption passed in, here "Confirmed".
    EXPECT_EQ(DateHint(HintDate::UserDate2, QDate(2007, 6, 15), "Confirmed", now), "2.0 years since Confirmed.");
    EXPECT_EQ(DateHint(HintDate::LastVisit, QDate(2009, 6, 15), {}, now), "0.0 years since last visit.");
    // An invalid date gives an empty hint, just as it gives an empty age text.
    EXPECT_EQ(DateHint(HintDate::LastVisit, QDate(), {}, now), "");
}

} // namespace
