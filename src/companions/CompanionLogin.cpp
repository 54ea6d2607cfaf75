/*
 * Runs the companion programs' connect-and-login sequence over a connection the caller owns.
 * SetDataPath first clears the previous user's state and checks that the dictionary can be found.
 * It then either asks for a server login, for sets whose users have server logins, or reads
 * whether the set wants a login. Next it opens the set in the program's mode, checks the set
 * through setRefusal and asks for the set's own login where one is required. asking_ is set only
 * while a prompt is open, so a second call then returns Busy. Failures return EndProgram, with a
 * message except when a login is cancelled.
 */
#include "companions/CompanionLogin.h"

#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetPreparation.h"
#include "core/login/LoginAttempts.h"
#include "core/login/SuperuserLoginWarning.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>
#include <QScopedValueRollback>

using namespace qel::core;

namespace qel::companions {

namespace {
}

CompanionLogin::CompanionLogin(qel::db::Connection& connection, qel::db::OpenMode mode)
    : connection_(connection), mode_(mode)
{
}

void CompanionLogin::SeeIfLoginIsRequired()
{
    // A local connection, separate from connection_, opened read-only only to read the set's login
    // flag.
    qel::db::Connection dictionary;
    SetDatabase::OpenCurrent(dictionary, qel::db::OpenMode::ReadOnly);
    Program().LoginRequired = DataSetUsers(dictionary).loginRequired();
}

void CompanionLogin::Disconnect()
{
    connection_.close();
}

std::optional<QString> CompanionLogin::setRefusal()
{
    return PrepareDataSetForUse(connection_, mode_ == qel::db::OpenMode::ReadWrite);
}

CompanionLogin::Result CompanionLogin::SetDataPath()
{
    // A call made while a prompt is open returns at once and touches no state.
    if (asking_)
        return Result::Busy;
    if (Program().DataPath.isEmpty())
        return Result::NoDataSet;
    // The previous login's state is reset before anything can fail, so an early return never
    // leaves an earlier user logged in.
    Program().LoggedIn = false;
    Program().SuperUser = false;
    Program().AdminUser = false;
    Program().UserGroup.clear();
    userName_.clear();
    rights_ = MenuRights{};
    if (const std::optional<QString> missing =
            SetDatabase::MissingReason(Program().DictionaryPath, Program().CurrentServerConnection)) {
        qel::ui::prompts().error(Caption, *missing + QStringLiteral("\r\rThe QEL program will be ended."));
        return Result::EndProgram;
    }
    connection_.close();
    // The login reads the users' dictionary, which no group's rights but the administrators' reach.
    connection_.setAccessPolicy(nullptr);
    try {
        // A set whose users have server logins of their own: the server checks the login before
        // anything of the set is opened, and always asks for one.
        const std::optional<qel::db::ServerAddress> userLogins =
            SetDatabase::UserLoginServer(Program().DictionaryPath, Program().CurrentServerConnection);
        std::optional<AcceptedLogin> login;
        if (userLogins) {
            Program().LoginRequired = true;
            {
                // The rollback puts asking_ back to false when the block ends, also when the
                // prompt throws.
                const QScopedValueRollback<bool> asking(asking_, true);
                login = AskForServerLogin(*userLogins, prompt_, showInvalid_, Caption);
            }
            if (!login)
                return Result::EndProgram;
        } else {
            SeeIfLoginIsRequired();
        }
        // Opened with mode_, after any server login has been accepted.
        SetDatabase::OpenCurrent(connection_, mode_);
        if (const std::optional<QString> refusal = setRefusal()) {
            // The connection is closed before the message, so a refused set is never left open.
            connection_.close();
            qel::ui::prompts().error(Caption, *refusal);
            return Result::EndProgram;
        }
        DataSetUsers users(connection_);
        // A set with user logins was already asked above, so only the other sets get the set's own
        // login here.
        if (!userLogins && Program().LoginRequired) {
            const QScopedValueRollback<bool> asking(asking_, true);
            login = AskForLogin([&users](const QString& name, const QString& password) { return users.verifyLogin(name, password); },
                                prompt_, showInvalid_, Caption);
            if (!login) {
                connection_.close();
                return Result::EndProgram; // Cancel ends the program without a message
            }
        }
        std::optional<QString> group;
        // Without a login, group stays empty and InstallGroupRights gets no group.
        if (login) {
            group = login->group;
            userName_ = login->userName;
            Program().LoggedIn = true;
            Program().UserGroup = *group;
        }
        // The server keeps the rights of a set with user logins whatever its properties say.
        InstallGroupRights(connection_, group, userLogins || users.verifyAccessRights());
        WarnOfSuperuserLogin(connection_, Caption);
    } catch (const qel::db::Error& e) {
        connection_.close();
        qel::ui::showError(Caption, e);
        return Result::EndProgram;
    }
    // Reached only on success. Without a login, LoggedIn is false and UserGroup is empty, and the
    // rights are derived from those.
    rights_ = DeriveMenuRights(Program().LoggedIn, Program().UserGroup);
    Program().AdminUser = rights_.AdminUser;
    Program().SuperUser = rights_.SuperUser;
    return Result::Connected;
}

} // namespace qel::companions
