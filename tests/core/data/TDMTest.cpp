/*
 * Tests TDM, the data module that holds one Table per data set table, on every backend through
 * QEL_ON_EVERY_BACKEND. Each test starts from a freshly seeded small congregation, with the
 * fixture's connection db open and the program-wide DataErrorFlag cleared. holdElsewhere opens a
 * second connection on the same set with one table open, standing in for another workstation. The
 * clear, re-index and pack tests use it to check what a held table does to them, and they scope
 * the returned pointer in braces where the hold must end.
 */
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListDefaults.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include "core/schema/SchemaCatalogue.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Connection;
using qel::db::Table;

namespace {

class TDMTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        set.open(db);
        // DataErrorFlag is program state, not fixture state, so it is cleared here to keep one
        // test's error out of the next.
        Program().DataErrorFlag = false;
    }

    int rows(const char* table) const
    {
        // Counts are taken with a direct query on db, apart from the TDM's tables, with the name
        // quoted as an identifier.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))).toInt();
    }

    // A second workstation: its own connection with the table open shared.
    std::unique_ptr<Table> holdElsewhere(const char* table)
    {
        set.open(other);
        auto t = std::make_unique<Table>(other, *schema::findTable(QString::fromLatin1(table)));
        t->open();
        return t;
    }

    qel::test::DataSetFixture set{GetParam()};
    Connection db;
    Connection other;
};

} // namespace

// Constructing a TDM registers it as Program().DM. Every table starts closed and is found again by
// its name, and TableByName also accepts the file name "Visits.ADT" for the visitation table.
TEST_P(TDMTest, HoldsOneComponentAndDataSourcePerTableWithLinksAndOpenIndexes)
{
    TDM dm(db);
    EXPECT_EQ(Program().DM, &dm);
    EXPECT_EQ(dm.AllTables().size(), schema::dataSetTables().size());
    for (Table* t : dm.AllTables()) {
        EXPECT_FALSE(t->isOpen()) << t->objectName().toStdString();
        EXPECT_EQ(dm.TableByName(t->name()), t);
    }
    EXPECT_EQ(dm.findChild<Table*>(QStringLiteral("tbVisitation")), dm.tbVisitation);
    EXPECT_EQ(dm.TableByName(QStringLiteral("Visits.ADT")), dm.tbVisitation);
    EXPECT_EQ(dm.findChild<TDataSource*>(QStringLiteral("dsFamily"))->dataSet(), dm.tbFamilyInfo);

    struct Link {
        Table* detail;
        Table* master;
        const char* field;
    };
    // Each entry gives a detail table, the master it must follow and the detail field that links
    // them.
    for (const Link& l : {Link{dm.tbIndivInfo, dm.tbFamilyInfo, "Family ID Num"},
                          Link{dm.tbConSplits, dm.tbConRecs, "Con ID Num"},
                          Link{dm.tbLearningTD, dm.tbLearningTM, "Learn TM ID Num"},
                          Link{dm.tbPicDir, dm.tbFamilyInfo, "Family ID Num"}}) {
        const auto info = l.detail->masterLink();
        ASSERT_TRUE(info.has_value()) << l.detail->objectName().toStdString();
        EXPECT_EQ(info->master, l.master);
        EXPECT_EQ(info->detailField, QString::fromLatin1(l.field));
    }
    // Index names are compared upper-cased, because their case is not fixed.
    EXPECT_EQ(dm.tbQL->indexName().toUpper(), QStringLiteral("INDIV ID NUM ORDER"));
    EXPECT_EQ(dm.tbEvents->indexName().toUpper(), QStringLiteral("EVENT DATE REVERSE ORDER"));
    EXPECT_TRUE(dm.tbHotList->fieldIndex(QStringLiteral("Cats")).has_value());
}

TEST_P(TDMTest, OpensTheMainTablesAndCountsWholeTables)
{
    TDM dm(db);
    QStringList openWhenLoading;
    // The handler runs during OpenMainDataFiles, so the tables open at that moment show that pick
    // lists load after these three open but before attendance. The names appear in AllTables
    // order, not in the order they were opened.
    dm.LoadPickListsHandler = [&] {
        for (Table* t : dm.AllTables())
            if (t->isOpen())
                openWhenLoading << t->name();
    };
    dm.SetBasicIndexes();
    dm.OpenMainDataFiles();
    EXPECT_FALSE(Program().DataErrorFlag);
    EXPECT_EQ(openWhenLoading, (QStringList{"FamilyRecords", "Individuals", "BackupInfo"}));
    // After opening, exactly these four tables are open.
    for (Table* t : dm.AllTables())
        EXPECT_EQ(t->isOpen(), t == dm.tbFamilyInfo || t == dm.tbIndivInfo || t == dm.tbBackup || t == dm.tbAttendance)
            << t->name().toStdString();

    // The people table shows the first family's members; the counts cover every table row.
    EXPECT_EQ(dm.tbFamilyInfo->value(QStringLiteral("Family Name")).toString(), QStringLiteral("Anderson"));
    // The individuals table follows the current family through its master link, so it shows that
    // family's 3 members; FamilyCount and IndividualCount count whole tables instead.
    EXPECT_EQ(dm.tbIndivInfo->recordCount(), 3);
    EXPECT_EQ(dm.FamilyCount(), qel::test::DataSetFixture::SeededFamilies);
    EXPECT_EQ(dm.IndividualCount(), qel::test::DataSetFixture::SeededIndividuals);

    dm.CloseMainDataFiles();
    for (Table* t : dm.AllTables())
        EXPECT_FALSE(t->isOpen()) << t->name().toStdString();
}

TEST_P(TDMTest, EveryUserGroupOpensTheMainTables)
{
    TDM dm(db);
    // Each restricted group is installed in turn; none of them may stop the main tables from
    // opening.
    for (const QString& group : {QStringLiteral("Attendance Only"), QStringLiteral("Christian Learning Only"),
                                 QStringLiteral("Worship Planner Only"), QStringLiteral("Read Only General Access")}) {
        InstallGroupRights(db, group);
        Program().DataErrorFlag = false;
        dm.OpenMainDataFiles();
        EXPECT_FALSE(Program().DataErrorFlag) << group.toStdString() << ": " << dm.DataErrorText().toStdString();
        EXPECT_TRUE(dm.tbAttendance->isOpen()) << group.toStdString();
        dm.CloseMainDataFiles();
    }
}

TEST_P(TDMTest, ADatabaseErrorWhileOpeningSetsTheDataErrorFlagAndSkipsTheRest)
{
    // Dropping BackupInfo makes opening fail at that table. Individuals are already open, the pick
    // list handler never runs, attendance stays closed, and the error comes back through the flag
    // and DataErrorText instead of an exception.
    db.exec(QStringLiteral("DROP TABLE \"BackupInfo\""));
    TDM dm(db);
    bool loaded = false;
    dm.LoadPickListsHandler = [&] { loaded = true; };
    EXPECT_NO_THROW(dm.OpenMainDataFiles());
    EXPECT_TRUE(Program().DataErrorFlag);
    EXPECT_FALSE(dm.DataErrorText().isEmpty());
    EXPECT_TRUE(dm.tbIndivInfo->isOpen());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(dm.tbAttendance->isOpen());
}

TEST_P(TDMTest, SetBasicIndexesChangesOnlyTheIndex)
{
    TDM dm(db);
    // The family table is opened first to check that SetBasicIndexes keeps it open on the same
    // record ("Anderson"), while it sets the index of every other table without opening it.
    dm.tbFamilyInfo->open();
    dm.SetBasicIndexes();
    struct Case {
        Table* table;
        const char* index;
    };
    const Case cases[] = {
        {dm.tbFamilyInfo, "Family Name Order"},         {dm.tbIndivInfo, "Last Name and Goes By Order"},
        {dm.tbAttendance, "Indiv ID Num Order"},        {dm.tbOffices, "Indiv ID Num Order"},
        {dm.tbOfficesHistory, "Indiv ID Num Order"},    {dm.tbOfficesInterest, "Indiv ID Num Order"},
        {dm.tbTalents, "Indiv ID Num Order"},           {dm.tbActivities, "Indiv ID Num Order"},
        {dm.tbUser1, "Indiv ID Num Order"},             {dm.tbUser2, "Indiv ID Num Order"},
        {dm.tbVisitation, "Indiv ID Num Order"},        {dm.tbArchive, "Last Name and First Name Order"},
        {dm.tbAddChanges, "Date Added Order"},          {dm.tbVisAtt, "Attendance Date Order"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.table->indexName().compare(QLatin1String(c.index), Qt::CaseInsensitive), 0)
            << c.table->objectName().toStdString();
        EXPECT_EQ(c.table->isOpen(), c.table == dm.tbFamilyInfo) << c.table->objectName().toStdString();
    }
    EXPECT_EQ(dm.tbFamilyInfo->value(QStringLiteral("Family Name")).toString(), QStringLiteral("Anderson"));
}

TEST_P(TDMTest, APlainClearRefusedByAnotherWorkstationEmptiesNothing)
{
    TDM dm(db);
    {
        // While FamilyRecords is held elsewhere, ClearFamilies throws LockError, keeps all 3 rows
        // and leaves no exclusive claim behind.
        const auto held = holdElsewhere("FamilyRecords");
        EXPECT_THROW(dm.ClearFamilies(), qel::db::LockError);
        EXPECT_EQ(rows("FamilyRecords"), 3);
        EXPECT_FALSE(dm.tbFamilyInfo->isExclusive());
    }
    // Held elsewhere in the middle of the plain group: the whole run stops before anything goes.
    {
        const auto held = holdElsewhere("VISITORATTENDANCE");
        EXPECT_THROW(dm.ClearAllDataFiles(), qel::db::LockError);
    }
    for (const char* table : {"FamilyRecords", "Individuals", "Offices", "Talents", "Attendance", "ContribRecords"})
        EXPECT_GT(rows(table), 0) << table;
    for (Table* t : dm.AllTables()) {
        EXPECT_FALSE(t->isOpen()) << t->name().toStdString();
        EXPECT_FALSE(t->isExclusive()) << t->name().toStdString();
    }

    // With no hold left, clearing families empties only that table; the 6 individuals stay.
    dm.ClearFamilies();
    EXPECT_EQ(rows("FamilyRecords"), 0);
    EXPECT_EQ(rows("Individuals"), 6);
}

TEST_P(TDMTest, GuardedClearsSkipATableHeldElsewhere)
{
    TDM dm(db);
    // A pick list value is set so that the check afterwards can show the PickLists row surviving
    // ClearAllDataFiles.
    db.exec(QStringLiteral("UPDATE \"PickLists\" SET \"OfficesPositionPickList\" = ?"), {QStringLiteral("Chair")});
    {
        // ContribRecords is guarded, so both clears pass over it without throwing: its 2 rows
        // remain while the other tables listed are emptied.
        const auto held = holdElsewhere("ContribRecords");
        EXPECT_NO_THROW(dm.ClearConRecs());
        EXPECT_NO_THROW(dm.ClearAllDataFiles());
    }
    EXPECT_EQ(rows("ContribRecords"), 2);
    for (const char* table : {"FamilyRecords", "Individuals", "Offices", "Talents", "Attendance", "ContribSplits",
                              "ContribPledges", "BackupInfo"})
        EXPECT_EQ(rows(table), 0) << table;
    for (const char* table : {"PickLists", "DictUsers", "DictGroups"})
        EXPECT_GT(rows(table), 0) << table;
    for (Table* t : dm.AllTables())
        EXPECT_FALSE(t->isExclusive()) << t->name().toStdString();
}

TEST_P(TDMTest, ResetPickListsWritesNineteenListsAndKeepsTwo)
{
    TDM dm(db);
    QStringList memos;
    // Every memo is changed first, so each column shows whether the reset wrote a default or kept
    // "changed".
    for (PickListId id : AllPickLists())
        memos << PickListMemoName(id);
    for (const auto& memo : memos)
        db.exec(QStringLiteral("UPDATE \"PickLists\" SET \"%1\" = ?").arg(memo), {QStringLiteral("changed")});

    // The reset leaves the table closed with a single row; only lists that have a default memo are
    // written, 19 of them, and the rest keep their value.
    dm.ResetPickLists(PickListDefaultMemos());
    EXPECT_FALSE(dm.tbPickLists->isOpen());
    EXPECT_EQ(rows("PickLists"), 1);
    int written = 0;
    for (PickListId id : AllPickLists()) {
        const QString stored =
            db.scalar(QStringLiteral("SELECT \"%1\" FROM \"PickLists\"").arg(PickListMemoName(id))).toString();
        const auto def = PickListDefaultMemo(id);
        if (def) {
            ++written;
            EXPECT_EQ(stored, *def) << PickListMemoName(id).toStdString();
        } else {
            EXPECT_EQ(stored, QStringLiteral("changed")) << PickListMemoName(id).toStdString();
        }
    }
    EXPECT_EQ(written, 19);
}

TEST_P(TDMTest, ReIndexAndPackLeaveTheTableAsTheOperationsSay)
{
    TDM dm(db);
    qel::test::ScriptedPrompts prompts;

    dm.tbOffices->open();
    // Re-indexing an open table leaves it closed and not exclusive.
    dm.ReIndex(*dm.tbOffices);
    EXPECT_FALSE(dm.tbOffices->isOpen());
    EXPECT_FALSE(dm.tbOffices->isExclusive());

    dm.tbOrg->setIndexName(QString());
    dm.tbOrg->open();
    // With no index name, PackFile returns false but leaves tbOrg open and not exclusive.
    EXPECT_FALSE(dm.PackFile(*dm.tbOrg)); // packed without an index: the caller says so
    EXPECT_TRUE(dm.tbOrg->isOpen());
    EXPECT_FALSE(dm.tbOrg->isExclusive());

    dm.tbFamilyInfo->setIndexName(QStringLiteral("Family Name Order"));
    // With an index set, the pack returns true, shows no prompt and leaves the table closed.
    EXPECT_TRUE(dm.PackFile(*dm.tbFamilyInfo));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(dm.tbFamilyInfo->isOpen());

    const auto held = holdElsewhere("Talents");
    // Re-indexing a table held elsewhere throws LockError and gives up any exclusive claim.
    EXPECT_THROW(dm.ReIndex(*dm.tbTalents), qel::db::LockError);
    EXPECT_FALSE(dm.tbTalents->isExclusive());
}

TEST_P(TDMTest, GroupRightsRefuseWhatTheUserGroupMayNotDo)
{
    TDM dm(db);
    // This group may begin an edit but not set a field or delete a record, and the "Anderson"
    // family remains exactly once.
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
    dm.tbFamilyInfo->open();
    dm.tbFamilyInfo->edit();
    EXPECT_THROW(dm.tbFamilyInfo->setValue(QStringLiteral("Family Name"), QStringLiteral("Changed")), qel::db::RightsError);
    dm.tbFamilyInfo->cancel();
    EXPECT_THROW(dm.tbFamilyInfo->deleteRecord(), qel::db::RightsError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\" WHERE \"Family Name\" = ?"),
                        {QStringLiteral("Anderson")})
                  .toInt(),
              1);
    dm.tbFamilyInfo->close();

    // This group cannot open contributions at all, and on individuals it may read "Last Name" but
    // not "Comments".
    InstallGroupRights(db, QStringLiteral("General Access without Contributions"));
    EXPECT_THROW(dm.tbConRecs->open(), qel::db::RightsError);
    dm.tbIndivInfo->open();
    EXPECT_THROW(dm.tbIndivInfo->value(QStringLiteral("Comments")), qel::db::RightsError);
    EXPECT_NO_THROW(dm.tbIndivInfo->value(QStringLiteral("Last Name")));
    dm.tbIndivInfo->close();

    // A null group stands for a set without login, which lifts every restriction installed above.
    InstallGroupRights(db, std::nullopt); // a set without login: no restriction
    EXPECT_NO_THROW(dm.tbConRecs->open());
}

QEL_ON_EVERY_BACKEND(TDMTest);
