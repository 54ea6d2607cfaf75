#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/backup/BackupNames.h"
#include "core/backup/SetSoleUse.h"
#include "core/backup/TBackupDataForm.h"
#include "core/backup/TBackupInfoForm.h"
#include "core/data/TDM.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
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

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

using qel::test::whenModalShows;

class BackupCommandsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        ASSERT_TRUE(set.seedSmallCongregation()) << set.error().toStdString();
        Program().SystemDir = system.path();
        set.makeCurrent();
        Program().GlobalLocalPreferences.SetDefaultLocalPreferences();
        set.open(db);
        dm = std::make_unique<TDM>(db);
        dm->OpenMainDataFiles();
        db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Current Record Talley\" = ?, \"Current Session Talley\" = ?, "
                               "\"Deposit Record Printed\" = ?, \"Last External Backup Date\" = NULL, "
                               "\"Last Internal Backup Date\" = NULL"),
                {7, 4, 1});
    }
    void TearDown() override
    {
        dm.reset();
        db.close();
    }

    QVariant backupInfo(const char* field) const
    {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"BackupInfo\"").arg(QLatin1String(field)));
    }

    // A folder no archive can be written into: its parent is a regular file.
    QString unwritableFolder()
    {
        QFile plain(out.file(QStringLiteral("plain")));
        plain.open(QIODevice::WriteOnly);
        return out.file(QStringLiteral("plain/backups"));
    }

    qel::test::DataSetFixture set{GetParam()};
    qel::test::TempFolder system;
    qel::test::TempFolder out;
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
    ScriptedPrompts prompts;
};

TEST_P(BackupCommandsTest, UserDirectedBackupRecordsItsDateOnlyWhenTheArchiveWasMade)
{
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
        if (c.made)
            prompts.thenAnswer(Answer::No, "verify");
        whenModalShows([this](QWidget* window) {
            auto* form = qobject_cast<TBackupDataForm*>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(db.isOpen()) << "the set is disconnected while the window works";
            form->BackupClick();
        });
        EXPECT_EQ(BackupDataCommand(*dm, nullptr), c.made) << c.name;
        EXPECT_TRUE(db.isOpen()) << c.name;
        EXPECT_TRUE(dm->tbFamilyInfo->isOpen()) << "main tables reopened: " << c.name;
        if (c.made) {
            EXPECT_EQ(backupInfo("Last External Backup Date").toString(), today);
            EXPECT_EQ(backupInfo("Current Record Talley").toInt(), 0);
            EXPECT_EQ(backupInfo("Current Session Talley").toInt(), 0);
            EXPECT_EQ(backupInfo("Deposit Record Printed").toInt(), 0);
            EXPECT_TRUE(QFile::exists(out.file(QStringLiteral("set.zip"))));
        } else {
            db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Last External Backup Date\" = NULL, "
                                   "\"Current Record Talley\" = ?"),
                    {7});
        }
    }
    // The failed run: no date, tallies kept, and the user was told.
    EXPECT_TRUE(backupInfo("Last External Backup Date").isNull());
    EXPECT_EQ(backupInfo("Current Record Talley").toInt(), 7);
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_TRUE(prompts.shown(Kind::Warning).front().text.startsWith(QStringLiteral("The backup could not be made")));
}

TEST_P(BackupCommandsTest, AnotherUserOnTheSetGetsTheRefusalAndNothingRuns)
{
    qel::db::Connection otherWorkstation;
    set.open(otherWorkstation);
    qel::db::Table held(otherWorkstation, *schema::findTable(QStringLiteral("FamilyRecords")));
    held.open();

    EXPECT_FALSE(ExclusiveAccessProbe(*dm));
    QString shown;
    whenModalShows([&](QWidget* window) { shown = window->objectName(); });
    EXPECT_FALSE(BackupDataCommand(*dm, nullptr));
    EXPECT_EQ(shown, QStringLiteral("BackupFailForm"));
    whenModalShows([&](QWidget* window) { shown = window->objectName(); });
    RestoreDataCommand(*dm, nullptr, {});
    EXPECT_EQ(shown, QStringLiteral("RestoreFailForm"));
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());
    EXPECT_TRUE(backupInfo("Last External Backup Date").isNull());

    held.close();
    EXPECT_TRUE(ExclusiveAccessProbe(*dm));
}

TEST_P(BackupCommandsTest, NoOtherWorkstationOpensTheSetFromTheCheckToTheReconnect)
{
    qel::db::Connection otherWorkstation;
    bool refused = false;
    const SoleUseResult result = RunWithSoleUse(*dm, {.work = [&] {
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
    EXPECT_NO_THROW(family.open());
}

TEST_P(BackupCommandsTest, WorkThatTakesSoleUseItselfAndReconnectsElsewhere)
{
    // The configuration update: sole use only checked, so the work may take it on the set in use;
    // the connection then stays closed for the caller, who connects the set chosen meanwhile.
    bool probed = false;
    bool reconnectedToday = false;
    const SoleUseResult result = RunWithSoleUse(
        *dm, {.work =
                  [&] {
                      set.open(db);
                      probed = ExclusiveAccessProbe(*dm);
                  },
              .afterReconnect = [&] { reconnectedToday = true; },
              .reconnectTo = [&] {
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
    EXPECT_EQ(MakeAutomaticBackupSteps(*dm, nullptr).prepareFolder(), out.file(QStringLiteral("auto")));
    EXPECT_TRUE(QDir(out.file(QStringLiteral("auto"))).exists()) << "a missing folder is made";

    AutomaticBackupSteps failing = MakeAutomaticBackupSteps(*dm, nullptr);
    const QString bad = unwritableFolder();
    failing.prepareFolder = [bad] { return bad; };
    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, today, failing), AutomaticBackupOutcome::Failed);
    EXPECT_TRUE(backupInfo("Last Internal Backup Date").isNull());
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());

    EXPECT_EQ(RunAutomaticBackupIfDue(std::nullopt, today, MakeAutomaticBackupSteps(*dm, nullptr)),
              AutomaticBackupOutcome::Made);
    EXPECT_EQ(backupInfo("Last Internal Backup Date").toString(), today.toString(Qt::ISODate));
    const QString archive = QDir(out.file(QStringLiteral("auto")))
                                .filePath(DataArchiveName(BackupKind::Automatic, 0, Program().DataPath, today));
    EXPECT_TRUE(QFile::exists(archive)) << archive.toStdString();
    EXPECT_TRUE(QFile::exists(set.dataPath() + AutomaticBackupLogName));
    EXPECT_EQ(Program().ActiveModule, amClosingBackup);
    EXPECT_TRUE(db.isOpen());
}

TEST_P(BackupCommandsTest, BackupInformationWindowEditsTheRemindersAndThePaths)
{
    Program().GlobalLocalPreferences.setAutoBackupPath(QStringLiteral("/old/auto/"));
    Program().GlobalLocalPreferences.setManualBackupPath(QStringLiteral("/old/manual/"));
    db.exec(QStringLiteral("UPDATE \"BackupInfo\" SET \"Last External Backup Date\" = ?"), {QStringLiteral("2009-03-07")});
    dm->tbBackup->refresh();
    {
        TBackupInfoForm form(*dm->tbBackup);
        EXPECT_EQ(form.edAutoBackupPath->text(), QStringLiteral("/old/auto/"));
        EXPECT_EQ(form.lblCurrentRecords->text(), QStringLiteral("7"));
        EXPECT_EQ(form.lblCurrentSessions->text(), QStringLiteral("4"));
        EXPECT_EQ(form.lblLastExternal->text(), QStringLiteral("3/7/2009"));
        EXPECT_EQ(form.cbDayOfWeek->count(), 8);
        form.seRecordsAdded->setValue(25);
        form.seSessions->setValue(5);
        form.cbDayOfWeek->setCurrentIndex(1); // Sunday
        form.cbAfterDeposit->setChecked(true);
        prompts.thenChooseFolder(out.path());
        form.BrowseManualClick();
        EXPECT_EQ(form.edManualBackupPath->text(), out.path());
        form.edAutoBackupPath->setText(QStringLiteral("/new/auto/"));
        form.FormClose();
    }
    EXPECT_EQ(backupInfo("Records Added").toInt(), 25);
    EXPECT_EQ(backupInfo("Sessions").toInt(), 5);
    EXPECT_EQ(backupInfo("Day of the Week").toInt(), 1);
    EXPECT_EQ(backupInfo("After Deposit Record Printed").toInt(), 1);
    EXPECT_TRUE(dm->tbBackup->isOpen()) << "an open table stays open";

    TLocalPreferences stored;
    ASSERT_TRUE(stored.LoadLocalPreferences());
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
        form.edAutoBackupPath->setText(QStringLiteral(" /Sauvegardes église/ "));
        form.edManualBackupPath->setText(QStringLiteral("/old/manual/  "));
        form.FormClose();
    }
    TLocalPreferences stored;
    ASSERT_TRUE(stored.LoadLocalPreferences());
    EXPECT_EQ(stored.AutoBackupPath(), QStringLiteral("/Sauvegardes église/"));
    EXPECT_EQ(stored.ManualBackupPath(), QStringLiteral("/old/manual/"));
}

TEST_P(BackupCommandsTest, ABackupFolderLongerThanTheRecordKeepsIsRefusedNotCut)
{
    Program().GlobalLocalPreferences.setAutoBackupPath(QStringLiteral("/old/auto/"));
    Program().GlobalLocalPreferences.setManualBackupPath(QStringLiteral("/old/manual/"));
    const QString deep = QStringLiteral("/") + QString(TLocalPreferences::AutoBackupPathWidth, QLatin1Char('b'));
    TBackupInfoForm form(*dm->tbBackup);
    prompts.thenChooseFolder(deep);
    form.BrowseAutoClick();
    prompts.thenChooseFolder(deep);
    form.BrowseManualClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 2);
    EXPECT_EQ(form.edAutoBackupPath->text(), QStringLiteral("/old/auto/"));
    EXPECT_EQ(form.edManualBackupPath->text(), QStringLiteral("/old/manual/"));
    EXPECT_EQ(Program().GlobalLocalPreferences.AutoBackupPath(), QStringLiteral("/old/auto/"));
    EXPECT_EQ(Program().GlobalLocalPreferences.ManualBackupPath(), QStringLiteral("/old/manual/"));
}


QEL_ON_EVERY_BACKEND(BackupCommandsTest);

} // namespace
