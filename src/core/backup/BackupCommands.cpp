#include "BackupCommands.h"

#include "BackupArchiveReader.h"
#include "BackupArchiveWriter.h"
#include "BackupInfoRecord.h"
#include "BackupLog.h"
#include "BackupNames.h"
#include "SetSoleUse.h"
#include "TAutoBackupDataForm.h"
#include "TBackupDataForm.h"
#include "TBackupFailForm.h"
#include "TRestoreDataForm.h"
#include "TRestoreFailForm.h"

#include "core/FileInFolder.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/settings/TLocalPreferences.h"
#include "core/shutdown/AutomaticBackupFolder.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qel::core {

namespace {

// A server set is backed up from one snapshot of its tables, beside the other programs: nothing
// is closed and no sole use is needed. A local set's files are copied with the set closed.
bool ReadsServerSnapshot()
{
    return SetDatabase::IsNetwork(Program().CurrentServerConnection);
}

void warnSettings(const SettingsResult& saved)
{
    if (!saved.message.isEmpty())
        qel::ui::prompts().warning(QStringLiteral("QEL"), saved.message);
}

} // namespace

bool BackupDataCommand(TDM& dm, QWidget* owner)
{
    if (Program().GlobalLocalPreferences.ManualBackupPath().isEmpty()) {
        Program().GlobalLocalPreferences.setManualBackupPath(AddTrailingBackslash(QDir::homePath()));
        warnSettings(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
    }
    TBackupDataForm form(owner);
    form.SetInitialFolder(Program().GlobalLocalPreferences.ManualBackupPath());
    const auto recordBackup = [&] {
        if (!form.BackupMade())
            return;
        try {
            RecordUserDirectedBackup(*dm.tbBackup, QDate::currentDate());
        } catch (const qel::db::Error& e) {
            qel::ui::showError(QStringLiteral("Backup QEL Data"), e, qel::ui::MessageKind::Warning);
        }
    };
    if (ReadsServerSnapshot()) {
        form.exec();
        recordBackup();
        return form.BackupMade();
    }
    const auto refuse = [&dm](QWidget* over) {
        TBackupFailForm refusal(OtherUsersOfSet(dm), over);
        refusal.exec();
    };
    if (!NoOneElseConnected(dm)) {
        refuse(owner);
        return false;
    }
    // The set is held only while the archive is written: the other workstations may start again
    // as soon as it is done, whenever the window is closed.
    form.SetSoleUseRunner([&](const std::function<void()>& backup) {
        const SoleUseResult result =
            RunWithSoleUse(dm, {.doing = QStringLiteral("making a backup"), .work = backup, .afterReconnect = recordBackup});
        if (result == SoleUseResult::InUse) {
            refuse(&form);
            return false;
        }
        return true;
    });
    form.exec();
    return form.BackupMade();
}

void RestoreDataCommand(TDM& dm, QWidget* owner, const std::function<void()>& connectWithLogin)
{
    const auto refuse = [&] {
        TRestoreFailForm refusal(OtherUsersOfSet(dm), owner);
        refusal.exec();
    };
    if (!NoOneElseConnected(dm)) {
        refuse();
        return;
    }
    // The set is held only while the restore itself runs: the other workstations may start again as
    // soon as it is done, whenever the window is closed.
    TRestoreDataForm form(owner);
    form.SetSoleUseRunner([&](const std::function<void()>& restore) {
        const SoleUseResult result = RunWithSoleUse(dm, {.doing = QStringLiteral("restoring a backup"), .work = restore});
        if (result == SoleUseResult::InUse) {
            refuse();
            return false;
        }
        if (result == SoleUseResult::NotReconnected) {
            if (connectWithLogin)
                connectWithLogin();
            dm.OpenMainDataFiles();
        }
        return true;
    });
    form.exec();
}

void RecoverInterruptedBackupWork()
{
    QStringList done = RecoverInterruptedBackups();
    for (const QString& folder : {Program().DataPath.str(), Program().SystemDir.str(), Program().PicturesFolder.str()})
        if (!folder.isEmpty())
            done += RecoverInterruptedRestores(folder);
    if (done.isEmpty() || Program().DataPath.str().isEmpty())
        return;
    const BackupLog log(FileInFolder(Program().DataPath, RestoreLogName));
    for (const QString& line : done)
        log.line(line);
}

AutomaticBackupSteps MakeAutomaticBackupSteps(TDM& dm, QWidget* owner)
{
    AutomaticBackupSteps steps;
    steps.prepareFolder = [] {
        const AutomaticBackupFolder prepared = PrepareAutomaticBackupFolder(Program().GlobalLocalPreferences, Program().SystemDir);
        warnSettings(prepared.saved);
        return prepared.folder;
    };
    steps.closeMainDataFiles = [&dm] { dm.CloseMainDataFiles(); };
    steps.exclusiveAccessProbe = [&dm] { return ReadsServerSnapshot() || ExclusiveAccessProbe(dm); };
    steps.runBackup = [&dm, owner](const QString& folder) {
        Program().ActiveModule = amClosingBackup;
        TAutoBackupDataForm form(owner);
        form.SetTargetFolder(folder);
        std::optional<DisconnectedSet> closed;
        if (!ReadsServerSnapshot())
            closed.emplace(dm);
        form.show();
        return form.DoTheBackup();
    };
    steps.recordInternalBackupDate = [&dm] { RecordAutomaticBackup(*dm.tbBackup, QDate::currentDate()); };
    steps.openMainDataFiles = [&dm] { dm.OpenMainDataFiles(); };
    return steps;
}

} // namespace qel::core
