// A restore installs only what it checked, and never leaves the set without a whole database.

#include "SetSnapshot.h"

#include "core/backup/BackupArchiveReader.h"
#include "core/backup/BackupArchiveWriter.h"
#include "core/backup/BackupNames.h"
#include "core/backup/DatabaseFileCheck.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"

#include "support/DataSetFixture.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <map>

using namespace qel::core;

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// An archive whose entries carry exactly the given names and bytes, written without the program's
// zip layer so that it can hold what that layer would never write.
void writeRawArchive(const QString& path, const Entries& entries)
{
    // Every case reuses one archive path; removing it and ZIP_TRUNCATE keep entries from an
    // earlier case out of the new archive.
    QFile::remove(path);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, bytes] : entries) {
        // With freep 0 the bytes stay owned by `entries`. Names go in exactly as given in UTF-8,
        // including "../", absolute and drive-letter forms.
        zip_source_t* src = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0); // the buffers are read here, while `entries` still holds them
}

// Every file of a folder (not the run's log) with its bytes.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    // Keyed by file name, so comparing two maps checks both which files exist and their bytes;
    // hidden files count as well.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name != RestoreLogName)
            files[name] = qel::test::readFile(QDir(folder).filePath(name));
    return files;
}

QStringList workFolders(const QString& folder)
{
    // Working folders a restore makes under a target folder, hidden ones included. A refused,
    // finished or recovered restore must leave none.
    return QDir(folder).entryList({QStringLiteral("restore-*")}, QDir::Dirs | QDir::Hidden);
}

class RestoreSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // goodDatabase is read after seeding and is the database every sound archive carries. A
        // settings record of exactly RecordSize and a history list in the program folder give a
        // restore more live files to disturb.
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        goodDatabase = qel::test::readFile(set.dictionaryPath());
        ASSERT_TRUE(qel::test::writeFile(set.dataPath() + "QELPreferences.ZRV", QByteArray(TPreferences::RecordSize, 'p')));
        ASSERT_TRUE(qel::test::writeFile(program.file("HistoryLists.ini"), "[City]\r\n1=Springfield\r\n"));
    }

    // The live set becomes different from the good copy, so that a restore shows.
    void changeLiveSet()
    {
        qel::db::Connection db;
        // Deleting the individuals makes the live file differ from goodDatabase, so installing the
        // good copy is visible.
        db.openSqlite(set.dictionaryPath());
        db.exec(QStringLiteral("DELETE FROM \"Individuals\""));
    }

    // A copy of the good database changed by `sql`.
    QByteArray databaseWith(const QString& sql)
    {
        // Each call reuses one scratch file: it is removed, rewritten from goodDatabase, changed
        // by `sql` in a scoped connection, then read back.
        const QString file = out.file(QStringLiteral("changed.ADD"));
        QFile::remove(file);
        EXPECT_TRUE(qel::test::writeFile(file, goodDatabase));
        {
            qel::db::Connection db;
            db.openSqlite(file);
            db.exec(sql);
        }
        return qel::test::readFile(file);
    }

    // Asks for data, settings and pictures at once, so a crafted entry is weighed against every
    // target folder.
    RestoreRequest request(const QString& archive) const
    {
        RestoreRequest r;
        r.archivePath = archive;
        r.dataFolder = set.dataPath();
        r.picturesFolder = pictures.path();
        r.programFolder = program.path();
        r.data = true;
        r.settings = true;
        r.pictures = true;
        return r;
    }

    qel::test::DataSetFixture set;
    qel::test::TempFolder program;
    qel::test::TempFolder pictures;
    qel::test::TempFolder out;
    QByteArray goodDatabase;
};

TEST_F(RestoreSafetyTest, CraftedArchivesAreRefusedAndLeaveEveryLiveFileAsItWas)
{
    // A settings record of the right size, so the cases that carry it fail for their named reason
    // alone.
    const QByteArray record(TPreferences::RecordSize, 'n');
    QByteArray damaged = goodDatabase;
    // The head of a page a third of the way in: its free space could take any bytes unnoticed.
    const int pageStart = damaged.size() / 3 / 4096 * 4096;
    for (int i = pageStart; i < pageStart + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    const QByteArray garbage(8192, 'z');

    struct Case {
        const char* name;
        Entries entries;
        // Copied into maxExtractBytes; every case but the one with 1024 passes -1.
        qint64 cap = -1;
    } cases[] = {
        {"a path that climbs out of the data folder",
         {{"QEL2009.ADD", goodDatabase}, {"../QELPreferences.ZRV", record}}},
        {"an absolute path", {{"QEL2009.ADD", goodDatabase}, {"/tmp/qel-restore-escape.ini", "x"}}},
        {"a folder part with a drive letter", {{"QEL2009.ADD", goodDatabase}, {"C:\\Windows\\evil.jpg", "x"}}},
        {"a database that is whole only through its WAL side file",
         {{"QEL2009.ADD", garbage}, {"QEL2009.ADD-wal", goodDatabase}}},
        {"a foreign trigger",
         {{"QEL2009.ADD",
           databaseWith("CREATE TRIGGER \"wipe\" AFTER UPDATE ON \"BackupInfo\" BEGIN DELETE FROM \"Individuals\"; END")}}},
        {"a foreign view", {{"QEL2009.ADD", databaseWith("CREATE VIEW \"Everyone\" AS SELECT * FROM \"Individuals\"")}}},
        {"a foreign table", {{"QEL2009.ADD", databaseWith("CREATE TABLE \"Payload\" (\"x\" TEXT)")}}},
        {"an index on another table than its own",
         {{"QEL2009.ADD", databaseWith("CREATE INDEX \"Sneaky\" ON \"Individuals\" (\"Last Name\")")}}},
        {"a set made by a newer program",
         {{"QEL2009.ADD", databaseWith("UPDATE \"DictSchemaInfo\" SET \"Oldest Program Version\" = 99")}}},
        {"a short settings record", {{"QEL2009.ADD", goodDatabase}, {"QELPreferences.ZRV", "tiny"}}},
        {"a long workstation record",
         {{"QEL2009.ADD", goodDatabase}, {"QEL Local Preferences.ZRV", QByteArray(4096, 'l')}}},
        {"an entry larger than the room allowed", {{"QEL2009.ADD", goodDatabase}}, 1024},
        {"a damaged database", {{"QEL2009.ADD", damaged}, {"QELPreferences.ZRV", record}}},
    };

    // The live folders are changed and snapshotted once. Every case must leave the data and
    // program folders equal to these snapshots, the pictures folder empty and no working folders,
    // and a case that breaks this is reported under its name.
    changeLiveSet();
    const auto liveData = filesOf(set.dataPath());
    const auto liveProgram = filesOf(program.path());
    for (const Case& c : cases) {
        const QString archive = out.file(QStringLiteral("crafted.zip"));
        writeRawArchive(archive, c.entries);
        RestoreRequest r = request(archive);
        r.maxExtractBytes = c.cap;
        const RestoreOutcome outcome = RestoreBackupArchive(r);
        EXPECT_FALSE(outcome.restored) << c.name;
        EXPECT_FALSE(outcome.failures.isEmpty()) << c.name;
        EXPECT_EQ(filesOf(set.dataPath()), liveData) << c.name;
        EXPECT_EQ(filesOf(program.path()), liveProgram) << c.name;
        EXPECT_TRUE(QDir(pictures.path()).entryList(QDir::Files).isEmpty()) << c.name;
        EXPECT_TRUE(workFolders(set.dataPath()).isEmpty()) << c.name;
        EXPECT_TRUE(workFolders(program.path()).isEmpty()) << c.name;
    }
    // The two paths that would escape are checked directly too, outside the set's folders.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/qel-restore-escape.ini")));
    EXPECT_FALSE(QFile::exists(QFileInfo(set.dataPath() + "../QELPreferences.ZRV").absoluteFilePath()));
}

TEST_F(RestoreSafetyTest, JournalsInAnArchiveAreNeverInstalledAndHistoryListsGoBackToTheProgramFolder)
{
    const QByteArray history("[City]\r\n1=Riverside\r\n");
    const QString archive = out.file(QStringLiteral("sound.zip"));
    writeRawArchive(archive, {{"QEL2009.ADD", goodDatabase},
                              {"QEL2009.ADD-wal", QByteArray(4096, 'w')},
                              {"QEL2009.ADD-journal", QByteArray(512, 'j')},
                              {"FamilyRecords.lck", ""},
                              {"HistoryLists.ini", history}});
    changeLiveSet();
    const RestoreOutcome outcome = RestoreBackupArchive(request(archive));
    // value(0) gives an empty reason when the failure list is empty.
    ASSERT_TRUE(outcome.restored) << outcome.failures.value(0).reason.toStdString();
    EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), goodDatabase);
    // The WAL, journal and lock file are not installed, and the history list does not go to the
    // data folder.
    for (const char* side : {"QEL2009.ADD-wal", "QEL2009.ADD-journal", "FamilyRecords.lck", "HistoryLists.ini"})
        EXPECT_FALSE(QFile::exists(set.dataPath() + side)) << side;
    EXPECT_EQ(qel::test::readFile(program.file("HistoryLists.ini")), history);
    // No value from CheckSetDatabase means the installed file passes the check.
    EXPECT_FALSE(CheckSetDatabase(set.dictionaryPath()).has_value());
}

TEST_F(RestoreSafetyTest, AWholeDatabaseIsAtTheLivePathBetweenTheRenames)
{
    const QString archive = out.file(QStringLiteral("sound.zip"));
    writeRawArchive(archive, {{"QEL2009.ADD", goodDatabase}, {"QELPreferences.ZRV", QByteArray(TPreferences::RecordSize, 'n')}});
    changeLiveSet();
    const QByteArray before = qel::test::readFile(set.dictionaryPath());

    RestoreRequest r = request(archive);
    int calls = 0;
    // Called once for each live file being replaced, here the database and the settings record.
    // For the database it checks that the old file is still whole at the live path while the swap
    // is under way.
    r.betweenRenames = [&](const QString& live) {
        ++calls;
        if (QFileInfo(live).fileName() != QLatin1String("QEL2009.ADD"))
            return;
        EXPECT_EQ(qel::test::readFile(live), before) << "the old database is still in place, whole";
        EXPECT_FALSE(CheckSetDatabase(live).has_value());
    };
    ASSERT_TRUE(RestoreBackupArchive(r).restored);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), goodDatabase);
}

TEST_F(RestoreSafetyTest, ARestoreKilledBetweenTheRenamesIsFinishedAtTheNextStart)
{
    const QString archive = out.file(QStringLiteral("sound.zip"));
    const QByteArray record(TPreferences::RecordSize, 'n');
    writeRawArchive(archive, {{"QEL2009.ADD", goodDatabase}, {"QELPreferences.ZRV", record}});
    changeLiveSet();
    const QByteArray before = qel::test::readFile(set.dictionaryPath());

    // The restore runs in a child that dies at the worst moment: the database is in place, the
    // settings record is kept aside but not yet replaced.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RestoreRequest r = request(archive);
        r.betweenRenames = [](const QString& live) {
            if (QFileInfo(live).fileName() == QLatin1String("QELPreferences.ZRV"))
                _exit(0);
        };
        RestoreBackupArchive(r);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop between the renames";

    // One working folder is left. RecoverInterruptedRestores reports it as finished, installs the
    // good database and the settings record, and removes the folder.
    EXPECT_FALSE(CheckSetDatabase(set.dictionaryPath()).has_value()) << "a whole database is live";
    EXPECT_EQ(workFolders(set.dataPath()).size(), 1);
    const QStringList done = RecoverInterruptedRestores(set.dataPath());
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done.first().contains(QStringLiteral("finished")));
    EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), goodDatabase);
    // Confirms that the database comparison above tells the restored copy from the live one.
    EXPECT_NE(goodDatabase, before);
    EXPECT_EQ(qel::test::readFile(set.dataPath() + "QELPreferences.ZRV"), record);
    EXPECT_TRUE(workFolders(set.dataPath()).isEmpty());
}

TEST_F(RestoreSafetyTest, ARestoreKilledBeforeEveryFileWasCheckedIsUndoneAtTheNextStart)
{
    // What a restore leaves when it dies while extracting: a working folder without its plan.
    const QString work = QDir(set.dataPath()).filePath(QStringLiteral("restore-abc123"));
    ASSERT_TRUE(QDir().mkpath(work + "/files"));
    ASSERT_TRUE(qel::test::writeFile(work + "/files/QEL2009.ADD", "half"));
    const auto live = filesOf(set.dataPath());
    EXPECT_EQ(RecoverInterruptedRestores(set.dataPath()).size(), 1);
    EXPECT_EQ(filesOf(set.dataPath()), live);
    EXPECT_TRUE(workFolders(set.dataPath()).isEmpty());
}

TEST_F(RestoreSafetyTest, AKilledBackupLeavesNothingBehindAfterTheNextStart)
{
    const QString archive = out.file(QStringLiteral("backup.zip"));
    // A temporary folder of this test's own: other tests may be backing up meanwhile.
    qel::test::TempFolder temp;
    // Qt's temporary path on Unix follows TMPDIR, so the leftover check below sees only this
    // test's folders.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BackupRequest r;
        r.sourceFolder = set.dataPath();
        r.masks = DataFileMasks();
        r.archivePath = archive;
        // The child dies at the first gathered item. It leaves a qel-backup-* folder in the
        // temporary path and no archive; RecoverInterruptedBackups must remove that folder.
        r.itemProgress = [](const QString&) { _exit(0); }; // killed while gathering the files
        WriteBackupArchive(r);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString stray = QStringLiteral("qel-backup-");
    const auto leftovers = [&] {
        return QDir(QDir::tempPath()).entryList({stray + "*"}, QDir::Dirs | QDir::Hidden);
    };
    EXPECT_FALSE(leftovers().isEmpty());
    RecoverInterruptedBackups();
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(QFile::exists(archive));
}

} // namespace
