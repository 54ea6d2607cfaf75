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

#include <memory>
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
    // The set is held only while its files are copied: the other workstations may start again
    // as soon as the copies are made, while the archive is written from them.
    form.SetSoleUseRunner([&](const SoleUseWork& backup) {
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
        const SoleUseResult result = RunWithSoleUse(
            dm, {.doing = QStringLiteral("restoring a backup"), .work = [&](const std::function<void()>&) { restore(); }});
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
    // A local set is held from the check that no one else is in it until its files are copied:
    // a workstation that starts meanwhile is told who holds the set and why, and waits.
    auto hold = std::make_shared<std::optional<SoleUseHold>>();
    steps.closeMainDataFiles = [&dm] { dm.CloseMainDataFiles(); };
    steps.takeSoleUse = [&dm, hold] {
        if (ReadsServerSnapshot())
            return true;
        *hold = HoldSoleUse(dm, QStringLiteral("making the automatic backup"));
        return hold->has_value();
    };
    steps.runBackup = [&dm, owner, hold](const QString& folder) {
        Program().ActiveModule = amClosingBackup;
        TAutoBackupDataForm form(owner);
        form.SetTargetFolder(folder);
        form.SetFilesCopied([hold] { hold->reset(); });
        std::optional<DisconnectedSet> closed;
        if (!ReadsServerSnapshot())
            closed.emplace(dm);
        form.show();
        const bool made = form.DoTheBackup();
        hold->reset();
        if (!made)
            qel::ui::prompts().warning(form.windowTitle(), QStringLiteral("The automatic backup could not be made:\r\r")
                                                               + form.FailureText()
                                                               + QStringLiteral("\r\rIt is tried again when QEL next closes."));
        return made;
    };
    steps.recordInternalBackupDate = [&dm] { RecordAutomaticBackup(*dm.tbBackup, QDate::currentDate()); };
    steps.openMainDataFiles = [&dm, hold] {
        hold->reset(); // our own tables open shared
        dm.OpenMainDataFiles();
    };
    return steps;
}

} // namespace qel::core
