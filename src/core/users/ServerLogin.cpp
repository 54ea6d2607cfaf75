/*
 * Checks a user's name and password by opening a server session under that user's own login, then
 * asks the server which of the program's group roles that session belongs to. UserLoginAddress
 * builds the login address from the set's address, and CheckServerLogin opens it. A validation
 * failure or a refusal recognised by refusedLogin gives no result, and every other server error is
 * rethrown to the caller.
 */
#include "ServerLogin.h"

#include "GroupRights.h"
#include "PasswordHash.h"
#include "UserGroups.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"

namespace qel::core {

namespace {

bool refusedLogin(const qel::db::Error& e)
{
    // A login retired when its user was gone from a restored set is refused as an unknown name.
    return e.driverMessage().contains(QStringLiteral("password authentication failed"))
        || e.driverMessage().contains(QStringLiteral("no password supplied"))
        || e.driverMessage().contains(QStringLiteral("is not permitted to log in"));
}

} // namespace

bool WorksThroughOwnLogin(const QString& group)
{
    // False for any group whose rights allow changing everything.
    return !MayChangeEverything(RightsOfGroup(group));
}

qel::db::ServerAddress UserLoginAddress(const qel::db::ServerAddress& set, const QString& userName,
                                        const QString& password)
{
    qel::db::ServerAddress address = set;
    // Only the user and password differ from `set`; the server, database and every other field
    // keep the values copied on the line above.
    address.user = qel::db::ServerRoles::userRoleName(set.database, userName);
    address.password = NormalizePassword(password);
    return address;
}

std::optional<QString> CheckServerLogin(const qel::db::ServerAddress& set, const QString& userName,
                                        const QString& password)
{
    qel::db::Connection session;
    try {
        session.openServer(UserLoginAddress(set, userName, password));
    } catch (const qel::db::ValidationError&) {
        return std::nullopt; // no name a user can have
    } catch (const qel::db::Error& e) {
        if (refusedLogin(e))
            return std::nullopt;
        // Any other failure, such as a server that cannot be reached, goes on to the caller
        // unchanged.
        throw;
    }
    QStringList groups;
    for (const UserGroupDef& group : AllUserGroups())
        groups << QString::fromLatin1(group.name);
    // The names are passed in AllUserGroups order, the hidden super-user group included, so a
    // session in that role is recognised too.
    return qel::db::ServerRoles(session).groupOfSession(groups);
}

} // namespace qel::core
