// Connecting the main window to a set: the login, the group's rights and menus, the main tables
// opened and the session counted.

#include "TQELMainForm.h"

#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetPreparation.h"
#include "core/data/TDM.h"
#include "core/login/LoginAttempts.h"
#include "core/login/SuperuserLoginWarning.h"
#include "core/login/TableLockWarning.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/UserLoginChangeover.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/setmaint/TDataWarningForm.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRights.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/PasswordHash.h"
#include "core/users/ServerLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

namespace {

const QString HeldElsewhereQuestion =
    QStringLiteral("\r\rThe data opens as soon as that workstation's work on it (a backup or a restore, for "
                   "instance) is done; nothing is wrong with it.\rTry again now? (No closes QEL.)");

} // namespace

TQELMainForm::ConnectResult TQELMainForm::SetDataPath()
{
    if (Program().DataPath.isEmpty())
        return ConnectResult::NoDataSet;
    Program().LoggedIn = false;
    Program().SuperUser = false;
    Program().AdminUser = false;
    Program().ContribRights = false;
    ownServerLogin_ = false;

    if (const std::optional<QString> missing =
            SetDatabase::MissingReason(Program().DictionaryPath, Program().CurrentServerConnection)) {
        qel::ui::prompts().error(Caption, *missing + QStringLiteral("\r\rThe QEL program will be ended."));
        return ConnectResult::EndProgram;
    }
    closeDataSet();
    // The login reads the users' dictionary, which no group's rights but the administrators' reach.
    database_->setAccessPolicy(nullptr);
    userName_.clear();
    // Whoever is asked for a password sees which set it opens.
    showSetInStatusBar();
    // A restore a crash cut short is finished (or undone) before anyone opens the set.
    RecoverInterruptedBackupWork();
    std::optional<QString> givenPassword; // one an administrator gave, which the user replaces first
    try {
        // A set whose users have server logins of their own: the server checks the login before
        // anything of the set is opened, and always asks for one.
        const std::optional<qel::db::ServerAddress> userLogins =
            SetDatabase::UserLoginServer(Program().DictionaryPath, Program().CurrentServerConnection);
        std::optional<AcceptedLogin> login;
        const auto showInvalid = [this] {
            if (loginForm_)
                loginForm_->ShowInvalidLogin();
        };
        if (userLogins) {
            Program().LoginRequired = true;
            login = AskForServerLogin(*userLogins, loginPrompt_, showInvalid, Caption);
            if (!login)
                return ConnectResult::EndProgram; // cancelled, or refused and said so
        } else {
            SeeIfLoginIsRequired();
        }
        SetDatabase::OpenCurrent(*database_);
        if (const std::optional<QString> refusal = PrepareDataSetForUse(*database_, true)) {
            closeDataSet();
            qel::ui::prompts().error(Caption, *refusal);
            return ConnectResult::EndProgram;
        }
        DataSetUsers users(*database_);
        if (!userLogins && Program().LoginRequired) {
            // Cancel ends the program without a message.
            login = AskForLogin([&users](const QString& name, const QString& password) { return users.verifyLogin(name, password); },
                                loginPrompt_, showInvalid, Caption);
            if (!login) {
                closeDataSet();
                return ConnectResult::EndProgram;
            }
        }
        std::optional<QString> group;
        loggedInWithDefaultPassword_ = false;
        if (login) {
            group = login->group;
            userName_ = login->userName;
            loggedInWithDefaultPassword_ = !defaultAdminPassword_.isEmpty()
                                        && NormalizePassword(login->password) == NormalizePassword(defaultAdminPassword_);
            if (userLogins && users.passwordChoiceDue(login->userName))
                givenPassword = login->password;
            if (loginForm_)
                loginForm_->ShowLoginRequired();
            Program().LoggedIn = true;
            Program().UserGroup = *group;
        } else {
            Program().UserGroup.clear(); // the group of an earlier login does not follow into a set without one
        }
        ownServerLogin_ = userLogins && group && WorksThroughOwnLogin(*group);
        // The server keeps the rights of a set with user logins whatever its properties say.
        InstallGroupRights(*database_, group, userLogins || users.verifyAccessRights());
        WarnOfSuperuserLogin(*database_, Caption);
        if (login && !userLogins && MayChangeEverything(RightsOfGroup(*group)))
            changeOverToUserLogins(*login);
    } catch (const qel::db::Error& e) {
        closeDataSet();
        qel::ui::showError(Caption, e);
        return ConnectResult::EndProgram;
    }

    rights_ = DeriveMenuRights(Program().LoggedIn, Program().UserGroup,
                               ownServerLogin_ ? SessionLogin::UsersOwn : SessionLogin::SetsOwn);
    Program().AdminUser = rights_.AdminUser;
    Program().SuperUser = rights_.SuperUser;
    Program().ContribRights = rights_.ContribRights;
    ApplyMenuRights(*menu_, rights_);
    if (rights_.AdminUser)
        WarnOfOpenTableLocks(*database_, Caption);
    // The set is open: the status bar names it before any window of the login comes up.
    RefreshStatusBar();
    if (loggedInWithDefaultPassword_)
        askForOwnPassword([this](TPasswordUpdateForm& form) { form.ReplaceDefaultPassword(defaultAdminPassword_); });
    else if (givenPassword)
        askForOwnPassword([&givenPassword](TPasswordUpdateForm& form) { form.ReplaceGivenPassword(*givenPassword); });
    return ConnectResult::Connected;
}

void TQELMainForm::changeOverToUserLogins(const AcceptedLogin& admin)
{
    try {
        if (const std::optional<QString> said = ChangeOverToUserLogins(*database_, Program().DictionaryPath, admin))
            qel::ui::prompts().information(Caption, *said);
    } catch (const qel::db::Error& e) {
        // The set goes on as it was: every user with the set's one login.
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TQELMainForm::askForOwnPassword(const std::function<void(TPasswordUpdateForm&)>& replacing)
{
    // Before anything else of the session: the default password is known to everyone who has the
    // program, and one an administrator gave to the administrator too.
    LaunchSteps<TPasswordUpdateForm> steps;
    steps.before = replacing;
    LaunchModal(std::make_unique<TPasswordUpdateForm>(Program().DictionaryPath, userName_, this), steps);
}

void TQELMainForm::SeeIfLoginIsRequired()
{
    qel::db::Connection dictionary;
    SetDatabase::OpenCurrent(dictionary);
    Program().LoginRequired = DataSetUsers(dictionary).loginRequired();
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
        if (held && qel::ui::prompts().confirm(Caption, *held + HeldElsewhereQuestion, qel::ui::Buttons::YesNo,
                                               qel::ui::MessageKind::Warning)
                        != qel::ui::Answer::Yes)
            return false;
    }
    if (Program().DataErrorFlag) {
        // The warning offers a backup and an index rebuild before the program ends.
        LaunchModal(std::make_unique<TDataWarningForm>(*Program().DM, this));
        return false;
    }
    // The counts follow each family or person posted or deleted while a window is still open.
    for (qel::db::Table* counted : {Program().DM->tbFamilyInfo, Program().DM->tbIndivInfo})
        for (const auto event : {&qel::db::Dataset::afterPost, &qel::db::Dataset::afterDelete})
            connect(counted, event, this, &TQELMainForm::GetNameCount, Qt::UniqueConnection);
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
