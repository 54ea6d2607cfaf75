/*
 * Tests data and picture backups from end to end: archive names and file masks, the backup,
 * automatic-backup, restore and verify windows, and the restore routine called directly. A fixture
 * seeds a small congregation set, points the program's system and pictures folders at temporary
 * folders, and adds a few data files, a lock file and a picture. ScriptedPrompts supplies each
 * file choice and answer in the order the windows ask, so every test queues them before the click
 * that asks. Snapshots of the set's rows taken before a backup and after a restore show whether
 * every row came back.
 */
#include "SetSnapshot.h"

#include "core/ProgramState.h"
#include "core/backup/BackupArchiveReader.h"
#include "core/backup/BackupNames.h"
#include "core/backup/DatabaseFileCheck.h"
#include "core/backup/TAutoBackupDataForm.h"
#include "core/backup/TBackupDataForm.h"
#include "core/backup/TRestoreDataForm.h"
#include "core/backup/TVerifyForm.h"
#include "core/data/SetDatabase.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/zip/ZipArchive.h"

#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <zip.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

// Sorted so that a comparison does not depend on the order the archive stores its entries; the
// sort is case-sensitive, so "Dates.AGR" < "Grid.ini" < "QEL2009.ADD" < "QELPreferences.ZRV".
QStringList entryNames(const QString& archive)
{
    QStringList names;
    for (const auto& e : qel::zip::ZipArchive::list(archive))
        names << e.name;
    names.sort();
    return names;
}

// One set, or a count of 0, gives the "QEL2009Data" prefix for a user-directed backup and
// "QEL2006Data" for an automatic one. Several sets use the data folder's last name, with or
// without a trailing separator.
TEST(BackupNames, ArchiveNamesFollowTheNumberOfSetsAndTheKindOfBackup)
{
    // A fixed date keeps the expected names independent of today; March 7 shows that month and day
    // are not padded with zeros.
    const QDate march7(2009, 3, 7);
    struct Case {
        const char* name;
        BackupKind kind;
        int sets;
        QString dataPath;
        QString expected;
    } cases[] = {
        {"one set, user-directed", BackupKind::UserDirected, 1, "/church/Data/", "QEL2009Data3-7-2009.zip"},
        {"one set, automatic keeps the 2006 name", BackupKind::Automatic, 1, "/church/Data/", "QEL2006Data3-7-2009.zip"},
        {"no configuration counts as one set", BackupKind::UserDirected, 0, "/church/Data/", "QEL2009Data3-7-2009.zip"},
        {"several sets: the data folder's name", BackupKind::UserDirected, 2, "/church/Data/", "Data3-7-2009.zip"},
        {"several sets, automatic", BackupKind::Automatic, 3, "/church/Youth Group/", "Youth Group3-7-2009.zip"},
        {"several sets, folder without a separator", BackupKind::Automatic, 2, "/church/Data", "Data3-7-2009.zip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataArchiveName(c.kind, c.sets, c.dataPath, march7), c.expected) << c.name;
    EXPECT_EQ(PicturesArchiveName(march7), QStringLiteral("QELPictures3-7-2009.zip"));
    // The month comes before the day, as 12-25 shows.
    EXPECT_EQ(BackupDateText(QDate(2009, 12, 25)), QStringLiteral("12-25-2009"));
}

TEST(BackupNames, MasksOfARunAreSortedWithoutDuplicates)
{
    // "*.ini" is added to prove duplicates are dropped.
    const QStringList masks = SortedMasks(DataFileMasks() + UserSettingsMasks() + QStringList{"*.ini"});
    EXPECT_EQ(masks.count(QStringLiteral("*.ini")), 1);
    QStringList expected = masks;
    // The expected order ignores letter case.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(masks, expected);
    // Holds only if "*.ini" is already in one of the two lists and the lists share no mask, since
    // every duplicate is removed.
    EXPECT_EQ(masks.size(), DataFileMasks().size() + UserSettingsMasks().size());
    EXPECT_EQ(DataRestoreMasks().first(), QStringLiteral("QEL2009.*"));
    EXPECT_EQ(DataRestoreMasks().last(), QStringLiteral("Learning*.*"));
}

// A set in use with a few data files and a picture: on each engine for the tests of the rows
// (BackupRestoreRowsTest), on SQLite for those of the archive's files.
template <class Base>
class BackupRestoreFixture : public Base {
protected:
    // QEL_REQUIRE_BACKEND comes first so a missing engine stops the test before the set is
    // touched. Default preferences are written only after the set is made current; later tests
    // read QELPreferences.ZRV from set.dataPath().
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        Program().SystemDir = system.path();
        set.makeCurrent();
        Program().PicturesFolder = pictures.path() + QLatin1Char('/');
        ASSERT_TRUE(Program().GlobalPreferences.SetDefaultPreferences(Program().DataPath));
        // Dates.AGR and Grid.ini are expected inside a data backup; the lock file
        // FamilyRecords.lck is expected to stay out of it.
        ASSERT_TRUE(qel::test::writeFile(set.dataPath() + "Dates.AGR", "3/1/2009\r\n"));
        ASSERT_TRUE(qel::test::writeFile(set.dataPath() + "Grid.ini", "[grid]\r\n"));
        ASSERT_TRUE(qel::test::writeFile(set.dataPath() + "FamilyRecords.lck", ""));
        // The one picture a pictures backup must hold.
        ASSERT_TRUE(qel::test::writeFile(pictures.file("Anderson.jpg"), "\xFF\xD8 picture"));
    }

    // A data backup through the window into `folder`; the verify question is answered No.
    QString backUpData(const QString& folder)
    {
        // The count of 1 makes the proposed name the one-set name. The save dialog is scripted to
        // return folder plus that name, and the verify question is answered No so no verify window
        // opens. The prompts are queued in the order the click asks them: save file first, then
        // verify.
        TBackupDataForm form;
        form.SetInitialFolder(folder);
        form.SetDataSetCount(1);
        const QString archive = QDir(folder).filePath(form.ProposedArchiveName());
        prompts.thenChooseSaveFile(archive).thenAnswer(Answer::No, "verify");
        form.BackupClick();
        EXPECT_TRUE(form.BackupMade());
        return archive;
    }

    // Empties the households and people, as a mistake would.
    void damageSet()
    {
        // A separate connection opened on the set; both tables are emptied so a later snapshot
        // differs from the seeded one.
        qel::db::Connection db;
        set.open(db);
        db.exec(QStringLiteral("DELETE FROM \"Individuals\""));
        db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\""));
    }

    // Built for the engine of the running test, so the row tests run against each backend they are
    // instantiated for.
    qel::test::DataSetFixture set{qel::test::engineOf(this)};
    qel::test::TempFolder system;
    qel::test::TempFolder pictures;
    qel::test::TempFolder out;
    ScriptedPrompts prompts;
};
using BackupRestoreTest = BackupRestoreFixture<::testing::Test>;
using BackupRestoreRowsTest = BackupRestoreFixture<qel::test::BackendTest>;

TEST_P(BackupRestoreRowsTest, BackupAndRestoreThroughTheWindowsBringBackEveryRow)
{
    const auto before = backuptest::SnapshotOf(set);
    ASSERT_GT(backuptest::TotalRows(before), qel::test::DataSetFixture::SeededIndividuals);
    // The bytes are kept so the restore can be shown to bring back this exact file after it is
    // overwritten below.
    const QByteArray preferences = qel::test::readFile(set.dataPath() + "QELPreferences.ZRV");

    TBackupDataForm form;
    EXPECT_TRUE(form.rbDataFiles->isChecked());
    EXPECT_TRUE(form.cbPreferences->isChecked());
    form.SetDataSetCount(1);
    // The form has no fixed date, so the expected name uses today's.
    EXPECT_EQ(form.ProposedArchiveName(), "QEL2009Data" + BackupDateText(QDate::currentDate()) + ".zip");
    const QString archive = backUpData(out.path());
    EXPECT_EQ(entryNames(archive), (QStringList{"Dates.AGR", "Grid.ini", "QEL2009.ADD", "QELPreferences.ZRV"}))
        << "the database is in, the lock file is not";
    // The backup leaves its log file in the data folder.
    EXPECT_TRUE(QFile::exists(set.dataPath() + BackupLogName));

    // A stray entry in the archive must not land in the data folder.
    ASSERT_TRUE(qel::test::writeFile(out.file("notes.txt"), "not a data file"));
    // Mode::Add appends notes.txt to the archive just written instead of replacing it.
    ASSERT_TRUE(qel::zip::ZipArchive::addFiles(archive, out.path(), {"notes.txt"}, qel::zip::ZipArchive::Mode::Add).ok());

    damageSet();
    // Garbage settings make a restore of the preferences file observable.
    ASSERT_TRUE(qel::test::writeFile(set.dataPath() + "QELPreferences.ZRV", "garbage"));
    // Makes sure the damage took effect; otherwise the equality after the restore would prove
    // nothing.
    ASSERT_NE(backuptest::SnapshotOf(set), before);

    TRestoreDataForm restore;
    // Restore stays disabled until an archive has been picked and examined.
    EXPECT_FALSE(restore.btnRestore->isEnabled());
    prompts.thenChooseOpenFile(archive);
    restore.FindBackupFileClick();
    EXPECT_TRUE(restore.btnRestore->isEnabled());
    EXPECT_TRUE(restore.cbDataFiles->isEnabled() && restore.cbDataFiles->isChecked());
    EXPECT_TRUE(restore.cbPreferences->isEnabled() && restore.cbPreferences->isChecked());
    // The archive holds no pictures, so that choice is disabled.
    EXPECT_FALSE(restore.cbPictures->isEnabled());
    // Queued before RestoreDataClick, which asks this question and goes ahead only on Yes.
    prompts.thenAnswer(Answer::Yes, "Are you sure you want to restore");
    restore.RestoreDataClick();

    EXPECT_TRUE(restore.Restored());
    EXPECT_EQ(backuptest::SnapshotOf(set), before);
    EXPECT_EQ(qel::test::readFile(set.dataPath() + "QELPreferences.ZRV"), preferences);
    EXPECT_FALSE(QFile::exists(set.dataPath() + "notes.txt"));
    EXPECT_TRUE(QDir(set.dataPath()).entryList({"restore-*"}, QDir::AllEntries).isEmpty())
        << "the working folder is removed";
    // No warning was shown at any point of the backup or the restore.
    EXPECT_EQ(prompts.count(Kind::Warning), 0);
}

TEST_P(BackupRestoreRowsTest, TheAutomaticBackupShowsTheFileItWritesAndHowFarItHasGot)
{
    TAutoBackupDataForm form;
    form.SetTargetFolder(out.path());
    form.SetDataSetCount(1);
    QList<int> shares;
    QStringList texts;
    // Each change of the bar records its value together with the label text at that moment, so
    // texts[i] belongs to shares[i].
    QObject::connect(form.pbProgress, &QProgressBar::valueChanged, [&](int value) {
        shares << value;
        texts << form.lblProgress->text();
    });
    // FailureText is printed only when the backup fails.
    ASSERT_TRUE(form.DoTheBackup()) << form.FailureText().toStdString();

    ASSERT_FALSE(shares.isEmpty());
    // std::is_sorted accepts repeated values, so the bar may stay put but must never go back.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.last(), 100);
    // The automatic kind with one set gives the "QEL2006Data" form of the name.
    const QString name = DataArchiveName(BackupKind::Automatic, 1, Program().DataPath, QDate::currentDate());
    // The last step of the bar is reported while the archive is being written under that name.
    EXPECT_EQ(texts.last(), QStringLiteral("Writing ") + name);
    EXPECT_TRUE(entryNames(out.file(name)).contains(QStringLiteral("QEL2009.ADD")));
}

TEST_P(BackupRestoreRowsTest, DecliningTheRestoreQuestionChangesNothing)
{
    const QString archive = backUpData(out.path());
    damageSet();
    const auto damaged = backuptest::SnapshotOf(set);
    TRestoreDataForm restore;
    // The open-file choice and the No answer are queued together; FindBackupFileClick takes the
    // first and RestoreDataClick takes the second.
    prompts.thenChooseOpenFile(archive).thenAnswer(Answer::No, "Are you sure");
    restore.FindBackupFileClick();
    restore.RestoreDataClick();
    EXPECT_FALSE(restore.Restored());
    // Declining leaves the damaged rows exactly as they were.
    EXPECT_EQ(backuptest::SnapshotOf(set), damaged);
}

TEST_P(BackupRestoreRowsTest, TheWindowNamesTheServerDatabaseItReplaces)
{
    const QString archive = backUpData(out.path());
    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(archive).thenAnswer(Answer::No, "Are you sure");
    restore.FindBackupFileClick();
    restore.RestoreDataClick();
    // The last confirmation shown is the restore question just declined.
    const QString question = prompts.shown(Kind::Confirmation).back().text;
    // On SQLite the label and question name only the data folder; on a server engine they also
    // name host, port and database as read from the server file beside the dictionary, in the form
    // "host" (port N, database "name").
    if (GetParam() == qel::test::Backend::SQLite) {
        EXPECT_EQ(restore.lblDataPath->text(), set.dataPath());
        EXPECT_FALSE(question.contains(QStringLiteral("database server")));
        return;
    }
    const qel::db::ServerAddress server = SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(set.dictionaryPath()));
    const QString named = QStringLiteral("\"%1\" (port %2, database \"%3\")").arg(server.host).arg(server.port).arg(server.database);
    EXPECT_EQ(restore.lblDataPath->text(), set.dataPath() + QStringLiteral("\nand the tables of the database server ") + named);
    EXPECT_TRUE(question.contains(QStringLiteral("and the tables of the database server ") + named)) << qPrintable(question);
}

TEST_F(BackupRestoreTest, PicturesBackupHoldsOnlyPicturesAndRestoresNothingIntoTheDataFolder)
{
    TBackupDataForm form;
    // Choosing pictures disables and clears the preferences choice and switches the proposed name
    // to the pictures name.
    form.rbPictures->setChecked(true);
    EXPECT_FALSE(form.cbPreferences->isEnabled());
    EXPECT_FALSE(form.cbPreferences->isChecked());
    EXPECT_EQ(form.ProposedArchiveName(), PicturesArchiveName(QDate::currentDate()));
    const QString archive = out.file(form.ProposedArchiveName());
    prompts.thenChooseSaveFile(archive).thenAnswer(Answer::No, "verify");
    form.BackupClick();
    ASSERT_TRUE(form.BackupMade());
    // Only the picture goes in; none of the data files do.
    EXPECT_EQ(entryNames(archive), QStringList{"Anderson.jpg"});

    QFile::remove(pictures.file("Anderson.jpg"));
    // The data folder's files before the restore, to show the pictures restore adds nothing there.
    const QStringList dataFiles = QDir(set.dataPath()).entryList(QDir::Files);
    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(archive).thenAnswer(Answer::Yes, "Are you sure");
    restore.FindBackupFileClick();
    // A pictures-only archive leaves only the pictures choice available, and it is checked.
    EXPECT_FALSE(restore.cbDataFiles->isEnabled());
    EXPECT_FALSE(restore.cbPreferences->isEnabled());
    EXPECT_TRUE(restore.cbPictures->isChecked());
    restore.RestoreDataClick();
    EXPECT_TRUE(restore.Restored());
    EXPECT_TRUE(QFile::exists(pictures.file("Anderson.jpg")));
    QStringList after = QDir(set.dataPath()).entryList(QDir::Files);
    // The restore log is the one new file allowed in the data folder.
    after.removeAll(RestoreLogName);
    EXPECT_EQ(after, dataFiles);
}

// A name typed with a dotted date ("Backup 12.05.2026") was written without ".Zip", so the restore
// window's list of zip files never showed it; a blank typed after the name was part of it.
TEST_F(BackupRestoreTest, AnArchiveWrittenAtTheHighestDeflateLevelRestores)
{
    // Earlier versions wrote every entry at the zip library's default, its highest level.
    const auto before = backuptest::SnapshotOf(set);
    qel::test::TempFolder staged;
    // The database is copied into a staging folder first, so the archive gets a consistent copy of
    // the live file; the assertion expects a false result from the copy here.
    ASSERT_FALSE(CopyDatabaseConsistently(set.dictionaryPath(), staged.file(QStringLiteral("QEL2009.ADD"))));
    // Named in the automatic one-set form.
    const QString archive = out.file(QStringLiteral("QEL2006Data1-4-2026.zip"));
    int code = 0;
    // ZIP_TRUNCATE replaces any file already at that path.
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    // Offset 0 and length -1 take the whole staged file.
    zip_source_t* source = zip_source_file(za, QFile::encodeName(staged.file(QStringLiteral("QEL2009.ADD"))).constData(), 0, -1);
    const zip_int64_t index = zip_file_add(za, "QEL2009.ADD", source, 0);
    ASSERT_GE(index, 0);
    // Forces deflate at level 9 on that one entry; zip_close then writes the archive and returns 0
    // on success.
    ASSERT_EQ(zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9), 0);
    ASSERT_EQ(zip_close(za), 0);

    damageSet();
    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(archive).thenAnswer(Answer::Yes, "Are you sure you want to restore");
    restore.FindBackupFileClick();
    restore.RestoreDataClick();
    EXPECT_TRUE(restore.Restored());
    // The restore from this archive brings back every row that the damage removed.
    EXPECT_EQ(backuptest::SnapshotOf(set), before);
}

TEST_F(BackupRestoreTest, ATypedArchiveNameAlwaysEndsInZip)
{
    // A folder name with a blank and a non-ASCII letter checks that paths survive both ways.
    const QString folder = out.file(QStringLiteral("Sauvegardes église"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* typed;
        const char* written;
    };
    // A name without a zip extension gets ".Zip", even when it holds dots like "12.05.2026". A
    // trailing blank is trimmed before the extension check, and an existing ".zip" or ".ZIP" is
    // kept in its own case.
    for (const Case& c : {Case{"Backup 12.05.2026", "Backup 12.05.2026.Zip"}, Case{"St Mary's", "St Mary's.Zip"},
                          Case{"Weekly.zip ", "Weekly.zip"}, Case{"Monthly.ZIP", "Monthly.ZIP"}}) {
        TBackupDataForm form;
        form.SetDataSetCount(1);
        prompts.thenChooseSaveFile(folder + QLatin1Char('/') + QString::fromUtf8(c.typed))
            .thenAnswer(Answer::No, "verify");
        form.BackupClick();
        ASSERT_TRUE(form.BackupMade()) << c.typed;
        // ArchiveFileName reports the name as finally written, not as typed.
        EXPECT_EQ(form.ArchiveFileName(), folder + QLatin1Char('/') + QString::fromUtf8(c.written)) << c.typed;
        EXPECT_TRUE(QFileInfo::exists(form.ArchiveFileName())) << c.typed;
        // The window's status names the file as written.
        EXPECT_EQ(form.lblProgress->text(), QStringLiteral("Finished. Saved to ")
                                                + QDir::toNativeSeparators(folder + QLatin1Char('/') + QString::fromUtf8(c.written)));
    }
}

// An archive deep in a long folder is named with both ends of its path in sight: the status keeps
// to the window's width, the middle of the path left out of sight but kept in the text.
TEST_F(BackupRestoreTest, TheStatusNamingALongArchivePathKeepsToTheWindow)
{
    QString folder = out.path();
    for (int level = 0; level < 6; ++level)
        folder += QStringLiteral("/Church office records kept for the year %1").arg(2003 + level);
    ASSERT_TRUE(QDir().mkpath(folder));
    TBackupDataForm form;
    form.SetDataSetCount(1);
    // Shown so the form and label have real geometry to measure.
    form.show();
    const int width = form.width();
    prompts.thenChooseSaveFile(folder + QStringLiteral("/Weekly backup.Zip")).thenAnswer(Answer::No, "verify");
    form.BackupClick();
    ASSERT_TRUE(form.BackupMade());
    // Lets pending layout and resize events run before the label is measured.
    QCoreApplication::processEvents();
    const QString whole = QStringLiteral("Finished. Saved to ") + QDir::toNativeSeparators(form.ArchiveFileName());
    // The label's text keeps the whole path; only what it draws is shortened.
    EXPECT_EQ(form.lblProgress->text(), whole);
    const QString shown = form.lblProgress->shownText();
    EXPECT_NE(shown, whole);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Finished. Saved to "))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Weekly backup.Zip"))) << shown.toStdString();
    // The drawn text fits inside the label, the label stays inside the form, and the form did not
    // grow to fit the path.
    EXPECT_LE(form.lblProgress->fontMetrics().horizontalAdvance(shown), form.lblProgress->contentsRect().width());
    EXPECT_LE(form.lblProgress->geometry().right(), form.rect().right());
    EXPECT_EQ(form.width(), width);
}

TEST_F(BackupRestoreTest, ArchiveContentsAreRecognisedWithoutRegardToCase)
{
    struct Case {
        const char* name;
        QStringList files;
        // Whether ExamineBackupArchive should find a data file, a settings file and a picture. A
        // lower-case dictionary still counts as data, Dates.AGR alone does not, and readme.txt
        // counts as nothing.
        bool data, settings, pictures;
    } cases[] = {
        {"dictionary in lower case", {"qel2009.add"}, true, false, false},
        {"settings only", {"qelpreferences.zrv", "Dates.AGR"}, false, true, false},
        {"pictures", {"Smith.JPG", "readme.txt"}, false, false, true},
        {"nothing of QEL", {"readme.txt"}, false, false, false},
    };
    for (const Case& c : cases) {
        qel::test::TempFolder folder;
        for (const QString& f : c.files)
            ASSERT_TRUE(qel::test::writeFile(folder.file(f), "x"));
        // The same path is reused for every case. The expectations hold only if each archive holds
        // just that case's files, so the window check below sees only readme.txt.
        const QString archive = out.file(QStringLiteral("case.zip"));
        ASSERT_TRUE(qel::zip::ZipArchive::addFiles(archive, folder.path(), {"*"}).ok());
        const BackupContents contents = ExamineBackupArchive(archive);
        EXPECT_EQ(contents.data, c.data) << c.name;
        EXPECT_EQ(contents.settings, c.settings) << c.name;
        EXPECT_EQ(contents.pictures, c.pictures) << c.name;
    }

    // The window's answer to an archive of no QEL files.
    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(out.file(QStringLiteral("case.zip")));
    restore.FindBackupFileClick();
    // An archive of nothing recognisable keeps Restore disabled and is answered with a message.
    EXPECT_FALSE(restore.btnRestore->isEnabled());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Sorry! There were no valid QEL 2009 data files")));
}

TEST_F(BackupRestoreTest, DamagedArchiveLeavesTheSetAsItWas)
{
    const QString good = backUpData(out.path());
    const QByteArray goodBytes = qel::test::readFile(good);

    struct Case {
        const char* name;
        std::function<void(const QString& archive)> make;
    } cases[] = {
        {"bytes damaged inside the stored database",
         [&](const QString& archive) {
             QByteArray bytes = goodBytes;
             for (int i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
                 bytes[i] = char(bytes[i] ^ 0x5A);
             qel::test::writeFile(archive, bytes);
         }},
        {"an entry named like the database that is not one",
         [&](const QString& archive) {
             qel::test::TempFolder folder;
             // 8192 bytes of 'z' under the database's name.
             qel::test::writeFile(folder.file("QEL2009.ADD"), QByteArray(8192, 'z'));
             qel::zip::ZipArchive::addFiles(archive, folder.path(), {"*"});
         }},
        {"a database of something else",
         [&](const QString& archive) {
             qel::test::TempFolder folder;
             {
                 qel::db::Connection other;
                 other.openSqlite(folder.file("QEL2009.ADD"));
                 other.exec(QStringLiteral("CREATE TABLE \"Recipes\" (\"Name\" TEXT)"));
             }
             qel::zip::ZipArchive::addFiles(archive, folder.path(), {"*"});
         }},
    };

    // Damaging first makes the live state differ from the backup, so a restore that wrongly went
    // ahead would change these bytes.
    damageSet(); // the state the restore must leave alone
    const QByteArray database = qel::test::readFile(set.dictionaryPath());
    const QByteArray settings = qel::test::readFile(set.dataPath() + "QELPreferences.ZRV");
    for (const Case& c : cases) {
        const QString archive = out.file(QStringLiteral("damaged.zip"));
        // Removed so each case builds its archive from nothing.
        QFile::remove(archive);
        c.make(archive);
        RestoreRequest request;
        request.archivePath = archive;
        request.dataFolder = set.dataPath();
        request.picturesFolder = pictures.path();
        request.data = true;
        request.settings = true;
        const RestoreOutcome outcome = RestoreBackupArchive(request);
        EXPECT_FALSE(outcome.restored) << c.name;
        // A refused restore reports at least one failure, replaces no file, leaves the database
        // and settings byte for byte, and removes its restore-* working folder.
        EXPECT_FALSE(outcome.failures.isEmpty()) << c.name;
        EXPECT_EQ(outcome.filesReplaced, 0) << c.name;
        EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), database) << c.name;
        EXPECT_EQ(qel::test::readFile(set.dataPath() + "QELPreferences.ZRV"), settings) << c.name;
        EXPECT_TRUE(QDir(set.dataPath()).entryList({"restore-*"}, QDir::AllEntries).isEmpty()) << c.name;
    }

    // Through the window the user hears why and that nothing changed.
    cases[0].make(out.file(QStringLiteral("damaged.zip")));
    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(out.file(QStringLiteral("damaged.zip"))).thenAnswer(Answer::Yes, "Are you sure");
    restore.FindBackupFileClick();
    restore.RestoreDataClick();
    EXPECT_FALSE(restore.Restored());
    EXPECT_GE(prompts.count(Kind::Warning), 1);
    // The final message tells the user the files were left as they were.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("left as they were")));
    EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), database);
}

TEST_F(BackupRestoreTest, RestoredFilesReplaceTheLiveOnesWhateverTheLetterCase)
{
    // A backup whose items were named with other letter cases than the files of the data folder.
    qel::test::TempFolder folder;
    ASSERT_TRUE(QFile::copy(set.dictionaryPath(), folder.file("qel2009.add")));
    // One preferences record's worth of 'r' bytes, so the restored settings can be told apart from
    // the live ones.
    const QByteArray restoredSettings(TPreferences::RecordSize, 'r');
    ASSERT_TRUE(qel::test::writeFile(folder.file("qelpreferences.zrv"), restoredSettings));
    ASSERT_TRUE(qel::test::writeFile(folder.file("DATES.agr"), "12/25/2009\r\n"));
    const QString archive = out.file(QStringLiteral("cases.zip"));
    ASSERT_TRUE(qel::zip::ZipArchive::addFiles(archive, folder.path(), {"*"}).ok());

    RestoreRequest request;
    request.archivePath = archive;
    request.dataFolder = set.dataPath();
    request.picturesFolder = pictures.path();
    request.data = true;
    request.settings = true;
    const RestoreOutcome outcome = RestoreBackupArchive(request);
    ASSERT_TRUE(outcome.restored);
    EXPECT_EQ(qel::test::readFile(set.dataPath() + "QELPreferences.ZRV"), restoredSettings);
    EXPECT_EQ(qel::test::readFile(set.dataPath() + "Dates.AGR"), QByteArray("12/25/2009\r\n"));
    const QStringList files = QDir(set.dataPath()).entryList(QDir::Files);
    // The live names are kept; no lower-case copy is left beside them.
    for (const char* stray : {"qel2009.add", "qelpreferences.zrv", "DATES.agr"})
        EXPECT_FALSE(files.contains(QString::fromLatin1(stray))) << stray;
}

TEST_F(BackupRestoreTest, AFileThatCannotBePutInPlacePutsBackTheOnesBeforeIt)
{
    const QString archive = backUpData(out.path());
    damageSet();
    const QByteArray database = qel::test::readFile(set.dictionaryPath());
    const QByteArray settings = qel::test::readFile(set.dataPath() + "QELPreferences.ZRV");
    // A folder where the restore must put "Grid.ini": the database is in place before that fails.
    ASSERT_TRUE(QFile::remove(set.dataPath() + "Grid.ini"));
    // A folder where Grid.ini must go makes putting that file in place fail after the database has
    // already been replaced.
    ASSERT_TRUE(QDir(set.dataPath()).mkdir("Grid.ini"));

    TRestoreDataForm restore;
    prompts.thenChooseOpenFile(archive).thenAnswer(Answer::Yes, "Are you sure");
    restore.FindBackupFileClick();
    restore.RestoreDataClick();
    EXPECT_FALSE(restore.Restored());
    // The database and settings already put in place are put back to their bytes from before the
    // restore.
    EXPECT_EQ(qel::test::readFile(set.dictionaryPath()), database);
    EXPECT_EQ(qel::test::readFile(set.dataPath() + "QELPreferences.ZRV"), settings);
    // The message names the file that failed and says the data were left as they were.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Grid.ini")));
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("left as they were")));
    EXPECT_TRUE(QDir(set.dataPath()).entryList({"restore-*"}, QDir::AllEntries).isEmpty());
}

TEST_F(BackupRestoreTest, VerifyWindowListsTheItemsSortedByName)
{
    const QString archive = backUpData(out.path());
    TVerifyForm verify;
    // LoadArchive is expected to succeed on the archive just written.
    ASSERT_TRUE(verify.LoadArchive(archive));
    EXPECT_EQ(verify.windowTitle(), QStringLiteral("Verify Data Backup"));
    EXPECT_EQ(verify.FileNameLabel->text(), QStringLiteral("Backup file : ") + archive);
    QStringList shown;
    for (int i = 0; i < verify.ItemList->count(); ++i)
        shown << verify.ItemList->item(i)->text();
    // The window lists the items in the same sorted order entryNames gives.
    EXPECT_EQ(shown, (QStringList{"Dates.AGR", "Grid.ini", "QEL2009.ADD", "QELPreferences.ZRV"}));
}

// The TEST_P cases above read their backend from GetParam(); this line supplies those parameter
// values.
QEL_ON_EVERY_BACKEND(BackupRestoreRowsTest);

} // namespace
