// Connecting the main window to a set: the login, the group's rights and menus, the main tables
// opened and the session counted.

#include "TQELMainForm.h"

#include "core/ProgramState.h"
#include "core/backup/UnfinishedRestore.h"
#include "core/data/TDM.h"
#include "core/login/HeldSetQuestion.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TableLockWarning.h"
#include "core/mainwindow/AppliedMenuRights.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/setmaint/TDataWarningForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

TQELMainForm::ConnectResult TQELMainForm::SetDataPath()
{
    closeDataSet();
    switch (login_.LogIn()) {
    case DataSetLogin::Result::Connected: break;
    case DataSetLogin::Result::EndProgram: closeDataSet(); return ConnectResult::EndProgram;
    case DataSetLogin::Result::NoDataSet:
    case DataSetLogin::Result::Busy: return ConnectResult::NoDataSet;
    }
    if (loginForm_ && Program().LoggedIn)
        loginForm_->ShowLoginRequired();
    // A restore cut short is finished or undone before anyone works on the set.
    if (!SettleUnfinishedRestore(*Program().DM, login_.Rights().AdminUser, Caption)) {
        closeDataSet();
        return ConnectResult::EndProgram;
    }
    rights_ = login_.Rights();
    ApplyMenuRights(*menu_, rights_);
    if (rights_.AdminUser)
        WarnOfOpenTableLocks(*database_, Caption);
    // The set is open: the status bar names it before any window of the login comes up.
    RefreshStatusBar();
    login_.AskForOwnPassword(this);
    return ConnectResult::Connected;
}

void TQELMainForm::SetLoginPrompt(LoginPrompt prompt)
{
    login_.SetLoginPrompt(std::move(prompt), [this] {
        if (loginForm_)
            loginForm_->ShowInvalidLogin();
    });
}

std::optional<TQELMainForm::Credentials> TQELMainForm::QELDatabaseLogin()
{
    if (!loginForm_ || loginForm_->exec() != QDialog::Accepted)
        return std::nullopt;
    return Credentials{loginForm_->UserName(), loginForm_->Password()};
}

bool TQELMainForm::openDataSet()
{
    Program().DataErrorFlag = false;
    for (bool opened = false; !opened;) {
        try {
            Program().DM->SetBasicIndexes();
            Program().DM->CloseMainDataFiles();
            Program().DM->OpenMainDataFiles();
        } catch (const qel::db::Error& e) {
            Program().DataErrorFlag = true;
            qel::ui::showError(Caption, e);
            return false;
        }
        // Another workstation working on the data alone is no broken data: it is named, and the
        // start waits for it as long as the user likes.
        const std::optional<QString> held = Program().DM->HeldElsewhere();
        opened = !held;
        if (held && !TryHeldSetAgain(Caption, *held))
            return false;
    }
    // A refusal of the server is said as it is: nothing is wrong with the data.
    if (const std::optional<QString>& refused = Program().DM->Refused()) {
        qel::ui::prompts().error(Caption, *refused);
        return false;
    }
    if (Program().DataErrorFlag) {
        // The warning offers a backup and an index rebuild before the program ends.
        LaunchModal(std::make_unique<TDataWarningForm>(*Program().DM, this));
        return false;
    }
    // The counts follow each family or person added or removed while a window is still open.
    connect(Program().DM, &TDM::NameCountsMoved, this, &TQELMainForm::GetNameCount, Qt::UniqueConnection);
    return true;
}

void TQELMainForm::closeDataSet()
{
    if (Program().DM)
        for (qel::db::Table* table : Program().DM->AllTables())
            table->close();
    database_->close();
}

bool TQELMainForm::connectToDataPath()
{
    if (SetDataPath() == ConnectResult::EndProgram || !openDataSet()) {
        endProgram();
        return false;
    }
    showEventsWhenPresent();
    return true;
}

void TQELMainForm::countSession()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    const QString talley = QStringLiteral("Current Session Talley");
    try {
        if (backup.isEmpty())
            return;
        backup.first();
        backup.editStored();
        backup.setValue(talley, backup.value(talley).toInt() + 1);
        backup.post();
    } catch (const qel::db::RightsError&) {
        backup.cancel(); // a read-only group leaves the tally alone
    } catch (const qel::db::Error& e) {
        backup.cancel();
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

} // namespace qel::core
