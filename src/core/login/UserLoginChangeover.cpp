/*
 * Moves a server-held data-file set from one shared server login to a server login of each user's
 * own, and completes a move that committed on the server before the set's server file recorded it.
 * ChangeOverToUserLogins locks the users' table, makes the group roles and a role for each user,
 * empties the stored password hashes, commits, and only then writes the server file it prepared.
 * FinishChangeover takes the weaker look lock and writes the file when the server shows the
 * change-over but the file does not. Both return a message for the user, or nullopt when there is
 * nothing to say.
 */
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
#include "platform/text/GuardedFile.h"

#include <memory>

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

// Reads the current login's CREATEROLE flag from pg_roles; without it no role can be made for a
// user.
bool mayMakeLogins(const qel::db::Connection& owner)
{
    return owner.scalar(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = current_user")).toBool();
}

// Reads the current login's superuser flag from pg_roles.
bool isSuperuser(const qel::db::Connection& owner)
{
    return owner.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool();
}

// The server file of a set changed over on `server`, the one whose roles were made.
qel::db::ServerAddress changedOver(const qel::db::ServerAddress& server)
{
    // The copy keeps host, database and user but drops the shared password and sets userLogins.
    qel::db::ServerAddress changed = server;
    changed.password.clear();
    changed.userLogins = true;
    return changed;
}

// The change-over holds the users' table against another change-over and against a look; a look
// holds it against a change-over only, in a mode that a read-only session may take too.
enum class UsersLock { ChangeOver, Look };

void lockUsers(qel::db::Connection& owner, UsersLock lock)
{
    // In PostgreSQL SHARE ROW EXCLUSIVE conflicts with itself and with ROW EXCLUSIVE, which does
    // not conflict with itself: two change-overs queue, a look waits for a change-over, and looks
    // never wait for each other. Either lock lasts until the transaction ends.
    owner.exec(QStringLiteral("LOCK TABLE %1 IN %2 MODE")
                   .arg(qel::db::Dialect::quote(schema::UsersTable),
                        lock == UsersLock::ChangeOver ? QStringLiteral("SHARE ROW EXCLUSIVE") : QStringLiteral("ROW EXCLUSIVE")));
}

// A change-over of this set has committed on the server: the administrators' group role may
// connect to this very database (a role left by a database of the same name dropped before may not).
bool changedOverOnServer(const qel::db::Connection& owner)
{
    const QString administrators =
        qel::db::ServerRoles::groupRoleName(owner.openedOn().server->database, AdministratorsGroup);
    // aclexplode gives one row per grantee and privilege of the database's ACL, so EXISTS is true
    // only for a CONNECT grant to exactly that role.
    return owner
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_database d CROSS JOIN LATERAL aclexplode(d.datacl) a "
                               "WHERE d.datname = current_database() AND a.privilege_type = 'CONNECT' "
                               "AND a.grantee = (SELECT oid FROM pg_roles WHERE rolname = ?))"),
                {administrators})
        .toBool();
}

} // namespace

std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin)
{
    // Nothing to do for a set that is not on a server, or whose address already says userLogins.
    const std::optional<qel::db::ServerAddress>& server = owner.openedOn().server;
    if (!server || server->userLogins)
        return std::nullopt;
    const QString serverFile = SetDatabase::ServerFilePath(dictionaryPath);
    // Checked before any work on the server: a change-over at another workstation that already
    // wrote its file is reported at once.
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

    const qel::db::ServerAddress changed = changedOver(*server);
    DataSetUsers users(owner);
    const qel::db::ServerRoles roles(owner);
    QStringList withoutPassword;
    // Everything from the lock to the emptying of the hashes belongs to this transaction; nothing
    // before commit() is committed.
    qel::db::Transaction work(owner);
    // One change-over at a time: a second administrator waits here and then finds the first one's
    // roles (its server file may not say so yet, or never will if its program stopped).
    lockUsers(owner, UsersLock::ChangeOver);
    // Checked again under the lock: a change-over that committed while this one waited shows
    // either in its file or in its server grant.
    if (SetDatabase::ReadServerFile(serverFile).userLogins)
        return changedElsewhere();
    if (changedOverOnServer(owner)) {
        // The server shows the change-over but the file does not, so the file is written here
        // before reporting.
        SetDatabase::WriteServerFile(serverFile, changed);
        return changedElsewhere();
    }
    SetUpGroupRoles(owner);
    // Each dictionary user gets a role in their group with the group's time limit; only the
    // logged-in administrator, matched without regard to case, gets a password, the one just used
    // to log in. With "ADMIN" logging in as "admin", that user gets a password and every other
    // user is listed in withoutPassword.
    for (const QString& user : users.users()) {
        // A user with no group gets an empty group name.
        const QString group = users.groupOfUser(user).value_or(QString());
        const bool isAdmin = user.compare(admin.userName, Qt::CaseInsensitive) == 0;
        // An existing role of that name is moved into the group rather than made again.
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
    // Every row's Password Hash is set to an empty string within the same transaction as the
    // roles.
    owner.exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                   .arg(qel::db::Dialect::quote(schema::UsersTable), qel::db::Dialect::quote("Password Hash")),
               {QString()});
    // Prepared before the commit, so a failure to prepare the file throws while the transaction is
    // still uncommitted.
    std::unique_ptr<qel::text::FileReplacement> file;
    try {
        file = SetDatabase::PrepareServerFile(serverFile, changed);
    } catch (const qel::db::Error& e) {
        throw qel::db::ValidationError(QStringLiteral("The data-file set could not change over to logins of each "
                                                      "user's own: %1\r\rNothing was changed: every user logs in "
                                                      "as before.")
                                           .arg(e.userMessage()));
    }
    work.commit(); // a refusal drops the file unwritten: nothing was changed
    // The file is written only after the server commit; if that fails, the server has changed over
    // while the file does not say so, the case FinishChangeover finds at a later login.
    if (!file->commit())
        throw qel::db::ValidationError(
            QStringLiteral("The database server has changed this data-file set over to logins of each user's own, but "
                           "its server file could not say so: %1\r\rUntil it does, the users' logins are refused. Once "
                           "the data folder can be written, a login at a workstation that keeps the password of the "
                           "server login \"%2\" writes the file.")
                .arg(file->error(), changed.user));

    QString said = QStringLiteral("From now on each user of this data-file set logs in to the database server \"%1\" "
                                  "with a login of their own, and the server keeps the rights of each user group. "
                                  "The workstations no longer need the password of the login \"%2\"; only an "
                                  "administrator's workstation uses it.")
                       .arg(changed.host, changed.user);
    // The message lists each user given no password, one per line.
    if (!withoutPassword.isEmpty())
        said += QStringLiteral("\r\rThese users have no password on the server yet and cannot log in until an "
                               "administrator gives them one (User administration, \"Change password\"); each is then "
                               "asked to choose their own at their next login:\r")
              + withoutPassword.join(QStringLiteral("\r"));
    return said;
}

std::optional<QString> FinishChangeover(qel::db::Connection& owner, const QString& dictionaryPath)
{
    const std::optional<qel::db::ServerAddress>& server = owner.openedOn().server;
    if (!server || server->userLogins)
        return std::nullopt;
    // The look lock waits for any change-over in progress, so the grant checked next is one that
    // has committed.
    qel::db::Transaction look(owner);
    lockUsers(owner, UsersLock::Look);
    if (!changedOverOnServer(owner))
        return std::nullopt;
    const QString serverFile = SetDatabase::ServerFilePath(dictionaryPath);
    // Written only when no other workstation has written it meanwhile.
    if (!SetDatabase::ReadServerFile(serverFile).userLogins)
        SetDatabase::WriteServerFile(serverFile, changedOver(*server));
    // Committing ends the look lock.
    look.commit();
    return QStringLiteral("This data-file set was changed over to logins of each user's own on the database server, "
                          "but the program that did it stopped before the set's server file said so. The file says so "
                          "now: log in again, with the password you have on the server.");
}

} // namespace qel::core
