/*
 * Checks the rules behind the prospect family page that need no database. The rules cover the
 * family status, gender and marital status each add-member menu item gives, and the default pick
 * lists with and without the denomination set. They also cover the one-time marker file, the
 * conversion between CR-LF memos and item lists, the cut of the lay contact text, and the title,
 * family-name and area-code rules. Only the marker test touches the disk, and each of its runs
 * uses a fresh temporary folder.
 */
#include "prospects/family/ProspectRules.h"

#include "core/picklists/PickListText.h"
#include "members/family/RecordFieldRules.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::prospects;
using namespace qel::members;

TEST(ProspectRulesTest, EachAddMemberItemGivesItsGenderAndMaritalStatus)
{
    // One row per menu kind, in kind order; an empty optional means the presets leave that field
    // as it was.
    struct Case {
        const char* caption;
        const char* status;
        std::optional<QString> gender, marital;
    } cases[] = {
        {"&Husband", "Husband", "Male", "Married"},
        {"&Wife", "Wife", "Female", "Married"},
        {"Single &Adult", "Single Adult", std::nullopt, "Single"},
        {"Single &Parent", "Single Parent", std::nullopt, "Single"},
        {"&Minor Child", "Minor Child", std::nullopt, "Single"},
        {"Adult &Child", "Adult Child", std::nullopt, "Single"},
        // Spelled as the family-status list has it, so that every rule on the status finds it.
        {"&Other Dependant", "Other Dependant", std::nullopt, std::nullopt},
        {"&Independent Minor", "Independent Minor", std::nullopt, "Single"},
        {"Par&tner", "Partner", std::nullopt, std::nullopt},
    };
    // The loop reads cases[kind], so the table must have exactly one row per kind; a kind added
    // without a row fails here instead of reading past the end.
    ASSERT_EQ(std::size(cases), size_t(ProspectKindCount));
    for (int kind = 0; kind < ProspectKindCount; ++kind) {
        const Case& c = cases[kind];
        EXPECT_EQ(MemberMenuCaptionOfKind(kind), c.caption);
        EXPECT_EQ(MemberStatusOfKind(kind), c.status);
        // The presets are looked up by the status text, not by the kind, so a status spelled
        // differently from the list would get no presets.
        const ProspectPresets presets = PresetsForProspect(c.status);
        EXPECT_EQ(presets.gender, c.gender) << c.status;
        EXPECT_EQ(presets.maritalStatus, c.marital) << c.status;
    }
}

TEST(ProspectRulesTest, DefaultListsOfTheGeneralAndTheDenominationSet)
{
    // False selects the general set, which has no decisions list at all, so its optional stays
    // empty.
    const ProspectDefaultLists general = DefaultProspectLists(false);
    EXPECT_EQ(general.source.size(), 8);
    EXPECT_EQ(general.source.front(), "Family Contact");
    EXPECT_EQ(general.source.back(), "Community Service Program");
    // The empty item at index 4 sits between the letter grades and the worded degrees, and both
    // sets share the same list.
    EXPECT_EQ(general.degree, (QStringList{"A", "B", "C", "D", "", "High", "Moderate", "Casual", "None"}));
    EXPECT_EQ(general.learning.size(), 5);
    EXPECT_FALSE(general.decisions);

    const ProspectDefaultLists denomination = DefaultProspectLists(true);
    EXPECT_EQ(denomination.source.size(), 23);
    EXPECT_EQ(denomination.source.back(), "Other SDA Media");
    EXPECT_EQ(denomination.degree, general.degree);
    EXPECT_EQ(denomination.learning.size(), 8);
    EXPECT_EQ(denomination.learning.back(), "Baptismal Class");
    ASSERT_TRUE(denomination.decisions);
    EXPECT_EQ(*denomination.decisions, (QStringList{"God", "Grace/Salvation", "Sabbath", "State of the Dead",
                                                    "Health/Addictions", "SDA Church", "Baptism"}));
}

TEST(ProspectRulesTest, TheMarkerIsFoundWhateverItsCaseAndDeleted)
{
    // The marker is found under any letter case, so each spelling is created alone in its own
    // folder.
    for (const char* name : {"SetupSDA.ini", "SETUPSDA.INI", "setupsda.ini"}) {
        qel::test::TempFolder folder;
        const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
        QFile marker(path);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        // The first call finds and deletes the file; the second finds nothing, so the marker can
        // be taken only once.
        EXPECT_TRUE(TakeDenominationMarker(folder.path())) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
        EXPECT_FALSE(TakeDenominationMarker(folder.path())) << name;
    }
}

TEST(ProspectRulesTest, DecisionsMemoToItemsAndBack)
{
    // A memo ends every item with CR-LF, including the last one; an empty memo and an empty list
    // map to each other, and duplicates are kept in order.
    struct Case {
        const char* memo;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"Bible\r\n", {"Bible"}},
        {"Bible\r\nWorship Music\r\n", {"Bible", "Worship Music"}},
        {"Heaven\r\nHeaven\r\n", {"Heaven", "Heaven"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoToLines(c.memo), c.items) << c.memo;
        EXPECT_EQ(ItemsToMemo(c.items), c.memo);
    }
    // A memo written elsewhere without the last break reads the same.
    EXPECT_EQ(MemoToLines("Bible\r\nHeaven"), (QStringList{"Bible", "Heaven"}));
}

TEST(ProspectRulesTest, LayContactIsCutToItsField)
{
    // The text is the first name, a space and the last name, cut to 30 characters: "Maximiliana "
    // is 12 characters, and the first 18 characters of the surname end at the hyphen.
    EXPECT_EQ(LayContactText("Ann", "Wood"), "Ann Wood");
    EXPECT_EQ(LayContactText("Maximiliana", "Featherstonehaugh-Smythe"), "Maximiliana Featherstonehaugh-");
    EXPECT_EQ(LayContactText("Maximiliana", "Featherstonehaugh-Smythe").size(), 30);
}

TEST(ProspectRulesTest, TitleFirstNameAndAreaCodeRulesOfTheFamilyPage)
{
    // Titles are matched exactly, with case and dot as given: "Mr" and "Mr." match, but "mr" and
    // "Dr." give no gender.
    struct Title {
        const char* title;
        std::optional<QString> gender;
    } titles[] = {{"Mr", "Male"}, {"Mr.", "Male"}, {"Mrs.", "Female"}, {"Miss", "Female"},
                  {"Ms.", "Female"}, {"Dr.", std::nullopt}, {"mr", std::nullopt}, {"", std::nullopt}};
    for (const Title& t : titles)
        EXPECT_EQ(GenderForTitle(t.title), t.gender) << t.title;

    // The last name is the text before the comma; without a comma there is none, and that is the
    // case in which the page gives advice.
    EXPECT_EQ(LastNameFromFamilyName("Smith, John & Mary"), "Smith");
    EXPECT_EQ(LastNameFromFamilyName("Smith"), std::nullopt);
    EXPECT_TRUE(FamilyNameNeedsAdvice("Smith"));
    EXPECT_FALSE(FamilyNameNeedsAdvice("Smith, John & Mary"));

    // The prefill is only offered when the phone is empty and an area code is known; in that case
    // it is the area code and a hyphen.
    EXPECT_EQ(AreaCodePrefill("", "555"), "555-");
    EXPECT_EQ(AreaCodePrefill("555-1234", "555"), std::nullopt);
    EXPECT_EQ(AreaCodePrefill("", ""), std::nullopt);
    // A box still holding just the prefill counts as left alone, so the prefill can be dropped
    // again; a box with digits after the prefill does not count.
    EXPECT_TRUE(AreaCodeLeftAlone("555-", "555"));
    EXPECT_FALSE(AreaCodeLeftAlone("555-1234", "555"));
}
