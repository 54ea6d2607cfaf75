#include "core/login/UserLoginChangeover.h"

#include "core/data/SetDatabase.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupServerRights.h"
#include "core/users/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/Transaction.h"

#include <QtDebug>

namespace qel::core {

namespace {

const QString AdministratorsGroup = QStringLiteral("Administrative");

QString changedElsewhere()
{
    return QStringLiteral("This data-file set was changed over at another workstation a moment ago: from now on "
                          "each user logs in to the database server with a login of their own.\r\rA user who has "
                          "no password on the server yet (you too, unless the administrator there gave you one) "
                          "is given one by an administrator in User administration (\"Change password\").");
}

bool mayMakeLogins(const qel::db::Connection& owner)
{
    return owner.scalar(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = current_user")).toBool();
}

bool isSuperuser(const qel::db::Connection& owner)
{
    return owner.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool();
}

} // namespace

std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin)
{
    const std::optional<qel::db::ServerAddress>& server = owner.openedOn().server;
    if (!server || server->userLogins)
        return std::nullopt;
    const QString serverFile = SetDatabase::ServerFilePath(dictionaryPath);
    if (SetDatabase::ReadServerFile(serverFile).userLogins)
        return changedElsewhere();
    // A superuser is never made the keeper of roles: the programs warn of it at each login instead.
    if (isSuperuser(owner))
        return std::nullopt;
    if (!mayMakeLogins(owner))
        return QStringLiteral("The server login \"%1\" of this data-file set may not make logins (CREATEROLE), so "
                              "the set cannot change over to logins of each user's own, whose rights the server "
                              "itself keeps. Until it does, only administrators may log in.\r\rHave the server's "
                              "administrator allow it, as the README's \"Putting a set on a server\" shows; the "
                              "next administrator's login then changes the set over.")
            .arg(server->user);

    DataSetUsers users(owner);
    const qel::db::ServerRoles roles(owner);
    QStringList withoutPassword;
    qel::db::Transaction work(owner);
    // One change-over at a time: a second administrator waits here and then finds the first one's
    // server file (written before its commit).
    owner.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(qel::db::Dialect::quote(schema::UsersTable)));
    const qel::db::ServerAddress before = SetDatabase::ReadServerFile(serverFile);
    if (before.userLogins)
        return changedElsewhere();
    SetUpGroupRoles(owner);
    for (const QString& user : users.users()) {
        const QString group = users.groupOfUser(user).value_or(QString());
        const bool isAdmin = user.compare(admin.userName, Qt::CaseInsensitive) == 0;
        if (roles.userExists(user)) {
            roles.moveUser(user, group, ServerTimeLimit(group));
            if (isAdmin)
                roles.setPassword(user, NormalizePassword(admin.password), qel::db::PasswordFrom::User);
        } else if (isAdmin) {
            roles.addUser(user, NormalizePassword(admin.password), group, ServerTimeLimit(group),
                          qel::db::PasswordFrom::User);
        } else {
            roles.addUserWithoutPassword(user, group, ServerTimeLimit(group));
        }
        if (!isAdmin)
            withoutPassword << user;
    }
    owner.exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                   .arg(qel::db::Dialect::quote(schema::UsersTable), qel::db::Dialect::quote("Password Hash")),
               {QString()});
    // The file names the server the roles were made on.
    qel::db::ServerAddress changed = *server;
    changed.password.clear();
    changed.userLogins = true;
    try {
        SetDatabase::WriteServerFile(serverFile, changed);
    } catch (const qel::db::Error& e) {
        throw qel::db::ValidationError(QStringLiteral("The data-file set could not change over to logins of each "
                                                      "user's own: %1\r\rNothing was changed: every user logs in "
                                                      "as before.")
                                           .arg(e.userMessage()));
    }
    try {
        work.commit();
    } catch (const qel::db::Error&) {
        // The server made nothing: the file says so again.
        try {
            SetDatabase::WriteServerFile(serverFile, before);
        } catch (const qel::db::Error& e) {
            qWarning().noquote() << "putting the server file back after a failed change-over failed:" << e.userMessage();
        }
        throw;
    }

    QString said = QStringLiteral("From now on each user of this data-file set logs in to the database server \"%1\" "
                                  "with a login of their own, and the server keeps the rights of each user group. "
                                  "The workstations no longer need the password of the login \"%2\"; only an "
                                  "administrator's workstation uses it.")
                       .arg(changed.host, changed.user);
    if (!withoutPassword.isEmpty())
        said += QStringLiteral("\r\rThese users have no password on the server yet and cannot log in until an "
                               "administrator gives them one (User administration, \"Change password\"); each is then "
                               "asked to choose their own at their next login:\r")
              + withoutPassword.join(QStringLiteral("\r"));
    return said;
}

std::optional<QString> UndoUnfinishedChangeover(const QString& dictionaryPath, const qel::db::ServerAddress& set)
{
    qel::db::ServerAddress ownerLogin = set;
    ownerLogin.password.clear();
    qel::db::Connection owner;
    try {
        owner.openServer(ownerLogin, qel::db::OpenMode::ReadOnly);
        const QString administrators = qel::db::ServerRoles::groupRoleName(set.database, AdministratorsGroup);
        if (owner.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {administrators}).toInt() > 0)
            return std::nullopt;
    } catch (const qel::db::Error&) {
        return std::nullopt; // no way in but a user's own login: nothing to look at
    }
    qel::db::ServerAddress putBack = set;
    putBack.userLogins = false;
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionaryPath), putBack);
    return QStringLiteral("The change-over of this data-file set to logins of each user's own did not finish (the "
                          "program that began it was stopped), so the server made no login. The set goes on as "
                          "before: log in again. The next administrator's login changes it over.");
}

} // namespace qel::core
