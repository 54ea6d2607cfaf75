/*
 * Tests a data set moved from its local SQLite file onto a scratch server database. SetUp seeds a
 * small local set, adds an administrative login and points the process-wide Program() state at the
 * set with the network connection kind. Each test then calls MoveSetToServer and works through
 * SetDatabase::OpenCurrent on that state. The tests cover use, backup and restore into a local set
 * or back onto the server, refusal of a second set on the same server, and table locks and
 * RunWithSoleUse across two connections or another process. TearDown puts the connection kind back
 * to Local, because Program() outlives each test.
 */
#include "core/ProgramState.h"
#include "core/backup/BackupArchiveReader.h"
#include "core/backup/BackupArchiveWriter.h"
#include "core/backup/BackupNames.h"
#include "core/backup/SetSoleUse.h"
#include "core/data/TDM.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/schema/NewDataSet.h"
#include "core/users/DataSetUsers.h"
#include "core/users/UserGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/TableLock.h"
#include "support/DataSetFixture.h"
#include "support/HouseholdRows.h"
#include "support/SetArchives.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QProcess>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

using qel::test::householdRows;

class NetworkSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed create() skips the test instead of failing it, so a machine without a test
        // server still runs the rest of the suite.
        if (!server.create())
            GTEST_SKIP() << qel::test::NoTestServer;
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        {
            // The login is added while the set is still a local file, so the later verifyLogin on
            // the server shows that the users table went along with the move.
            qel::db::Connection local;
            local.openSqlite(set.dictionaryPath());
            DataSetUsers(local).addUser(QStringLiteral("clerk"), QStringLiteral("psalm23"),
                                        QString::fromLatin1(AdministrativeGroup));
        }
        // OpenCurrent, Exists and the backup and restore helpers read their paths and connection
        // kind from Program(), so these lines make them act on this fixture's set over the
        // network.
        Program().DataPath = set.dataPath();
        Program().DictionaryPath = set.dictionaryPath();
        Program().CurrentServerConnection = SetDatabase::Network;
    }
    void TearDown() override { Program().CurrentServerConnection = QStringLiteral("Local"); }

    // The server database each test moves its set onto; create() must succeed before any test body
    // runs.
    qel::test::ScratchDatabase server;
    qel::test::DataSetFixture set;
    qel::test::TempFolder out;
};

TEST_F(NetworkSetTest, ASetPutOnAServerIsUsedBackedUpAndRestoredInEitherKind)
{
    // Created: the tables go to the server, the folder keeps the server file and no local database.
    MoveSetToServer(set.dictionaryPath(), server.address());
    // After the move the local file is gone, yet DictionaryPath still names it; Exists with the
    // network kind finds the set on the server through that path.
    EXPECT_FALSE(QFile::exists(set.dictionaryPath()));
    ASSERT_TRUE(SetDatabase::Exists(Program().DictionaryPath, Program().CurrentServerConnection));

    qel::db::Connection db;
    SetDatabase::OpenCurrent(db);
    // SchemaRefusal gives false when this program accepts the schema it finds on the server.
    EXPECT_FALSE(SchemaRefusal(db));
    EXPECT_EQ(DataSetUsers(db).verifyLogin(QStringLiteral("clerk"), QStringLiteral("psalm23")),
              QString::fromLatin1(AdministrativeGroup));

    // A family of two added on the server continues the keys the copy carried over.
    db.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"resCity\") VALUES (?, ?)"),
            {QStringLiteral("Dawson"), QStringLiteral("Peoria")});
    // The insert leaves the key to the server, so MAX reads back the key just assigned; it is then
    // used as the family key of the two individuals.
    const int family = db.scalar(QStringLiteral("SELECT MAX(\"Family ID Num\") FROM \"FamilyRecords\"")).toInt();
    EXPECT_EQ(family, qel::test::DataSetFixture::SeededFamilies + 1);
    for (const char* first : {"Ruth", "Samuel"})
        db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Family ID Num\", \"Last Name\", \"First Name\") "
                               "VALUES (?, ?, ?)"),
                {family, QStringLiteral("Dawson"), QString::fromLatin1(first)});
    // One row per family and per individual: the seeded families plus one, and the seeded
    // individuals plus two.
    const QStringList before = householdRows(db);
    ASSERT_EQ(before.size(), qel::test::DataSetFixture::SeededFamilies + 1
                                 + qel::test::DataSetFixture::SeededIndividuals + 2);

    // Backed up: the archive holds a local database of every table.
    const QString archive = out.file(QStringLiteral("network.zip"));
    // ASSERT_NO_FATAL_FAILURE stops this test when the helper hits a fatal assertion, because such
    // an assertion only returns from the helper.
    ASSERT_NO_FATAL_FAILURE(qel::test::backUpCurrentSet(archive));

    // Restored into a new local set: the same rows.
    qel::test::DataSetFixture localSet;
    ASSERT_TRUE(localSet.isValid());
    // The restore into the new local set must see the Local kind; SetUp left Network in Program().
    Program().CurrentServerConnection = QStringLiteral("Local");
    qel::test::restoreData(archive, localSet.dataPath());
    // False here and in the server case below means no failure; the damaged-file test gets true.
    EXPECT_FALSE(LoadRestoredTablesIntoServer(localSet.dictionaryPath())) << "a local set keeps its file";
    {
        qel::db::Connection local;
        SetDatabase::Open(local, localSet.dictionaryPath(), QStringLiteral("Local"));
        EXPECT_EQ(householdRows(local), before);
    }

    // Restored back into the server set after a loss: every table replaced, no local file left.
    Program().CurrentServerConnection = SetDatabase::Network;
    // Empties Individuals on the server as a loss, and closes the connection before the restore
    // replaces the tables. It is reopened afterwards to read them back.
    db.exec(QStringLiteral("DELETE FROM \"Individuals\""));
    db.close();
    // restoreData puts the archive's local database file at DictionaryPath.
    // LoadRestoredTablesIntoServer then loads its tables onto the server, and the file is gone
    // afterwards.
    qel::test::restoreData(archive, Program().DataPath);
    EXPECT_FALSE(LoadRestoredTablesIntoServer(Program().DictionaryPath));
    EXPECT_FALSE(QFile::exists(Program().DictionaryPath));
    SetDatabase::OpenCurrent(db);
    EXPECT_EQ(householdRows(db), before);
}

TEST_F(NetworkSetTest, ADamagedRestoredDatabaseLeavesTheServersTablesAsTheyWere)
{
    MoveSetToServer(set.dictionaryPath(), server.address());
    qel::db::Connection db;
    SetDatabase::OpenCurrent(db);
    const QStringList before = householdRows(db);

    // Overwrites the file at DictionaryPath with bytes that are no database, standing for a bad
    // restored database. The load must report failure, and rows read through the connection still
    // open must be unchanged.
    QFile damaged(Program().DictionaryPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database at all");
    damaged.close();
    EXPECT_TRUE(LoadRestoredTablesIntoServer(Program().DictionaryPath));
    EXPECT_EQ(householdRows(db), before);
    // The file stays for the caller to undo (the restore window) or to offer again (a start).
    EXPECT_TRUE(QFile::exists(Program().DictionaryPath));
}

TEST_F(NetworkSetTest, AServerThatHoldsASetAlreadyIsRefusedAndNothingChanges)
{
    // A second set, made while it is still local, to try on the server that already holds the
    // first.
    qel::test::DataSetFixture other;
    ASSERT_TRUE(other.isValid());
    MoveSetToServer(set.dictionaryPath(), server.address());
    // The second move must throw qel::db::Error with a user message that names the server as
    // already holding a set; ADD_FAILURE records the case where nothing is thrown.
    try {
        MoveSetToServer(other.dictionaryPath(), server.address());
        ADD_FAILURE() << "a second set went onto the same database";
    } catch (const qel::db::Error& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("already holds"))) << e.userMessage().toStdString();
    }
    EXPECT_TRUE(QFile::exists(other.dictionaryPath()));
    EXPECT_FALSE(SetDatabase::Exists(other.dictionaryPath(), SetDatabase::Network));

    // Same server, but it names a database that does not exist; that move throws too, and the
    // local file stays.
    qel::db::ServerAddress nowhere = server.address();
    nowhere.database += QStringLiteral("_missing");
    EXPECT_THROW(MoveSetToServer(other.dictionaryPath(), nowhere), qel::db::Error);
    EXPECT_TRUE(QFile::exists(other.dictionaryPath()));
}

TEST_F(NetworkSetTest, TwoWorkstationsOnOneServerSetExcludeEachOther)
{
    MoveSetToServer(set.dictionaryPath(), server.address());
    qel::db::Connection first;
    qel::db::Connection second;
    SetDatabase::OpenCurrent(first);
    SetDatabase::OpenCurrent(second);
    // A shared lock held through one connection makes an exclusive lock through the other throw
    // LockError. Resetting the holder releases it, and the same exclusive request then succeeds.
    auto holding = qel::db::TableLock::acquire(first, QStringLiteral("FamilyRecords"), qel::db::LockMode::Shared);
    EXPECT_THROW(qel::db::TableLock::acquire(second, QStringLiteral("FamilyRecords"), qel::db::LockMode::Exclusive),
                 qel::db::LockError);
    holding.reset();
    EXPECT_NO_THROW(
        qel::db::TableLock::acquire(second, QStringLiteral("FamilyRecords"), qel::db::LockMode::Exclusive));

    // The sole use of a backup or restore: refused while the other workstation has the set open,
    // then held for the whole work although the program's own connection is closed meanwhile.
    TDM dm(first);
    dm.OpenMainDataFiles();
    TDM other(second);
    other.OpenMainDataFiles();
    bool ran = false;
    // While `other` has the main files open, RunWithSoleUse returns InUse and never calls work.
    EXPECT_EQ(RunWithSoleUse(dm, {.work = [&](const auto&) { ran = true; }}), SoleUseResult::InUse);
    EXPECT_FALSE(ran);
    other.CloseMainDataFiles();
    // Inside work, dm's connection `first` is closed, yet `other` cannot open the family table, so
    // the sole use outlasts that connection. After Ran, dm's files are open again; once dm closes
    // them, other opens its files normally.
    EXPECT_EQ(RunWithSoleUse(dm, {.work = [&](const auto&) {
                  ran = true;
                  EXPECT_FALSE(first.isOpen());
                  other.OpenMainDataFiles();
                  EXPECT_FALSE(other.tbFamilyInfo->isOpen());
              }}),
              SoleUseResult::Ran);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dm.tbFamilyInfo->isOpen());
    dm.CloseMainDataFiles();
    other.OpenMainDataFiles();
    EXPECT_TRUE(other.tbFamilyInfo->isOpen());
}

TEST_F(NetworkSetTest, AnotherProgramHoldingATableRefusesSoleUseUntilItLetsGo)
{
    MoveSetToServer(set.dictionaryPath(), server.address());
    // A helper program from the test binary's folder, given the set path and the network kind. It
    // prints "holding" once it has the set and lets go when sent a newline.
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("core_set_holder")),
                 {Program().DictionaryPath, SetDatabase::Network});
    ASSERT_TRUE(holder.waitForStarted());
    // Closing the write channel and waiting up to 5 s, then killing, keeps the helper from
    // outliving the test when an assertion returns early.
    const auto stopHolder = qScopeGuard([&] {
        holder.closeWriteChannel();
        if (!holder.waitForFinished(5000))
            holder.kill();
    });
    // Each wait allows 10 s for output until a whole line can be read; a timeout ends the test.
    while (!holder.canReadLine())
        ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the other program never opened the set";
    ASSERT_EQ(holder.readLine().trimmed(), "holding");

    qel::db::Connection db;
    SetDatabase::OpenCurrent(db);
    TDM dm(db);
    dm.OpenMainDataFiles();
    bool ran = false;
    EXPECT_EQ(RunWithSoleUse(dm, {.work = [&](const auto&) { ran = true; }}), SoleUseResult::InUse);
    EXPECT_FALSE(ran);

    // The newline makes the helper let go; once it has exited with code 0, sole use runs.
    holder.write("\n");
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(RunWithSoleUse(dm, {.work = [&](const auto&) { ran = true; }}), SoleUseResult::Ran);
    EXPECT_TRUE(ran);
}

} // namespace
