#include "core/login/DataSetLogin.h"

#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetPreparation.h"
#include "core/login/HeldSetQuestion.h"
#include "core/login/ServerChangeAcceptance.h"
#include "core/login/SuperuserLoginWarning.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/UserLoginChangeover.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRights.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/PasswordHash.h"
#include "core/users/ServerLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QScopedValueRollback>

namespace qel::core {

namespace {

// A restricted group on a server set whose users all share its one login: the server could not
// keep the group's rights.
QString onlyAdministratorsMessage(const QString& group)
{
    return QStringLiteral("This data-file set is kept on a database server, and its users do not yet log in to the "
                          "server with logins of their own. Until they do, the server cannot keep the rights of "
                          "the group \"%1\", so only administrators may log in.\r\rAn administrator's next login "
                          "changes the set over. The administrator then gives you a password in User "
                          "administration, and you log in with it.")
        .arg(group);
}

} // namespace

DataSetLogin::DataSetLogin(qel::db::Connection& connection, qel::db::OpenMode mode, QString caption)
    : connection_(connection), mode_(mode), caption_(std::move(caption))
{
}

void DataSetLogin::SetLoginPrompt(LoginPrompt prompt, std::function<void()> showInvalid)
{
    prompt_ = std::move(prompt);
    showInvalid_ = std::move(showInvalid);
}

void DataSetLogin::SeeIfLoginIsRequired()
{
    qel::db::Connection dictionary;
    SetDatabase::OpenCurrent(dictionary, qel::db::OpenMode::ReadOnly);
    Program().LoginRequired = DataSetUsers(dictionary).loginRequired();
}

void DataSetLogin::Disconnect()
{
    connection_.close();
}

DataSetLogin::Result DataSetLogin::LogIn()
{
    if (asking_)
        return Result::Busy;
    if (Program().DataPath.isEmpty())
        return Result::NoDataSet;
    Program().LoggedIn = false;
    Program().SuperUser = false;
    Program().AdminUser = false;
    Program().ContribRights = false;
    Program().UserGroup.clear(); // the group of an earlier login does not follow into a set without one
    userName_.clear();
    rights_ = MenuRights{};
    ownServerLogin_ = false;
    replacesDefaultPassword_ = false;
    if (const std::optional<QString> missing =
            SetDatabase::MissingReason(Program().DictionaryPath, Program().CurrentServerConnection)) {
        qel::ui::prompts().error(caption_, *missing + QStringLiteral("\r\rThe QEL program will be ended."));
        return Result::EndProgram;
    }
    connection_.close();
    // The login reads the users' dictionary, which no group's rights but the administrators' reach.
    connection_.setAccessPolicy(nullptr);
    connection_.setWriterCheck(std::nullopt);
    if (beforeOpening_)
        beforeOpening_();
    try {
        for (;;) {
            try {
                return login();
            } catch (const SetDatabase::ServerChangedError& change) {
                // Nothing was sent to the server the file names.
                connection_.close();
                const QScopedValueRollback<bool> asking(asking_, true);
                if (!AcceptChangedServer(change, prompt_, showInvalid_, caption_))
                    return Result::EndProgram;
            }
        }
    } catch (const qel::db::LockError& held) {
        // A wait for another session is no failure of the login: asked again as the user likes.
        connection_.close();
        qel::db::logError(held);
        return TryHeldSetAgain(caption_, held.userMessage()) ? LogIn() : Result::EndProgram;
    } catch (const qel::db::Error& e) {
        connection_.close();
        qel::ui::showError(caption_, e);
        return Result::EndProgram;
    }
}

DataSetLogin::Result DataSetLogin::login()
{
    // A set whose users have server logins of their own: the server checks the login before
    // anything of the set is opened, and always asks for one.
    const std::optional<qel::db::ServerAddress> userLogins =
        SetDatabase::UserLoginServer(Program().DictionaryPath, Program().CurrentServerConnection);
    std::optional<AcceptedLogin> accepted;
    if (userLogins) {
        Program().LoginRequired = true;
        {
            // Nothing but the login typed goes to the server until the server accepts it.
            const QScopedValueRollback<bool> asking(asking_, true);
            accepted = AskForServerLogin(*userLogins, prompt_, showInvalid_, caption_);
        }
        if (!accepted)
            return Result::EndProgram; // cancelled, or refused and said so
        // A password an administrator gave opens nothing of the set: the user chooses their own
        // first, or the session ends here.
        if (!chooseGivenPassword(*accepted))
            return Result::EndProgram;
    } else {
        SeeIfLoginIsRequired();
    }
    SetDatabase::OpenCurrent(connection_, mode_);
    if (const std::optional<QString> refusal = PrepareDataSetForUse(connection_, mode_ == qel::db::OpenMode::ReadWrite)) {
        connection_.close();
        qel::ui::prompts().error(caption_, *refusal);
        return Result::EndProgram;
    }
    DataSetUsers users(connection_);
    if (!userLogins && Program().LoginRequired) {
        std::optional<QString> finished;
        {
            const QScopedValueRollback<bool> asking(asking_, true);
            bool looked = false;
            accepted = AskForLogin([&users](const QString& name, const QString& password) { return users.verifyLogin(name, password); },
                                prompt_, showInvalid_, caption_, [&] {
                                    // A refusal may come from a change-over whose server file never said
                                    // so: looked at once, on the owner login the set is open on.
                                    if (!looked)
                                        finished = FinishChangeover(connection_, Program().DictionaryPath);
                                    looked = true;
                                    return finished.has_value();
                                });
        }
        if (finished) {
            connection_.close();
            qel::ui::prompts().information(caption_, *finished);
            return login();
        }
        if (!accepted) {
            connection_.close();
            return Result::EndProgram; // Cancel ends the program without a message
        }
    }
    std::optional<QString> group;
    if (accepted) {
        group = accepted->group;
        const bool mayChangeEverything = MayChangeEverything(RightsOfGroup(*group));
        if (!userLogins && connection_.openedOn().server && !mayChangeEverything) {
            connection_.close();
            qel::ui::prompts().warning(caption_, onlyAdministratorsMessage(*group));
            return Result::EndProgram;
        }
        userName_ = accepted->userName;
        replacesDefaultPassword_ = !defaultAdminPassword_.isEmpty()
            && NormalizePassword(accepted->password) == NormalizePassword(defaultAdminPassword_);
        Program().LoggedIn = true;
        Program().UserGroup = *group;
    }
    ownServerLogin_ = userLogins && group && WorksThroughOwnLogin(*group);
    // The server keeps the rights of a set with user logins whatever its properties say.
    InstallGroupRights(connection_, group, userLogins || users.verifyAccessRights());
    // A local set has no server to end the session of a user removed or moved at another desk: each
    // write asks the users' dictionary first.
    if (group && !connection_.openedOn().server && mode_ == qel::db::OpenMode::ReadWrite)
        connection_.setWriterCheck(users.writerCheck(userName_, *group));
    WarnOfSuperuserLogin(connection_, caption_);
    if (accepted && !userLogins && connection_.openedOn().server && mode_ == qel::db::OpenMode::ReadWrite)
        changeOver(*accepted);

    rights_ = DeriveMenuRights(Program().LoggedIn, Program().UserGroup,
                               ownServerLogin_ ? SessionLogin::UsersOwn : SessionLogin::SetsOwn);
    Program().AdminUser = rights_.AdminUser;
    Program().SuperUser = rights_.SuperUser;
    Program().ContribRights = rights_.ContribRights;
    return Result::Connected;
}

void DataSetLogin::changeOver(const AcceptedLogin& admin)
{
    try {
        if (const std::optional<QString> said = ChangeOverToUserLogins(connection_, Program().DictionaryPath, admin))
            qel::ui::prompts().information(caption_, *said);
    } catch (const qel::db::Error& e) {
        // The set goes on as it was: every user with the set's one login.
        qel::ui::showError(caption_, e, qel::ui::MessageKind::Warning);
    }
}

bool DataSetLogin::chooseGivenPassword(const AcceptedLogin& login)
{
    {
        qel::db::Connection look;
        SetDatabase::OpenCurrent(look, qel::db::OpenMode::ReadOnly);
        if (!DataSetUsers(look).passwordChoiceDue(login.userName))
            return true;
    }
    const QScopedValueRollback<bool> asking(asking_, true);
    // The administrator who gave the password knows it too. The session opens with the one chosen.
    TPasswordUpdateForm form(Program().DictionaryPath, login.userName);
    form.ReplaceGivenPassword(login.password);
    return qel::ui::showModal(form) == QDialog::Accepted;
}

void DataSetLogin::AskForOwnPassword(QWidget* owner) const
{
    if (!replacesDefaultPassword_)
        return;
    // Before anything else of the session: the default password is known to everyone who has the
    // program.
    TPasswordUpdateForm form(Program().DictionaryPath, userName_, owner);
    form.SetSession(connection_);
    form.ReplaceDefaultPassword(defaultAdminPassword_);
    qel::ui::showModal(form);
}

} // namespace qel::core
