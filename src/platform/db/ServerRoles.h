#pragma once

// The server's own keeping of a set's rights: each user of the program is a login role of the
// server, a member of one role per user group, and the group's role holds exactly the rights of
// that group on the set's tables. The server checks every statement of the user's session against
// them, however it is spelt and whoever sends it (the program or any other client with the user's
// login).
//
// Roles belong to the whole server, not to one database: every name starts with the set's
// database, so two sets on one server never share a role ("qel_church.mary" is the user "Mary" of
// the set in "qel_church", "qel_church:Full Access" its group). A name longer than the server
// keeps (63 bytes) is cut and ends in a mark of the whole name instead, so that no two names become
// one. Names reach the server only quoted and passwords only as the server's own verifier, made on
// the client; a name with a control character is refused with a message.
//
// The changes run on a connection of the set's owner login, which needs CREATEROLE (no superuser)
// on the server; the names and groupOfSession() serve on any connection to the set.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace qel::db {

class Connection;

// A group's right to read, add or change rows of a table: none, every column, or the columns named.
struct ColumnRight {
    bool granted = false;
    QStringList columns; // empty: every column
};

// How long a session of a login with a statement time limit may stay idle in a transaction before
// the server ends it.
inline constexpr std::chrono::milliseconds IdleInTransactionLimit = std::chrono::minutes(1);
// How long such a session may stay idle outside a transaction: a table it holds in sole use or
// shared (through the set's lock functions, at psql say) is let go with it. The programs' own
// sessions are never idle that long while their program runs (Connection::KeepAliveMs).
inline constexpr std::chrono::milliseconds IdleSessionLimit = std::chrono::minutes(2);

// Who chose a password: the user, or an administrator who gave it, whereupon the user is asked to
// choose their own at their next login.
enum class PasswordFrom { User, Administrator };

// What a group may do with one table of the set.
struct TableRights {
    QString table;
    ColumnRight read; // a column left out reads as refused on the server: no statement may name it
    ColumnRight insert;
    ColumnRight update;
    bool remove = false;
};

class ServerRoles {
public:
    // `connection` is open on the set's database (as its owner login, for any change).
    explicit ServerRoles(Connection& connection);

    // The role names of a user (any case: "Mary" and "MARY" are one user) and of a group of the
    // set in `database`.
    static QString userRoleName(const QString& database, const QString& user);
    static QString groupRoleName(const QString& database, const QString& group);
    // The same of this set.
    QString userRole(const QString& user) const { return userRoleName(database_, user); }
    QString groupRole(const QString& group) const { return groupRoleName(database_, group); }

    // Makes the group's role when it is missing and gives it exactly `rights` on the set's tables
    // (every right it had before on them is taken back first), and the right to connect to the set.
    void setGroupRights(const QString& group, const QList<TableRights>& rights) const;

    // Adds a login role for `user`, a member of `group`'s role only. `timeLimit` ends any statement
    // of the user's sessions on this set that runs longer, and with it a session idle in a
    // transaction longer than IdleInTransactionLimit or idle outside one longer than
    // IdleSessionLimit; nothing for no limit.
    void addUser(const QString& user, const QString& password, const QString& group,
                 std::optional<std::chrono::milliseconds> timeLimit,
                 PasswordFrom from = PasswordFrom::Administrator) const;
    // A login role without a password: nobody logs in with it until setPassword() gives one.
    void addUserWithoutPassword(const QString& user, const QString& group,
                                std::optional<std::chrono::milliseconds> timeLimit) const;
    void setPassword(const QString& user, const QString& password,
                     PasswordFrom from = PasswordFrom::Administrator) const;

    // A password an administrator gave marks the login until its user chooses their own: the login
    // leaves its group's role for the group's "choose password" role, which holds no right but to
    // connect, and which the login may not leave itself. Whether `user` is so marked; asked on any
    // connection to the set.
    bool passwordChoiceDue(const QString& user) const;
    // The user of this connection's own login chooses their own password: the server sets it and
    // puts the login back into its group's role in one step, by a function of the owner's that
    // changes nothing but the login that calls it and takes the password only as the server's
    // verifier.
    void chooseOwnPassword(const QString& password) const;
    void renameUser(const QString& user, const QString& newName) const;
    // The one road by which logins of the set are removed, moved to another group or given a
    // password by anyone but their user (user administration, a restore, an upgrade): each of
    // `roles` that logs in logs in no more, committed at once so that it holds for every
    // workstation (on a session of its own while work is open on this connection); every open
    // session of each is ended, one that set itself to a group's role included; then `change` runs
    // (moveUser, dropUser, setPassword, retireLogin, ...), in work that lets each of them that is
    // still a user of the set log in again as it commits. When the change, or the work it is part
    // of, fails, each is let in again as it was.
    void changeLogins(const QStringList& roles, const std::function<void()>& change) const;
    // Leaves every other group of the set for `group` (its "choose password" role while a password
    // is to be chosen), with that group's time limit. The login's open sessions are ended first: a
    // session keeps the rights it began with (a role it set itself to) whatever its login becomes.
    void moveUser(const QString& user, const QString& group, std::optional<std::chrono::milliseconds> timeLimit) const;
    // Whether the user's login logs in and stands in `group` alone, as moveUser() leaves it.
    bool standsIn(const QString& user, const QString& group) const;
    // Drops the user's login role, its open sessions ended first; nothing when there is none.
    void dropUser(const QString& user) const;
    // The login roles of this set's users, by role name: each a member of a group role of the set
    // (or of its "choose password" role).
    QStringList userLogins() const;
    // Drops a login role that no user of the set names any longer. One that owns anything or holds
    // a right of its own anywhere on the server (which dropping would lose) is disabled instead: it
    // logs in no more and leaves the set's groups. Its open sessions are ended first.
    void retireLogin(const QString& role) const;
    bool userExists(const QString& user) const;

    // Which of `groups` the login of this connection is a user of, by the group role it is a
    // member of; nothing for a login that is no user of the set. Asked on a user's own connection.
    std::optional<QString> groupOfSession(const QStringList& groups) const;

private:
    static QString checkedRole(const QString& name);
    // Ends every open session of the login `role`, in whatever role each set itself to. The owner
    // login ends them as a member of `role` for that moment, which its right to make roles lets it
    // become: it needs no right over the sessions of any other login.
    void endSessions(const QString& role) const;
    void createLogin(const QString& user, const QString& group, std::optional<std::chrono::milliseconds> timeLimit,
                     const std::optional<QString>& password, PasswordFrom from) const;
    void setTimeLimit(const QString& role, std::optional<std::chrono::milliseconds> timeLimit) const;
    QString verifier(const QString& role, const QString& password) const;
    // The one mark an earlier program gave every login whose password was given, which left the
    // login in its group.
    QString earlierMarkRole() const;
    // The "choose password" role of the group whose role is `groupRole`.
    QString pendingRoleOf(const QString& groupRole) const;
    // The roles of the set's groups, and the "choose password" role of each by its name.
    QStringList setGroupRoles() const;
    QHash<QString, QString> pendingGroupRoles() const;
    // Makes each group's "choose password" role and the function that puts a login back into its
    // group, when missing; on the owner login.
    void preparePasswordChoice() const;
    void markPasswordDue(const QString& role, PasswordFrom from) const;
    bool isMarked(const QString& role) const;
    // The roles `role` is a direct member of.
    QStringList memberOf(const QString& role) const;
    // The roles of this set's groups that `role` is a member of.
    QStringList groupsOf(const QString& role) const;
    // Those and the "choose password" roles (the earlier mark too) that `role` is a member of.
    QStringList setRolesOf(const QString& role) const;
    // Which of `roles` log in; each now logs in no more, committed.
    QStringList stopLogins(const QStringList& roles) const;
    // Runs `statements` in work committed at once: on this connection when it has no work open,
    // else on a session of its own of the same login.
    void runCommitted(const std::function<void(Connection&)>& statements) const;

    Connection& connection_;
    QString database_;
};

} // namespace qel::db
