/*
 * Keeps the users, groups and login properties of a data-file set in its dictionary tables through
 * one connection. When the set was opened on a server with user logins switched on, passwords
 * belong to server roles: the dictionary row gets no hash, and role changes go through
 * ServerRoles.changeLogins with the affected logins and a step to run. Otherwise a password hash
 * in the users table is checked and stored. User names are trimmed and matched through the
 * dialect's fold, while group names match exactly. Writes spanning several rows run in a
 * Transaction committed at their end.
 */
#include "DataSetUsers.h"

#include "GroupServerRights.h"
#include "PasswordHash.h"
#include "ServerLogin.h"
#include "UserGroups.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace qel::core {

using qel::db::Dialect;
using qel::db::ValidationError;

namespace {

// These field names are used both in the queries and to read values back from rows, so the two
// always agree.
const QString UserNameField = QStringLiteral("User Name");
const QString GroupNameField = QStringLiteral("Group Name");
const QString PasswordHashField = QStringLiteral("Password Hash");

// Orders names ignoring capitals, so "adam" comes before "Bob". std::sort is not stable, so names
// differing only by case have no fixed order.
void sortWithoutCase(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// A user name matches whatever its capitals, accented letters included ("José" is "JOSÉ").
QString userNameIs(const qel::db::Connection& connection)
{
    // Applies the dialect's fold to both the column and the parameter. One ? bound to the trimmed
    // name then matches any capitals.
    const Dialect& dialect = connection.dialect();
    return dialect.fold(Dialect::quote("User Name")) + QStringLiteral(" = ") + dialect.fold(QStringLiteral("?"));
}

} // namespace

DataSetUsers::DataSetUsers(qel::db::Connection& connection) : connection_(connection) {}

// Server logins are used only when the connection was opened on a server with userLogins set. A
// local set, or a server without them, gives nothing.
std::optional<qel::db::ServerAddress> DataSetUsers::serverLogins() const
{
    const std::optional<qel::db::ServerAddress>& server = connection_.openedOn().server;
    if (server && server->userLogins)
        return server;
    return std::nullopt;
}

// Inserts each built-in group and both login properties only where missing, so running it again
// changes nothing. All inserts commit together.
void DataSetUsers::installDictionary()
{
    qel::db::Transaction work(connection_);
    for (const auto& g : AllUserGroups()) {
        const QString name = QString::fromLatin1(g.name);
        const auto exists = connection_.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                .arg(Dialect::quote(schema::GroupsTable), Dialect::quote("Group Name")),
            {name});
        if (exists.toInt() == 0)
            connection_.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                 .arg(Dialect::quote(schema::GroupsTable), Dialect::quote("Group Name"),
                                      Dialect::quote("Comment")),
                             {name, QString::fromLatin1(g.comment)});
    }
    for (const char* p : {LoginRequiredProperty, VerifyAccessRightsProperty}) {
        const auto exists = connection_.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                .arg(Dialect::quote(schema::PropertiesTable), Dialect::quote("Property")),
            {QString::fromLatin1(p)});
        // New properties start at 0, which every reader here takes as off.
        if (exists.toInt() == 0)
            connection_.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 0)")
                                 .arg(Dialect::quote(schema::PropertiesTable), Dialect::quote("Property"),
                                      Dialect::quote("Value")),
                             {QString::fromLatin1(p)});
    }
    work.commit();
}

// Returns the stored value as an int. Callers compare it with 1, so any other value means off.
int DataSetUsers::property(const char* name) const
{
    return connection_
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(Dialect::quote("Value"), Dialect::quote(schema::PropertiesTable), Dialect::quote("Property")),
                {QString::fromLatin1(name)})
        .toInt();
}

// Updates the row first and inserts only when no row changed, so a missing property row is created
// on its first write.
void DataSetUsers::setProperty(const char* name, int value)
{
    const QSqlQuery done = connection_.exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(Dialect::quote(schema::PropertiesTable), Dialect::quote("Value"), Dialect::quote("Property")),
        {value, QString::fromLatin1(name)});
    if (done.numRowsAffected() == 0)
        connection_.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                             .arg(Dialect::quote(schema::PropertiesTable), Dialect::quote("Property"),
                                  Dialect::quote("Value")),
                         {QString::fromLatin1(name), value});
}

bool DataSetUsers::loginRequired() const
{
    return property(LoginRequiredProperty) == 1;
}

bool DataSetUsers::verifyAccessRights() const
{
    return property(VerifyAccessRightsProperty) == 1;
}

// Both properties change together in one transaction, so the login check and the rights check are
// switched on and off as a pair.
void DataSetUsers::setLoginRequired(bool required)
{
    qel::db::Transaction work(connection_);
    setProperty(LoginRequiredProperty, required ? 1 : 0);
    setProperty(VerifyAccessRightsProperty, required ? 1 : 0);
    work.commit();
}

// On a server, the server checks the login itself. Otherwise the stored hash is compared, and the
// user's group is returned on a match. An unknown user and a wrong password both give nothing, so
// a caller cannot tell them apart.
std::optional<QString> DataSetUsers::verifyLogin(const QString& userName, const QString& password) const
{
    if (const std::optional<qel::db::ServerAddress> server = serverLogins())
        return CheckServerLogin(*server, userName, password);
    QSqlQuery row = connection_.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                         .arg(Dialect::quote(PasswordHashField), Dialect::quote(GroupNameField),
                                              Dialect::quote(schema::UsersTable), userNameIs(connection_)),
                                     {userName.trimmed()});
    if (!row.next()) {
        PasswordMatches(password, UnknownUserHash()); // as slow as a wrong password
        return std::nullopt;
    }
    if (!PasswordMatches(password, row.value(PasswordHashField).toString()))
        return std::nullopt;
    // The group is returned as stored, with the exact case that usersOfGroup and writerCheck
    // compare against.
    return row.value(GroupNameField).toString();
}

QStringList DataSetUsers::users() const
{
    QStringList names;
    QSqlQuery rows = connection_.exec(
        QStringLiteral("SELECT %1 FROM %2").arg(Dialect::quote(UserNameField), Dialect::quote(schema::UsersTable)));
    while (rows.next())
        names << rows.value(UserNameField).toString();
    sortWithoutCase(names);
    return names;
}

// The group is compared exactly, not folded like user names.
QStringList DataSetUsers::usersOfGroup(const QString& group) const
{
    QStringList names;
    QSqlQuery rows = connection_.exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(Dialect::quote(UserNameField), Dialect::quote(schema::UsersTable), Dialect::quote(GroupNameField)),
        {group});
    while (rows.next())
        names << rows.value(UserNameField).toString();
    sortWithoutCase(names);
    return names;
}

// An unknown group counts 0, since COUNT(*) gives 0 when no row matches.
int DataSetUsers::userCount(const QString& group) const
{
    return connection_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(Dialect::quote(schema::UsersTable), Dialect::quote("Group Name")),
                {group})
        .toInt();
}

// A null value is taken to mean that no user matched the folded name.
std::optional<QString> DataSetUsers::groupOfUser(const QString& userName) const
{
    const QVariant group = connection_.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(Dialect::quote("Group Name"), Dialect::quote(schema::UsersTable), userNameIs(connection_)),
        {userName.trimmed()});
    if (group.isNull())
        return std::nullopt;
    return group.toString();
}

QString DataSetUsers::groupComment(const QString& group) const
{
    return connection_
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(Dialect::quote("Comment"), Dialect::quote(schema::GroupsTable), Dialect::quote("Group Name")),
                {group})
        .toString();
}

// Built-in groups come first in their fixed order, but only those present in the table. Any other
// stored groups follow in the order the query returned them. Example: stored {X, B}, with
// built-ins A then B, gives B, X.
QStringList DataSetUsers::groups() const
{
    QStringList stored;
    QSqlQuery rows = connection_.exec(
        QStringLiteral("SELECT %1 FROM %2").arg(Dialect::quote(GroupNameField), Dialect::quote(schema::GroupsTable)));
    while (rows.next())
        stored << rows.value(GroupNameField).toString();
    QStringList ordered;
    for (const auto& g : AllUserGroups())
        if (stored.contains(QString::fromLatin1(g.name)))
            ordered << QString::fromLatin1(g.name);
    for (const auto& g : stored)
        if (!ordered.contains(g))
            ordered << g;
    return ordered;
}

void DataSetUsers::addUser(const QString& userName, const QString& password, const QString& group)
{
    // The name is trimmed before both checks and the insert. Example: " Ann " is stored as "Ann"
    // and counts as 3 characters.
    const QString name = userName.trimmed();
    if (name.isEmpty())
        throw ValidationError(QStringLiteral("A user needs a name."));
    if (name.size() > 50)
        throw ValidationError(QStringLiteral("A user name holds at most 50 characters."));
    // The group and duplicate checks run after the transaction opens. Commit comes only after the
    // insert and, on a server, the new login.
    qel::db::Transaction work(connection_);
    if (!groups().contains(group))
        throw ValidationError(QStringLiteral("There is no user group \"%1\".").arg(group));
    // The duplicate test goes through the folded match, so "JOSÉ" is refused when "José" exists.
    if (groupOfUser(name))
        throw ValidationError(QStringLiteral("A user named \"%1\" exists already.").arg(name));
    // The server checks the password of a login of its own: the dictionary keeps no hash of it.
    const bool onServer = serverLogins().has_value();
    connection_.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                         .arg(Dialect::quote(schema::UsersTable), Dialect::quote("User Name"),
                              Dialect::quote("Password Hash"), Dialect::quote("Group Name")),
                     {name, onServer ? QString() : HashPassword(password), group});
    // The server login gets the normalized password and the time limit of its group.
    if (onServer)
        qel::db::ServerRoles(connection_).addUser(name, NormalizePassword(password), group, ServerTimeLimit(group));
    work.commit();
}

void DataSetUsers::removeUser(const QString& userName)
{
    // Deletes by the folded, trimmed name. When no row was deleted, it throws, naming the user as
    // given.
    const auto remove = [&] {
        const QSqlQuery done = connection_.exec(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(Dialect::quote(schema::UsersTable), userNameIs(connection_)),
            {userName.trimmed()});
        if (done.numRowsAffected() == 0)
            throw ValidationError(QStringLiteral("There is no user \"%1\".").arg(userName));
    };
    // Without server logins, only the dictionary row is removed, inside a transaction.
    if (!serverLogins()) {
        qel::db::Transaction work(connection_);
        remove();
        work.commit();
        return;
    }
    const qel::db::ServerRoles roles(connection_);
    // The delete runs before the role is dropped, so an unknown user throws before the server is
    // touched.
    roles.changeLogins({roles.userRole(userName)}, [&] {
        remove();
        roles.dropUser(userName);
    });
}

void DataSetUsers::changePassword(const QString& userName, const QString& newPassword)
{
    // The server keeps the password of a login of its own, and asks the user to choose their own
    // at the next login; the dictionary keeps none.
    if (serverLogins()) {
        const qel::db::ServerRoles roles(connection_);
        // The group is read before changeLogins, so a user restored without a login can be given
        // one in that group.
        const std::optional<QString> group = groupOfUser(userName);
        if (!group) // removed meanwhile, at another workstation
            throw ValidationError(QStringLiteral("There is no user \"%1\".").arg(userName));
        // The sessions that went in with the old password end with it.
        roles.changeLogins({roles.userRole(userName)}, [&] {
            // A user of the dictionary without a login yet (restored from a backup) gets one.
            if (!roles.userExists(userName))
                roles.addUser(userName, NormalizePassword(newPassword), *group, ServerTimeLimit(*group));
            else
                roles.setPassword(userName, NormalizePassword(newPassword));
        });
        return;
    }
    // Without server logins, the new hash is written over the old one.
    storeHash(userName, newPassword);
}

void DataSetUsers::chooseOwnPassword(const QString& userName, const QString& newPassword)
{
    // Without server logins, choosing one's own password just stores a new hash, the same as
    // changePassword.
    if (const std::optional<qel::db::ServerAddress> server = serverLogins()) {
        const qel::db::ServerRoles roles(connection_);
        // A user's own login sets its own; an administrator's session is the set's owner login.
        if (connection_.scalar(QStringLiteral("SELECT session_user")).toString() == roles.userRole(userName))
            roles.chooseOwnPassword(NormalizePassword(newPassword));
        else
            roles.setPassword(userName, NormalizePassword(newPassword), qel::db::PasswordFrom::User);
        return;
    }
    storeHash(userName, newPassword);
}

// Brings the server's logins in line with the dictionary. Each existing login is moved to its
// user's group with that group's time limit, a user without a login gets one with no password, and
// any login not named by a dictionary user is retired. Users and groups are read first; then every
// role change runs inside one changeLogins over the logins that move or go.
void DataSetUsers::matchServerLogins()
{
    const qel::db::ServerRoles roles(connection_);
    QList<std::pair<QString, QString>> groupOf;
    QStringList named;
    QStringList changing; // the logins that move or go
    for (const QString& user : users()) {
        // A user whose row vanished between the two reads gets an empty group.
        const QString group = groupOfUser(user).value_or(QString());
        groupOf.append({user, group});
        named << roles.userRole(user);
        // Only existing logins standing in another group count as changing. New users are added
        // inside changeLogins instead.
        if (roles.userExists(user) && !roles.standsIn(user, group))
            changing << named.back();
    }
    // Retired logins are the server's user logins left after removing the role of every dictionary
    // user.
    const QStringList retired = [&] {
        QStringList logins = roles.userLogins();
        logins.removeIf([&named](const QString& login) { return named.contains(login); });
        return logins;
    }();
    roles.changeLogins(changing + retired, [&] {
        for (const auto& [user, group] : std::as_const(groupOf)) {
            if (roles.userExists(user))
                roles.moveUser(user, group, ServerTimeLimit(group));
            else
                roles.addUserWithoutPassword(user, group, ServerTimeLimit(group));
        }
        for (const QString& login : retired)
            roles.retireLogin(login);
    });
}

// Returns a query, its parameter and a test of the stored group, to confirm the logged-in user
// still stands in the same group. A null result means the user is gone and a different group means
// the user was moved, each with its message; a match gives nothing.
qel::db::WriterCheck DataSetUsers::writerCheck(const QString& userName, const QString& group) const
{
    const QString name = userName.trimmed();
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(Dialect::quote(GroupNameField), Dialect::quote(schema::UsersTable), userNameIs(connection_)),
            {name},
            [name, group](const QVariant& stored) -> std::optional<QString> {
                if (stored.isNull())
                    return QStringLiteral("This data-file set no longer lets the user \"%1\" in: an administrator may "
                                          "have removed this user. This was not saved; close the program and log in "
                                          "again.")
                        .arg(name);
                // Groups compare exactly, including case.
                if (stored.toString() != group)
                    return QStringLiteral("An administrator moved the user \"%1\" from the group \"%2\" to the group "
                                          "\"%3\" since you logged in. This was not saved; log in again to work with "
                                          "the rights of that group.")
                        .arg(name, group, stored.toString());
                return std::nullopt;
            }};
}

// A password choice can only be due with server logins; a local set never asks for one.
bool DataSetUsers::passwordChoiceDue(const QString& userName) const
{
    return serverLogins() && qel::db::ServerRoles(connection_).passwordChoiceDue(userName);
}

// Writes a new hash under the folded, trimmed name. When no row changed, there is no such user and
// it throws.
void DataSetUsers::storeHash(const QString& userName, const QString& newPassword)
{
    const QSqlQuery done = connection_.exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
            .arg(Dialect::quote(schema::UsersTable), Dialect::quote("Password Hash"), userNameIs(connection_)),
        {HashPassword(newPassword), userName.trimmed()});
    if (done.numRowsAffected() == 0)
        throw ValidationError(QStringLiteral("There is no user \"%1\".").arg(userName));
}

} // namespace qel::core
