// The File menu's items: opening, backing up, restoring, creating and including sets, the
// configuration, and logging out.

#include "TQELMainForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/backup/SetSoleUse.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/config/TOpenQELFileForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/schema/DataTemplate.h"
#include "core/setmaint/TConfigUpdateForm.h"
#include "core/setmaint/TCreateFileForm.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "core/setmaint/TViewConfigForm.h"
#include "core/settings/TPreferences.h"
#include "core/startup/TMissingDataFileForm.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

namespace qel::core {

void TQELMainForm::fOpenQELFileClick()
{
    TOpenQELFileForm form(ConfigurationTable(), [] { Program().DM->CloseMainDataFiles(); }, this);
    if (!form.Execute())
        return;
    menu_->SetAllowed(QStringLiteral("fLogOut"), true);
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return;
    }
    showEventsWhenPresent();
    RefreshStatusBar();
}

void TQELMainForm::fBackupDataClick()
{
    BackupDataCommand(*Program().DM, this);
}

void TQELMainForm::fRestoreDataClick()
{
    RestoreDataCommand(*Program().DM, this, [this] {
        // The plain reconnection failed: connect afresh, with the login where the set needs one.
        if (SetDataPath() == ConnectResult::EndProgram) {
            endProgram();
            return;
        }
        Program().DM->SetBasicIndexes();
    });
    RefreshStatusBar();
}

void TQELMainForm::fCreateNewFileClick()
{
    if (DataTemplatePath().isEmpty()) {
        LaunchModal(std::make_unique<TMissingDataFileForm>(this));
        return;
    }
    Program().DM->CloseMainDataFiles();
    database_->close();
    LaunchSteps<TCreateFileForm> steps;
    steps.before = [this](TCreateFileForm& form) {
        form.SetDefaultAdminPassword(defaultAdminPassword_);
        form.SetStatusPanels([this](const QString& file, const QString& count) { setStatusPanels(file, count); });
    };
    LaunchModal(std::make_unique<TCreateFileForm>(ConfigurationTable(), this), steps);
    // Cancelled, DataPath still names the set used before, which is connected again.
    Program().DictionaryPath = Program().DataPath.str() + QStringLiteral("QEL2009.ADD");
    if (!connectToDataPath())
        return;
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    RefreshStatusBar();
}

void TQELMainForm::fViewConfigClick()
{
    LaunchModal(std::make_unique<TViewConfigForm>(ConfigurationTable().Current(), UserName(), this));
}

void TQELMainForm::fIncludeOtherFileClick()
{
    const bool include = QFileInfo::exists(FileInFolder(Program().SystemDir, TConfigurationTable::FileName));
    bool added = false;
    LaunchSteps<TReconstructConfigForm> steps;
    steps.before = [this, include](TReconstructConfigForm& form) {
        form.SetTag(include ? TReconstructConfigForm::IncludeMode : TReconstructConfigForm::CreateMode);
        form.SetStatusPanels([this](const QString& file, const QString& count) { setStatusPanels(file, count); });
    };
    steps.after = [&added](TReconstructConfigForm& form) { added = form.Success(); };
    LaunchModal(std::make_unique<TReconstructConfigForm>(ConfigurationTable(), this), steps);
    if (!added)
        return;
    // The pictures and video folders stay those of the set used before; its settings records are
    // the included set's, or the next save would write the first set's over them.
    Program().DictionaryPath = Program().DataPath.str() + QStringLiteral("QEL2009.ADD");
    if (!connectToDataPath())
        return;
    warnIfNotSaved(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    if (!include)
        createNameLookups();
    RefreshStatusBar();
}

void TQELMainForm::fConfigUpdateClick()
{
    const QString title = QStringLiteral("Configuration Update");
    if (!Program().AdminUser && !Program().SuperUser) {
        qel::ui::prompts().information(title, QStringLiteral("The Configuration Update function is only\r"
                                                             "available to Administrative-level users."));
        RefreshStatusBar();
        return;
    }
    int tag = 0;
    bool setStillThere = false;
    const SoleUseResult result = RunWithSoleUse(
        *Program().DM,
        {.doing = QStringLiteral("updating the configuration"),
         .work =
             [&](const std::function<void()>&) {
                 LaunchSteps<TConfigUpdateForm> steps;
                 steps.after = [&](TConfigUpdateForm& form) {
                     tag = form.Tag();
                     setStillThere = form.ReturnFlag();
                 };
                 LaunchModal(std::make_unique<TConfigUpdateForm>(ConfigurationTable(), *Program().DM, this), steps);
             },
         .afterReconnect =
             [&] {
                 qel::ui::prompts().information(title, QStringLiteral("You will be returned to the data file you were\r"
                                                                      "working with before updating the configuration."));
             },
         .reconnectTo =
             [&] {
                 database_->close(); // the window may have pointed the connection at another set
                 return tag != 1 && setStillThere ? ReconnectTo::SetInUse : ReconnectTo::Elsewhere;
             },
         // The window empties sets, the one in use among them, taking their sole use on its own.
         .keepSoleUse = false});
    switch (result) {
    case SoleUseResult::InUse:
        qel::ui::prompts().information(title, QStringLiteral("The Configuration Update function is not available\r"
                                                             "now because another user is currently connected\r"
                                                             "to QEL. Only one user can be connected to QEL\r"
                                                             "to update the configuration."));
        break;
    case SoleUseResult::Ran:
        break;
    case SoleUseResult::Elsewhere:
        if (tag == 1) {
            // Saved changes end the program at once, without the closing checks.
            closeChecked_ = true;
            endProgram();
            return;
        }
        ConfigurationTable().First();
        LoadCurrentConfiguration();
        [[fallthrough]];
    case SoleUseResult::NotReconnected:
        // The set in use could not be opened again: connect afresh, as at the start.
        if (!connectToDataPath())
            return;
        Program().DM->OpenMainDataFiles();
        break;
    }
    RefreshStatusBar();
}

void TQELMainForm::fLogOutClick()
{
    closeDataSet();
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return;
    }
    RefreshStatusBar();
}

} // namespace qel::core
