#include "core/login/UserLoginChangeover.h"

#include "core/data/SetDatabase.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupServerRights.h"
#include "core/users/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/Transaction.h"

namespace qel::core {

std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin)
{
    const std::optional<qel::db::ServerAddress>& server = owner.openedOn().server;
    if (!server || server->userLogins)
        return std::nullopt;
    qel::db::ServerAddress set = SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(dictionaryPath));
    if (set.userLogins)
        return std::nullopt; // another workstation changed it over meanwhile
    // A superuser is never made the keeper of roles: the programs warn of it at each login instead.
    if (!owner.scalar(QStringLiteral("SELECT rolcreaterole AND NOT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool())
        return std::nullopt;

    DataSetUsers users(owner);
    const qel::db::ServerRoles roles(owner);
    QStringList withoutPassword;
    {
        qel::db::Transaction work(owner);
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
        work.commit();
    }
    set.userLogins = true;
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionaryPath), set);

    QString said = QStringLiteral("From now on each user of this data-file set logs in to the database server \"%1\" "
                                  "with a login of their own, and the server keeps the rights of each user group. "
                                  "The workstations no longer need the password of the login \"%2\"; only an "
                                  "administrator's workstation uses it.")
                       .arg(set.host, set.user);
    if (!withoutPassword.isEmpty())
        said += QStringLiteral("\r\rThese users have no password on the server yet and cannot log in until an "
                               "administrator gives them one (User administration, \"Change password\"); each is then "
                               "asked to choose their own at their next login:\r")
              + withoutPassword.join(QStringLiteral("\r"));
    return said;
}

} // namespace qel::core
