/*
 * Checks the pick-list helpers and the load and save paths over an in-memory store. MemoToLines
 * splits a stored memo into items, and LinesToMemo joins them back with a chosen break. The
 * defaults and names tables map each PickListId to its default items, memo column and editor
 * number. LoadPickLists and SavePickList move lists between a PickListStore and the global lists
 * reached through Program() and the list aliases.
 */
#include "core/picklists/PickListDefaults.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListText.h"

#include "support/MemoryPickListStore.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// One splitting case. The name becomes the generated test name suffix, so it must be a valid
// identifier.
struct MemoCase {
    const char* name;
    QString memo;
    QStringList lines;
};

class MemoToLinesTest : public ::testing::TestWithParam<MemoCase> {};

TEST_P(MemoToLinesTest, EachBreakEndsOneItem)
{
    EXPECT_EQ(MemoToLines(GetParam().memo), GetParam().lines);
}

// CR, LF and CRLF each end one item, and LF followed by CR counts as two breaks. A final break
// adds no item, but every blank line before it is an item, so "\r\n" alone is one blank item and
// "" is none.
INSTANTIATE_TEST_SUITE_P(
    Breaks, MemoToLinesTest,
    ::testing::Values(MemoCase{"empty", "", {}},
                      MemoCase{"oneWithoutBreak", "Mr", {"Mr"}},
                      MemoCase{"crOnly", "Mr\rMrs\rMiss", {"Mr", "Mrs", "Miss"}},
                      MemoCase{"lfOnly", "Mr\nMrs", {"Mr", "Mrs"}},
                      MemoCase{"crlf", "Mr\r\nMrs\r\n", {"Mr", "Mrs"}},
                      MemoCase{"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      MemoCase{"trailingBreakAddsNothing", "a\r", {"a"}},
                      MemoCase{"blankBetweenIsAnItem", "a\r\n\r\nb", {"a", "", "b"}},
                      MemoCase{"lfThenCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      MemoCase{"trailingBlankLinesAreItems", "a\r\n\r\n\r\n\r\n", {"a", "", "", ""}},
                      MemoCase{"onlyABreak", "\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickListTextTest, JoinsWithTheGivenBreakAndReadsBack)
{
    const QStringList items{"Unknown/Undefined", "", "Active Member"};
    // Joining puts the break only between items, never after the last, so the blank middle item
    // shows as two breaks in a row.
    EXPECT_EQ(LinesToMemo(items, MemoBreakCR), "Unknown/Undefined\r\rActive Member");
    EXPECT_EQ(LinesToMemo(items, MemoBreakCRLF), "Unknown/Undefined\r\n\r\nActive Member");
    EXPECT_EQ(MemoToLines(LinesToMemo(items, MemoBreakCRLF)), items);
    EXPECT_EQ(LinesToMemo({}, MemoBreakCRLF), "");
}

TEST(PickListDefaultsTest, DefaultsAreStoredWithCarriageReturns)
{
    EXPECT_EQ(PickListDefaultMemo(PickListId::Titles), "Mr\rMrs\rMiss\rMs\rDr\rReverend\rBishop");
    // An empty default memo means the list starts empty, while nullopt means the list has no
    // default at all.
    EXPECT_EQ(PickListDefaultMemo(PickListId::User1), "");
    EXPECT_EQ(PickListDefaultMemo(PickListId::CastRoles), std::nullopt);
    EXPECT_EQ(PickListDefaultMemo(PickListId::OfficesPosition), std::nullopt);

    // MemStat's default has 19 items, the second of them blank.
    const QStringList memStat = *PickListDefault(PickListId::MemStat);
    ASSERT_EQ(memStat.size(), 19);
    EXPECT_EQ(memStat.at(1), "");
    EXPECT_EQ(memStat.last(), "Conference");
    EXPECT_EQ(PickListDefault(PickListId::ContribAccounts)->last(), "Senior's Ministries");

    int withDefaults = 0;
    // Exactly 19 of the lists have a default item list.
    for (PickListId id : AllPickLists())
        withDefaults += PickListDefault(id).has_value() ? 1 : 0;
    EXPECT_EQ(withDefaults, 19);
}

TEST(PickListNamesTest, MemoNamesAndEditorNumbersFollowTheTable)
{
    EXPECT_EQ(PickListMemoName(PickListId::MemStat), "MemStatPickList");
    EXPECT_EQ(PickListMemoName(PickListId::ifMaterials), "ifMaterialsPickList");
    EXPECT_EQ(PickListMemoName(PickListId::OfficesPosition), "OfficesPositionPickList");
    // Editor numbers run from 1 to 18: 0 and 19 map to no list, and Members has no editor number.
    EXPECT_EQ(PickListOfEditorNumber(12), PickListId::Titles);
    EXPECT_EQ(PickListOfEditorNumber(18), PickListId::ifMaterials);
    EXPECT_EQ(PickListOfEditorNumber(0), std::nullopt);
    EXPECT_EQ(PickListOfEditorNumber(19), std::nullopt);
    EXPECT_EQ(EditorNumberOfPickList(PickListId::CastRoles), 16);
    EXPECT_EQ(EditorNumberOfPickList(PickListId::Members), std::nullopt);

    // Both names of a list are the same list.
    EXPECT_EQ(&MembershipStatusList, &PickListItems(PickListId::MemStat));
    // The aliases are compared by address, so writing through either name changes the one list.
    EXPECT_EQ(&DecisionsList, &Program().ifDecisionsPickList);
    EXPECT_EQ(&OfficePositionsList, &PickListItems(PickListId::OfficesPosition));
}

TEST(LoadPickListsTest, ReplacesEveryListByItsMemo)
{
    qel::test::MemoryPickListStore store;
    // Each memo is its own column name, a blank line and "last" with a trailing CRLF, which
    // MemoToLines turns into {name, "", "last"}.
    for (PickListId id : AllPickLists())
        store.memos[id] = PickListMemoName(id) + "\r\n\r\nlast\r\n";
    store.memos[PickListId::Titles] = "Mr\rMrs";
    store.memos[PickListId::User1] = "";
    // A stale item must be dropped when the stored memo is empty.
    Program().User1PickList = QStringList{"stale"};

    LoadPickLists(store);

    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs"}));
    EXPECT_TRUE(Program().User1PickList.isEmpty());
    EXPECT_EQ(ContribAccountsList, (QStringList{"ContribAccountsPickList", "", "last"}));
    EXPECT_EQ(Program().OfficesPositionPickList, (QStringList{"OfficesPositionPickList", "", "last"}));
}

TEST(LoadPickListsTest, AFailedReadLeavesEveryListAsItWas)
{
    qel::test::MemoryPickListStore store;
    store.memos[PickListId::MemStat] = "new";
    // The read of ifMaterials throws, so LoadPickLists fails. MemStat keeps "old" although its
    // memo holds "new", so no list is replaced unless every read succeeds.
    store.failReadOf = PickListId::ifMaterials;
    Program().MemStatPickList = QStringList{"old"};

    EXPECT_THROW(LoadPickLists(store), qel::db::DatabaseError);
    EXPECT_EQ(Program().MemStatPickList, QStringList{"old"});
}

TEST(SavePickListTest, WritesTheListJoinedByCrLf)
{
    qel::test::MemoryPickListStore store;
    Program().JoiningPickList = QStringList{"Baptism", "", "Transfer/Letter"};
    SavePickList(store, PickListId::Joining);
    // The blank middle item is kept as two CRLFs in a row.
    EXPECT_EQ(store.memos.value(PickListId::Joining), "Baptism\r\n\r\nTransfer/Letter");
}

} // namespace
