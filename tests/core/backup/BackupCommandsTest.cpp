/*
 * Runs the backup and restore commands against a real data set on each backend. The tests drive
 * the commands' modal windows through callbacks and answer their prompts from a scripted queue.
 * Each test seeds a small congregation, opens it through TDM with the BackupInfo tallies at known
 * values, then checks the archive, the dates and tallies recorded, and whether other connections
 * may open the set meanwhile. A local SQLite set is held and closed only while its files are
 * copied, while a PostgreSQL set is read from one snapshot beside other sessions. A second fixture
 * keeps a read-only connection holding the family table, standing for another workstation.
 */
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/backup/BackupNames.h"
#include "core/backup/DatabaseFileCheck.h"
#include "core/backup/SetSoleUse.h"
#include "core/backup/TBackupDataForm.h"
#include "core/backup/TBackupInfoForm.h"
#include "core/backup/TRestoreDataForm.h"
#include "core/data/TDM.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/zip/ZipArchive.h"

#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/SetArchives.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSysInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

using qel::test::whenModalShows;

// A fixture run once per backend parameter; each test starts from a freshly seeded set made
// current for the program and opened through a new TDM.
class BackupCommandsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        // Local preferences are defaulted into the temporary system folder, so the tests that
        // store backup paths write and later reload them there.
        Program().SystemDir = system.path();
        set.makeCurrent();
        Program().GlobalLocalPreferences.SetDefaultLocalPreferences(Program().SystemDir);
        set.open(db);
        dm = std::make_unique<TDM>(db);
        dm->OpenMainDataFiles();
        // Known tallies (7 records, 4 sessions, deposit printed) and no backup dates. A successful
        // backup then shows as the tallies at 0 and a date set, a failed one as these values kept.
        db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Current Record Talley\" = ?, \"Current Session Talley\" = ?, "
                               "\"Deposit Record Printed\" = ?, \"Last External Backup Date\" = NULL, "
                               "\"Last Internal Backup Date\" = NULL"),
                {7, 4, 1});
    }
    void TearDown() override
    {
        // The data module goes before the connection it was built on is closed.
        dm.reset();
        db.close();
    }

    // Reads one column of the BackupInfo row; the field name goes inside a quoted identifier
    // because the column names contain blanks.
    QVariant backupInfo(const char* field) const
    {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"BackupInfo\"").arg(QLatin1String(field)));
    }

    // A folder no archive can be written into: its parent is a regular file.
    QString unwritableFolder()
    {
        // The file is created empty, so asking for a folder beneath it fails with the system's
        // not-a-directory error, which the failure tests expect in their messages.
        QFile plain(out.file(QStringLiteral("plain")));
        plain.open(QIODevice::WriteOnly);
        return out.file(QStringLiteral("plain/backups"));
    }

    // The data set is built from the backend parameter as the fixture is constructed, before SetUp
    // checks that it is valid.
    qel::test::DataSetFixture set{GetParam()};
    qel::test::TempFolder system;
    qel::test::TempFolder out;
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
    // Supplies the queued answers and file choices to the commands' prompts, and keeps the
    // warnings shown so the tests can count and read them.
    ScriptedPrompts prompts;
};

TEST_P(BackupCommandsTest, UserDirectedBackupRecordsItsDateOnlyWhenTheArchiveWasMade)
{
    // Taken once before the runs, so the recorded date is compared with that day's text.
    const QString today = qel::test::todayText();
    struct Case {
        const char* name;
        QString folder;
        bool made;
    } cases[] = {
        {"writable folder", out.path(), true},
        {"folder under a regular file", unwritableFolder(), false},
    };
    for (const Case& c : cases) {
        Program().GlobalLocalPreferences.setManualBackupPath(c.folder);
        prompts.thenChooseSaveFile(QDir(c.folder).filePath(QStringLiteral("set.zip")));
        // Only a made archive leads to the verify question; answering no ends the command without
        // reading the archive back.
        if (c.made)
            prompts.thenAnswer(Answer::No, "verify");
        // The command shows the backup window modally. This callback acts as the user once the
        // window is up: it clicks Backup, then checks from inside that the set is free again.
        whenModalShows([this](QWidget* window) {
            auto* form = qobject_cast<TBackupDataForm*>(window);
            ASSERT_NE(form, nullptr);
            // The window alone holds nothing; a local set is closed only while its files are copied,
            // a server set is read from a snapshot beside its use.
            EXPECT_TRUE(dm->tbFamilyInfo->isOpen());
            int closed = 0;
            // Counts closes of the family table during the click. A SQLite set must close its
            // tables to copy its files, while a server set must not.
            const QMetaObject::Connection counting =
                QObject::connect(dm->tbFamilyInfo, &qel::db::Dataset::afterClose, [&closed] { ++closed; });
            form->BackupClick();
            QObject::disconnect(counting);
            EXPECT_EQ(closed > 0, GetParam() == qel::test::Backend::SQLite);
            EXPECT_TRUE(db.isOpen());
            // Done, with the window still up: another workstation starts on the set.
            qel::db::Connection otherWorkstation;
            set.open(otherWorkstation);
            qel::db::Table family(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
            EXPECT_NO_THROW(family.open()) << "the set is let go once the archive is written";
        });
        // Returns whether the archive was made; the main tables are open again afterwards either
        // way.
        EXPECT_EQ(BackupDataCommand(*dm, nullptr), c.made) << c.name;
        EXPECT_TRUE(db.isOpen()) << c.name;
        EXPECT_TRUE(dm->tbFamilyInfo->isOpen()) << "main tables reopened: " << c.name;
        if (c.made) {
            // A made archive records today as the last external backup and zeroes the record,
            // session and deposit-printed tallies.
            EXPECT_EQ(backupInfo("Last External Backup Date").toString(), today);
            EXPECT_EQ(backupInfo("Current Record Talley").toInt(), 0);
            EXPECT_EQ(backupInfo("Current Session Talley").toInt(), 0);
            EXPECT_EQ(backupInfo("Deposit Record Printed").toInt(), 0);
            EXPECT_TRUE(QFile::exists(out.file(QStringLiteral("set.zip"))));
        } else {
            // Puts back the missing date and the tally of 7 that the successful run cleared, so
            // the checks after the loop see the starting values.
            db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Last External Backup Date\" = NULL, "
                                   "\"Current Record Talley\" = ?"),
                    {7});
        }
    }
    // The failed run: no date, tallies kept, and the user was told why, in the system's words.
    EXPECT_TRUE(backupInfo("Last External Backup Date").isNull());
    EXPECT_EQ(backupInfo("Current Record Talley").toInt(), 7);
    // Only the failed run warns. The text opens with the program's own words, then gives the
    // system's error for the path.
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    const QString told = prompts.shown(Kind::Warning).front().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The backup could not be made"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("plain/backups/set.zip: Not a directory."))) << qPrintable(told);
}

// Another workstation has the set open, as the lookup program beside the main program has it.
class AnotherWorkstationTest : public BackupCommandsTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(BackupCommandsTest);
        // Its sessions are named by its program, as a server lists them.
        const QString program = QCoreApplication::applicationName();
        // The application name changes only while the other connection opens, so that session
        // carries the lookup program's name while this process keeps its own in the lists the
        // refusals show.
        QCoreApplication::setApplicationName(QStringLiteral("QELLookup2009"));
        set.open(otherWorkstation, qel::db::OpenMode::ReadOnly);
        QCoreApplication::setApplicationName(program);
        // Keeping the family table open on that connection is what holds the set for the tests
        // below; resetting it lets go.
        held = std::make_unique<qel::db::Table>(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
        held->open();
    }
    void TearDown() override
    {
        // The held table goes before its connection closes, and both go before the base fixture
        // closes the program's own connection.
        held.reset();
        otherWorkstation.close();
        BackupCommandsTest::TearDown();
    }

    qel::db::Connection otherWorkstation;
    std::unique_ptr<qel::db::Table> held;
};

TEST_P(AnotherWorkstationTest, ALocalSetIsNotBackedUpAndNeitherKindIsRestored)
{
    // While the table is held elsewhere, the probe finds that this program does not have the set
    // to itself.
    EXPECT_FALSE(ExclusiveAccessProbe(*dm));
    // Each refusal names who is connected, as the server or the set's session files tell.
    const QString lookup = QStringLiteral("QELLookup2009 on %1").arg(QSysInfo::machineHostName());
    // Only the prefix is checked, so the program's own entry must be absent from the list whatever
    // host the test runs on.
    const QString thisProgram = QStringLiteral("%1 on").arg(QCoreApplication::applicationName());
    // Only a local set is refused for backup; a server set is backed up beside the other session,
    // as the next test shows.
    if (GetParam() == qel::test::Backend::SQLite) {
        QString shown;
        QString backupRefusal;
        whenModalShows([&](QWidget* window) {
            // The backup shows its failure window instead of the backup window; the window's name
            // and its label text are captured.
            shown = window->objectName();
            if (const auto* text = window->findChild<QLabel*>(QStringLiteral("TextLabel")))
                backupRefusal = text->text();
        });
        EXPECT_FALSE(BackupDataCommand(*dm, nullptr));
        EXPECT_EQ(shown, QStringLiteral("BackupFailForm"));
        EXPECT_TRUE(backupRefusal.contains(QStringLiteral("Connected now:\n    ") + lookup)) << qPrintable(backupRefusal);
        EXPECT_FALSE(backupRefusal.contains(thisProgram)) << qPrintable(backupRefusal);
        EXPECT_TRUE(backupInfo("Last External Backup Date").isNull());
    }
    QString refusal;
    whenModalShows([&](QWidget* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("RestoreFailForm"));
        if (const auto* text = window->findChild<QLabel*>(QStringLiteral("TextLabel")))
            refusal = text->text();
    });
    // Restore is refused on both backends while another session holds the set.
    RestoreDataCommand(*dm, nullptr, {});
    EXPECT_TRUE(refusal.contains(QStringLiteral("another user on your network"))) << qPrintable(refusal);
    // A server names the session by its login, then what the session calls itself, quoted.
    const QString named = GetParam() == qel::test::Backend::SQLite
                              ? lookup
                              : dm->QELDatabase().scalar(QStringLiteral("SELECT session_user")).toString()
                                    + QStringLiteral(" (its session says \"QELLookup2009 on ");
    EXPECT_TRUE(refusal.contains(QStringLiteral("Connected now:\n    ") + named)) << qPrintable(refusal);
    EXPECT_FALSE(refusal.contains(thisProgram)) << "this program is not the other user: " << qPrintable(refusal);
    // The refusal leaves this program's own tables open.
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());

    // Releasing the other workstation's table is enough for the probe to find sole use again.
    held.reset();
    EXPECT_TRUE(ExclusiveAccessProbe(*dm));
}

TEST_P(AnotherWorkstationTest, AServerSetIsBackedUpBesideTheOtherProgramsFromOneSnapshot)
{
    if (GetParam() != qel::test::Backend::PostgreSQL)
        GTEST_SKIP() << "a local set is copied as files, with the set closed";
    Program().GlobalLocalPreferences.setManualBackupPath(out.path());
    prompts.thenChooseSaveFile(out.file(QStringLiteral("office.zip")));
    // Declining the verify question ends the command once the archive is written.
    prompts.thenAnswer(Answer::No, "verify");
    whenModalShows([this](QWidget* window) {
        auto* form = qobject_cast<TBackupDataForm*>(window);
        ASSERT_NE(form, nullptr);
        // Nothing is closed on a server set, even with the window up.
        EXPECT_TRUE(dm->tbFamilyInfo->isOpen()) << "nothing is closed";
        form->BackupClick();
    });
    EXPECT_TRUE(BackupDataCommand(*dm, nullptr));
    EXPECT_EQ(prompts.count(Kind::Warning), 0) << qPrintable(prompts.lastText());
    EXPECT_EQ(backupInfo("Last External Backup Date").toString(), qel::test::todayText());

    // The archive holds the set's rows in the local format.
    qel::test::TempFolder unpacked;
    // The archive is unpacked and its database opened as SQLite whatever the backend. It must hold
    // as many families as were seeded.
    ASSERT_TRUE(qel::zip::ZipArchive::extract(out.file(QStringLiteral("office.zip")), unpacked.path()).ok());
    qel::db::Connection copy;
    copy.openSqlite(unpacked.file(QStringLiteral("QEL2009.ADD")), qel::db::OpenMode::ReadOnly);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt(),
              qel::test::DataSetFixture::SeededFamilies);

    // The automatic backup at closing runs beside them too.
    Program().GlobalLocalPreferences.setAutoBackupPath(out.file(QStringLiteral("auto")));
    // With no previous date given the backup runs, and it must succeed with the other session
    // still holding the set.
    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, QDate::currentDate(), MakeAutomaticBackupSteps(*dm, nullptr)),
              AutomaticBackupOutcome::Made);
}

QEL_ON_EVERY_BACKEND(AnotherWorkstationTest);

// The restore holds the set only while it runs: the others may open it again as soon as it is done,
// with the window still up. Its question says first that the logins become the backup's.
TEST_P(BackupCommandsTest, TheRestoreHoldsTheSetOnlyWhileItRunsAndSaysWhoseLoginsComeBack)
{
    const QString archive = out.file(QStringLiteral("office.zip"));
    // The archive is made from the full seeded set before family 3 is deleted, so a family count
    // back at the seeded number shows the restore replaced the data.
    ASSERT_NO_FATAL_FAILURE(qel::test::backUpCurrentSet(archive));
    db.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Family ID Num\" = 3"));
    db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 3"));

    // Opens the family table from a fresh connection of its own and reports whether a lock error
    // refused it.
    const auto otherOpens = [&] {
        qel::db::Connection otherWorkstation;
        set.open(otherWorkstation);
        qel::db::Table family(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
        try {
            family.open();
        } catch (const qel::db::LockError&) {
            return false;
        }
        return true;
    };
    bool openedBefore = false;
    bool openedAfter = false;
    whenModalShows([&](QWidget* window) {
        auto* form = qobject_cast<TRestoreDataForm*>(window);
        ASSERT_NE(form, nullptr);
        // Tried with the restore window up, but before any archive is chosen.
        openedBefore = otherOpens();
        prompts.thenChooseOpenFile(archive);
        form->FindBackupFileClick();
        // The answer is queued with the words the confirmation is expected to open with.
        prompts.thenAnswer(Answer::Yes, "The user names and passwords become those of the backup");
        form->RestoreDataClick();
        EXPECT_TRUE(form->Restored());
        // Tried with the window still open, after the restore reports it is done.
        openedAfter = otherOpens();
    });
    RestoreDataCommand(*dm, nullptr, {});
    EXPECT_TRUE(openedBefore) << "the window alone holds nothing";
    EXPECT_TRUE(openedAfter) << "the restore is done: the others may start again";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt(),
              qel::test::DataSetFixture::SeededFamilies);
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());
}

TEST_P(BackupCommandsTest, NoOtherWorkstationOpensTheSetFromTheCheckToTheReconnect)
{
    qel::db::Connection otherWorkstation;
    bool refused = false;
    // The work opens the set from another connection while sole use is held. The work's argument,
    // a function that lets the set go, is not called here.
    const SoleUseResult result = RunWithSoleUse(*dm, {.work = [&](const auto&) {
        set.open(otherWorkstation);
        qel::db::Table family(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
        try {
            family.open();
        } catch (const qel::db::LockError&) {
            refused = true;
        }
    }});
    EXPECT_EQ(result, SoleUseResult::Ran);
    EXPECT_TRUE(refused) << "the set is held while the work runs";
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());

    // Afterwards the set is open to others again.
    qel::db::Table family(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
    // The same connection that was refused can open the table once RunWithSoleUse has returned.
    EXPECT_NO_THROW(family.open());
    family.close();

    // Work that lets go before it ends (a backup whose files are copied) lets the others in then.
    bool openedAfterLettingGo = false;
    // Calling letGo inside the work releases the set at once, so the other connection opens the
    // table before the work ends.
    EXPECT_EQ(RunWithSoleUse(*dm, {.work =
                                       [&](const std::function<void()>& letGo) {
                                           letGo();
                                           family.open();
                                           openedAfterLettingGo = family.isOpen();
                                           family.close();
                                       }}),
              SoleUseResult::Ran);
    EXPECT_TRUE(openedAfterLettingGo);
}

TEST_P(BackupCommandsTest, WorkThatTakesSoleUseItselfAndReconnectsElsewhere)
{
    // The configuration update: sole use only checked, so the work may take it on the set in use;
    // the connection then stays closed for the caller, who connects the set chosen meanwhile.
    bool probed = false;
    bool reconnectedToday = false;
    // With keepSoleUse false, sole use is only checked and not held, so the work can reopen the
    // set and probe it and find nobody holding it.
    const SoleUseResult result = RunWithSoleUse(
        *dm, {.work =
                  [&](const auto&) {
                      set.open(db);
                      probed = ExclusiveAccessProbe(*dm);
                  },
              .afterReconnect = [&] { reconnectedToday = true; },
              .reconnectTo = [&] {
                  // Closing the connection and answering Elsewhere leaves the reconnect to the
                  // caller: afterReconnect is not called, and the connection and tables stay
                  // closed.
                  db.close();
                  return ReconnectTo::Elsewhere;
              },
              .keepSoleUse = false});
    EXPECT_EQ(result, SoleUseResult::Elsewhere);
    EXPECT_TRUE(probed) << "nobody, ourselves included, holds the set during the work";
    EXPECT_FALSE(reconnectedToday);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(dm->tbFamilyInfo->isOpen());
}

TEST_P(BackupCommandsTest, AutomaticBackupWritesTheDatedArchiveAndRecordsTheDateOnlyWhenMade)
{
    const QDate today = QDate::currentDate();
    Program().GlobalLocalPreferences.setAutoBackupPath(out.file(QStringLiteral("auto")));
    // The folder step creates the auto folder when it is missing and returns its path.
    EXPECT_EQ(MakeAutomaticBackupSteps(*dm, nullptr).prepareFolder(), out.file(QStringLiteral("auto")));
    EXPECT_TRUE(QDir(out.file(QStringLiteral("auto"))).exists()) << "a missing folder is made";

    AutomaticBackupSteps failing = MakeAutomaticBackupSteps(*dm, nullptr);
    const QString bad = unwritableFolder();
    // Only the folder step is replaced, so the other real steps still run and the failure comes
    // from the system, not from the test.
    failing.prepareFolder = [bad] { return bad; };
    // A failed backup records no internal backup date.
    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, today, failing), AutomaticBackupOutcome::Failed);
    EXPECT_TRUE(backupInfo("Last Internal Backup Date").isNull());
    // The closing says so, and why.
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    const QString told = prompts.shown(Kind::Warning).front().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The automatic backup could not be made"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("Not a directory"))) << qPrintable(told);
    // The failure leaves the main tables open.
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());

    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, today, MakeAutomaticBackupSteps(*dm, nullptr)),
              AutomaticBackupOutcome::Made);
    // The internal backup date is stored as ISO text.
    EXPECT_EQ(backupInfo("Last Internal Backup Date").toString(), today.toString(Qt::ISODate));
    // The archive name comes from DataArchiveName with the same arguments, so the test looks for
    // the file the command wrote.
    const QString archive = QDir(out.file(QStringLiteral("auto")))
                                .filePath(DataArchiveName(BackupKind::Automatic, 0, Program().DataPath, today));
    EXPECT_TRUE(QFile::exists(archive)) << archive.toStdString();
    // A log file is written beside the set's data files.
    EXPECT_TRUE(QFile::exists(set.dataPath() + AutomaticBackupLogName));
    // The backup leaves the module code at the closing backup.
    EXPECT_EQ(Program().ActiveModule, amClosingBackup);
    EXPECT_TRUE(db.isOpen());
}

// Another desk writes a counter and a log row in one transaction, over and over, while the
// automatic backup runs at closing. The archive opens as a set and holds one state the set had:
// as many log rows as the counter says. A local set is held while its files are copied, and only
// then: a workstation that starts meanwhile is kept out until the copies are made. A server set
// is read from one snapshot beside the other desks, who are never kept out.
TEST_P(BackupCommandsTest, TheAutomaticBackupIsOneStateOfTheSetWhileAnotherDeskWrites)
{
    // The expected behaviour depends on the backend: a SQLite set is held during the copy, a
    // server set never is.
    const bool local = GetParam() == qel::test::Backend::SQLite;
    const QString counter = QStringLiteral("SELECT \"Current Session Talley\" FROM \"BackupInfo\"");
    const QString logged = QStringLiteral("SELECT COUNT(*) FROM \"HotList\" WHERE \"Name\" = ?");
    const QString logLine = QStringLiteral("Written meanwhile");
    // The counter starts at 0, so in the archive it must equal the number of log rows the desk
    // wrote.
    db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Current Session Talley\" = 0"));
    const QString stop = out.file(QStringLiteral("stop"));
    // The desk is a separate process, so its transactions run beside this one. The guard below
    // creates the stop file and waits up to ten seconds before killing it.
    QProcess desk;
    desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    desk.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("core_desk_writer")),
               {set.dictionaryPath(), set.serverConnection(), stop});
    ASSERT_TRUE(desk.waitForStarted());
    const auto stopDesk = qScopeGuard([&] {
        QFile(stop).open(QIODevice::WriteOnly);
        if (!desk.waitForFinished(10000))
            desk.kill();
    });
    // Waits for the desk's first line, so the backup starts only once writing is under way.
    while (!desk.canReadLine())
        ASSERT_TRUE(desk.waitForReadyRead(10000)) << "the other desk never wrote";
    ASSERT_EQ(desk.readLine().trimmed(), "writing");

    // Whenever the closing window shows a step, a workstation starts on the set.
    struct Start {
        QString step;
        bool opened;
    };
    QList<Start> starts;
    QTimer starting;
    // A zero-interval timer fires whenever the event loop runs, including inside the closing
    // window's modal loop, so a start is tried at each step shown.
    starting.setInterval(0);
    QObject::connect(&starting, &QTimer::timeout, [&] {
        QLabel* step = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("AutoBackupDataForm") && window->isVisible())
                step = window->findChild<QLabel*>(QStringLiteral("lblProgress"));
        // Nothing is tried until the closing window is visible with text in its progress label.
        if (!step || step->text().isEmpty())
            return;
        qel::db::Connection workstation;
        set.open(workstation);
        qel::db::Table family(workstation, *schema::findTable(QStringLiteral("FamilyRecords")));
        bool opened = true;
        try {
            family.open();
        } catch (const qel::db::LockError&) {
            opened = false;
        }
        // Each attempt keeps the step text at that moment and whether the lock let it in.
        starts.append({step->text(), opened});
    });
    starting.start();
    const QDate today = QDate::currentDate();
    Program().GlobalLocalPreferences.setAutoBackupPath(out.file(QStringLiteral("auto")));
    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, today, MakeAutomaticBackupSteps(*dm, nullptr)),
              AutomaticBackupOutcome::Made);
    starting.stop();
    EXPECT_EQ(prompts.count(Kind::Warning), 0) << qPrintable(prompts.lastText());
    // Running at the end means the desk did not stop while the backup ran.
    EXPECT_EQ(desk.state(), QProcess::Running) << "the other desk wrote on throughout";

    bool startedWhileCopying = false;
    bool startedWhileWriting = false;
    // Every start during a Copying step must be refused on SQLite and let in on a server. At least
    // one start during Writing must get in, which shows the set is released before the archive is
    // written.
    for (const Start& start : starts) {
        if (start.step.startsWith(QStringLiteral("Copying"))) {
            startedWhileCopying = true;
            EXPECT_EQ(start.opened, !local) << qPrintable(start.step);
        } else if (start.step.startsWith(QStringLiteral("Writing")) && start.opened) {
            startedWhileWriting = true;
        }
    }
    EXPECT_TRUE(startedWhileCopying);
    EXPECT_TRUE(startedWhileWriting) << "the set is let go once its files are copied";

    qel::test::TempFolder unpacked;
    const QString archive = QDir(out.file(QStringLiteral("auto")))
                                .filePath(DataArchiveName(BackupKind::Automatic, 0, Program().DataPath, today));
    ASSERT_TRUE(qel::zip::ZipArchive::extract(archive, unpacked.path()).ok());
    const QString copy = unpacked.file(QStringLiteral("QEL2009.ADD"));
    // The unpacked copy must pass the set check with no error and hold one consistent state: a
    // counter above zero and as many log rows as it says.
    EXPECT_EQ(CheckSetDatabase(copy), std::nullopt);
    qel::db::Connection restored;
    restored.openSqlite(copy, qel::db::OpenMode::ReadOnly);
    const int count = restored.scalar(counter).toInt();
    EXPECT_GT(count, 0);
    EXPECT_EQ(restored.scalar(logged, {logLine}).toInt(), count);
}

TEST_P(BackupCommandsTest, BackupInformationWindowEditsTheRemindersAndThePaths)
{
    Program().GlobalLocalPreferences.setAutoBackupPath(QStringLiteral("/old/auto/"));
    Program().GlobalLocalPreferences.setManualBackupPath(QStringLiteral("/old/manual/"));
    db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Last External Backup Date\" = ?"), {QStringLiteral("2009-03-07")});
    // The date was written on a different connection, so the table is refreshed before the form
    // reads it.
    dm->tbBackup->refresh();
    {
        // The form writes its values when it closes; the inner scope ends it before the stored
        // values are read back.
        TBackupInfoForm form(*dm->tbBackup);
        EXPECT_EQ(form.edAutoBackupPath->text(), QStringLiteral("/old/auto/"));
        EXPECT_EQ(form.lblCurrentRecords->text(), QStringLiteral("7"));
        EXPECT_EQ(form.lblCurrentSessions->text(), QStringLiteral("4"));
        // A date stored as ISO text is shown in the C locale's month/day/year form.
        EXPECT_EQ(form.lblLastExternal->text(), QStringLiteral("3/7/2009"));
        EXPECT_EQ(form.cbDayOfWeek->count(), 8);
        form.seRecordsAdded->setValue(25);
        form.seSessions->setValue(5);
        // Index 1 is stored as 1, so the list's index is the value written.
        form.cbDayOfWeek->setCurrentIndex(1); // Sunday
        form.cbAfterDeposit->setChecked(true);
        prompts.thenChooseFolder(out.path());
        // Browsing fills the manual path with the folder chosen.
        form.BrowseManualClick();
        EXPECT_EQ(form.edManualBackupPath->text(), out.path());
        form.edAutoBackupPath->setText(QStringLiteral("/new/auto/"));
        // Closing saves both the BackupInfo fields and the local preferences file.
        form.FormClose();
    }
    EXPECT_EQ(backupInfo("Records Added").toInt(), 25);
    EXPECT_EQ(backupInfo("Sessions").toInt(), 5);
    EXPECT_EQ(backupInfo("Day of the Week").toInt(), 1);
    EXPECT_EQ(backupInfo("After Deposit Record Printed").toInt(), 1);
    EXPECT_TRUE(dm->tbBackup->isOpen()) << "an open table stays open";

    // A fresh object is loaded from the system folder on disk, so this checks what was saved, not
    // the program's copy in memory.
    TLocalPreferences stored;
    ASSERT_TRUE(stored.LoadLocalPreferences(Program().SystemDir));
    EXPECT_EQ(stored.ManualBackupPath(), out.path());
    EXPECT_EQ(stored.AutoBackupPath(), QStringLiteral("/new/auto/"));
}

// A folder typed with a blank after it was kept so: the backups went to a folder of that name.
TEST_P(BackupCommandsTest, ATypedBackupFolderIsKeptWithoutTheBlanksAroundIt)
{
    Program().GlobalLocalPreferences.setAutoBackupPath(QStringLiteral("/old/auto/"));
    Program().GlobalLocalPreferences.setManualBackupPath(QStringLiteral("/old/manual/"));
    {
        TBackupInfoForm form(*dm->tbBackup);
        // Blanks before and after are trimmed when the form closes; blanks and accented letters
        // inside the path are kept.
        form.edAutoBackupPath->setText(QStringLiteral(" /Sauvegardes église/ "));
        form.edManualBackupPath->setText(QStringLiteral("/old/manual/  "));
        form.FormClose();
    }
    TLocalPreferences stored;
    ASSERT_TRUE(stored.LoadLocalPreferences(Program().SystemDir));
    EXPECT_EQ(stored.AutoBackupPath(), QStringLiteral("/Sauvegardes église/"));
    EXPECT_EQ(stored.ManualBackupPath(), QStringLiteral("/old/manual/"));
}

TEST_P(BackupCommandsTest, ABackupFolderLongerThanTheRecordKeepsIsRefusedNotCut)
{
    Program().GlobalLocalPreferences.setAutoBackupPath(QStringLiteral("/old/auto/"));
    Program().GlobalLocalPreferences.setManualBackupPath(QStringLiteral("/old/manual/"));
    // One slash plus the full width makes a path one character longer than the record's field.
    const QString deep = QStringLiteral("/") + QString(TLocalPreferences::AutoBackupPathWidth, QLatin1Char('b'));
    TBackupInfoForm form(*dm->tbBackup);
    prompts.thenChooseFolder(deep);
    form.BrowseAutoClick();
    prompts.thenChooseFolder(deep);
    form.BrowseManualClick();
    // Each browse warns once and leaves both its edit box and the program's preference unchanged.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 2);
    EXPECT_EQ(form.edAutoBackupPath->text(), QStringLiteral("/old/auto/"));
    EXPECT_EQ(form.edManualBackupPath->text(), QStringLiteral("/old/manual/"));
    EXPECT_EQ(Program().GlobalLocalPreferences.AutoBackupPath(), QStringLiteral("/old/auto/"));
    EXPECT_EQ(Program().GlobalLocalPreferences.ManualBackupPath(), QStringLiteral("/old/manual/"));
}


QEL_ON_EVERY_BACKEND(BackupCommandsTest);

} // namespace
