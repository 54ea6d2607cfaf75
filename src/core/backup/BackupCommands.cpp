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
#include "core/data/TDM.h"
#include "core/settings/TLocalPreferences.h"
#include "core/shutdown/AutomaticBackupFolder.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace qel::core {

namespace {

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
        warnSettings(Program().GlobalLocalPreferences.SaveLocalPreferences());
    }
    TBackupDataForm form(owner);
    form.SetInitialFolder(Program().GlobalLocalPreferences.ManualBackupPath());
    const SoleUseResult result = RunWithSoleUse(
        dm, {.work = [&] { form.exec(); },
             .afterReconnect = [&] {
                 if (!form.BackupMade())
                     return;
                 try {
                     RecordUserDirectedBackup(*dm.tbBackup, QDate::currentDate());
                 } catch (const qel::db::Error& e) {
                     qel::ui::showError(QStringLiteral("Backup QEL Data"), e, qel::ui::MessageKind::Warning);
                 }
             }});
    if (result == SoleUseResult::InUse) {
        TBackupFailForm refusal(owner);
        refusal.exec();
    }
    return result != SoleUseResult::InUse && form.BackupMade();
}

void RestoreDataCommand(TDM& dm, QWidget* owner, const std::function<void()>& connectWithLogin)
{
    const SoleUseResult result = RunWithSoleUse(dm, {.work = [&] {
                                                         TRestoreDataForm form(owner);
                                                         form.exec();
                                                     }});
    if (result == SoleUseResult::InUse) {
        TRestoreFailForm refusal(owner);
        refusal.exec();
    } else if (result == SoleUseResult::NotReconnected) {
        if (connectWithLogin)
            connectWithLogin();
        dm.OpenMainDataFiles();
    }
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
        const AutomaticBackupFolder prepared = PrepareAutomaticBackupFolder(Program().GlobalLocalPreferences);
        warnSettings(prepared.saved);
        return prepared.folder;
    };
    steps.closeMainDataFiles = [&dm] { dm.CloseMainDataFiles(); };
    steps.exclusiveAccessProbe = [&dm] { return ExclusiveAccessProbe(dm); };
    steps.runBackup = [&dm, owner](const QString& folder) {
        Program().ActiveModule = amClosingBackup;
        TAutoBackupDataForm form(owner);
        form.SetTargetFolder(folder);
        DisconnectedSet closed(dm);
        form.show();
        const bool made = form.DoTheBackup();
        closed.Reconnect();
        return made;
    };
    steps.recordInternalBackupDate = [&dm] { RecordAutomaticBackup(*dm.tbBackup, QDate::currentDate()); };
    steps.openMainDataFiles = [&dm] { dm.OpenMainDataFiles(); };
    return steps;
}

} // namespace qel::core
