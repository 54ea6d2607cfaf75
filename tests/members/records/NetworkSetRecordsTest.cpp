// A church office's set on the database server from first use to a restored local copy: made on
// the server, logged into, a household added through the records window, backed up, and restored
// into a new local set that holds the same rows.

#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/schema/NewDataSet.h"
#include "core/settings/TPreferences.h"
#include "core/users/DataSetUsers.h"
#include "core/users/UserGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include "support/DataSetFixture.h"
#include "support/HouseholdRows.h"
#include "support/ScriptedPrompts.h"
#include "support/SetArchives.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/Typing.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::test::householdRows;

// The window's data module, tables and form live inside an inner block, so they are destroyed
// before the rows are read, backed up and restored; the prompts object outlives them and answers
// the closing question.
TEST(NetworkSetRecordsTest, AHouseholdAddedInTheRecordsWindowComesBackInALocalRestore)
{
    using qel::test::typeInto;
    // Without a reachable test server no scratch database can be made, and the test is skipped,
    // not failed.
    qel::test::ScratchDatabase server;
    if (!server.create())
        GTEST_SKIP() << qel::test::NoTestServer;
    qel::test::ScriptedPrompts prompts;
    qel::test::TempFolder programFolder;
    qel::test::TempFolder out;

    // Made on the server as the new-set window makes it, with a clerk to log in as.
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    // After the move the local dictionary file must be gone, so every later open has to go through
    // the server connection.
    MoveSetToServer(set.dictionaryPath(), server.address());
    ASSERT_FALSE(QFile::exists(set.dictionaryPath()));
    Program().DataPath = set.dataPath();
    Program().DictionaryPath = set.dictionaryPath();
    const QString previousConnection = Program().CurrentServerConnection;
    Program().CurrentServerConnection = SetDatabase::Network;
    // The scope guard puts back the program-wide connection kind on every way out of the test,
    // including a failed ASSERT, so later tests do not start on the network setting.
    const auto restoreConnection = qScopeGuard([&] { Program().CurrentServerConnection = previousConnection; });
    {
        // The administrator's connection is scoped to this block and closed once the clerk is
        // added, before the clerk logs in on a connection of its own.
        qel::db::Connection admin;
        SetDatabase::OpenCurrent(admin);
        DataSetUsers(admin).addUser(QStringLiteral("clerk"), QStringLiteral("psalm23"),
                                    QString::fromLatin1(AdministrativeGroup));
    }

    qel::db::Connection db;
    SetDatabase::OpenCurrent(db);
    // SchemaRefusal must find nothing to refuse in a set made on the server, or the window below
    // would run on a schema it does not accept.
    ASSERT_FALSE(SchemaRefusal(db));
    const std::optional<QString> group = DataSetUsers(db).verifyLogin(QStringLiteral("clerk"), QStringLiteral("psalm23"));
    ASSERT_EQ(group, QString::fromLatin1(AdministrativeGroup));
    // The group returned by the login becomes the program's user group, the one the records window
    // works under.
    Program().UserGroup = *group;

    // A household of two typed into the records window.
    {
        TDM dm(db);
        InstallRecordRules(dm);
        Program().SystemDir = programFolder.path();
        Program().GlobalPreferences = TPreferences();
        Program().GlobalPreferences.setDefaultAreaCode("555");
        Program().ActiveModule = amMainWindow;
        dm.tbFamilyInfo->open();
        dm.tbIndivInfo->open();
        RecordsWindowLinks links;
        TEnterModifyNamesForm form(nullptr, links);
        form.ActivateTables();
        form.FormActivate();

        // Insert on the family navigator, then the family name; adding the first member needs the
        // family saved so its ID exists.
        form.FamilyNavBar->button(RecordNavigator::nbInsert)->click();
        typeInto(form.FamilyNameEdit, "Dawson, Samuel and Ruth");
        form.AddFamilyMemberPopup->actions().at(0)->trigger(); // Husband
        // Each member added takes the first-name box, so the name typed next goes to the member
        // just added.
        typeInto(form.FirstNameEdit, "Samuel");
        form.AddFamilyMemberPopup->actions().at(1)->trigger(); // Wife
        typeInto(form.FirstNameEdit, "Ruth");
        prompts.thenAnswer(qel::ui::Answer::Yes, "Save changes to Ruth's record?");
        // FormClose asks about the last member still being edited; the scripted Yes writes that
        // member's row, and true means the window may close.
        ASSERT_TRUE(form.FormClose());
    }
    // householdRows gives one line per row, F for the family and P for each person; the two people
    // carry ranks 1 and 2 in that family.
    const QStringList before = householdRows(db);
    ASSERT_EQ(before,
              QStringList({"F|1|Dawson, Samuel and Ruth|", "P|1|1|1|Samuel|Dawson|Husband", "P|2|1|2|Ruth|Dawson|Wife"}));

    // Backed up, then restored into a new local set.
    const QString archive = out.file(QStringLiteral("office.zip"));
    ASSERT_NO_FATAL_FAILURE(qel::test::backUpCurrentSet(archive));

    qel::test::DataSetFixture localSet;
    ASSERT_TRUE(localSet.isValid());
    // Switched to the local engine before the restore; the scope guard still restores the first
    // value at the end.
    Program().CurrentServerConnection = QStringLiteral("Local");
    qel::test::restoreData(archive, localSet.dataPath());
    qel::db::Connection local;
    localSet.open(local);
    // The restored copy holds the same household rows, and the clerk's login still works in it, so
    // the users come back with the data.
    EXPECT_EQ(householdRows(local), before);
    EXPECT_EQ(DataSetUsers(local).verifyLogin(QStringLiteral("clerk"), QStringLiteral("psalm23")),
              QString::fromLatin1(AdministrativeGroup));
}

} // namespace
