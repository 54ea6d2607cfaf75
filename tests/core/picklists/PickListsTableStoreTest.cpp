#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/picklists/TEditMenusForm.h"

#include "core/data/TDM.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Connection.h"

#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;

namespace {

class PickListsRowTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        set.open(db);
        db.exec(R"(UPDATE "PickLists" SET "TitlesPickList" = ?, "CastRolesPickList" = ?)",
                {"Mr\rMrs\r\r", "Mary\nJoseph"});
        dm = std::make_unique<TDM>(db);
        InstallPickListLoading(*dm);
    }

    QString storedMemo(const QString& field)
    {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"PickLists\"").arg(field)).toString();
    }

    qel::test::ScriptedPrompts prompts;
    qel::test::DataSetFixture set{GetParam()};
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
};

TEST_P(PickListsRowTest, OpeningTheMainTablesLoadsEveryListAndLeavesPickListsClosed)
{
    dm->OpenMainDataFiles();
    ASSERT_FALSE(Program().DataErrorFlag) << qPrintable(dm->DataErrorText());
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs", ""}));
    EXPECT_EQ(Program().CastRolesPickList, (QStringList{"Mary", "Joseph"}));
    EXPECT_EQ(MembersList, (QStringList{"Active Member", "Inactive Member", "Homebound", "Non-local Member"}));
    EXPECT_FALSE(dm->tbPickLists->isOpen());
}

TEST_P(PickListsRowTest, TheEditorSavesIntoTheRowWithCrLf)
{
    LoadPickLists();
    {
        TEditMenusForm editor;
        editor.SelectList(12);
        editor.SaveChanges();
        EXPECT_TRUE(dm->tbPickLists->isOpen());
    }
    EXPECT_FALSE(dm->tbPickLists->isOpen());
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\r\nMrs");
    EXPECT_EQ(storedMemo("CastRolesPickList"), "Mary\nJoseph");
}

TEST_P(PickListsRowTest, ARefusedSaveLeavesTheRowAsItWas)
{
    LoadPickLists();
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"), true);
    PickListsTableStore store(*dm->tbPickLists);
    EXPECT_THROW(store.WriteMemo(PickListId::Titles, "Dr"), qel::db::RightsError);
    EXPECT_FALSE(dm->tbPickLists->isEditing());
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\rMrs\r\r");
    EXPECT_EQ(store.ReadMemo(PickListId::Titles), "Mr\rMrs\r\r");
}

TEST_P(PickListsRowTest, SeveralListsAreSavedTogetherOrNotAtAll)
{
    LoadPickLists();
    PickListsTableStore store(*dm->tbPickLists);
    const QList<std::pair<PickListId, QStringList>> lists = {{PickListId::Titles, {"Dr", "", "Rev"}},
                                                            {PickListId::CastRoles, {"Angel"}}};
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"), true);
    EXPECT_THROW(SavePickLists(store, lists), qel::db::RightsError);
    EXPECT_FALSE(dm->tbPickLists->isEditing());
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\rMrs\r\r");
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs", ""}));

    InstallGroupRights(db, std::nullopt);
    SavePickLists(store, lists);
    EXPECT_EQ(storedMemo("TitlesPickList"), "Dr\r\n\r\nRev");
    EXPECT_EQ(storedMemo("CastRolesPickList"), "Angel");
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Dr", "", "Rev"}));
}

QEL_ON_EVERY_BACKEND(PickListsRowTest);

} // namespace
