#pragma once

// Users, groups and properties of a data-file set, kept in the dictionary tables of the set's own
// database. The login, user-administration and password windows work through this class.
//
// On a set on a server whose users have logins of their own the server keeps the passwords: a
// login is checked by the server, and adding, removing or re-passwording a user does the same to
// the user's login (see ServerRoles.h), which needs the set's owner login for anyone but the user.
//
// Every operation throws qel::db::DatabaseError when the engine refuses, and qel::db::ValidationError
// (with the message for the user) when the request itself is wrong: an unknown group, a user that
// exists already or does not exist.

#include "platform/db/ServerAddress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
struct WriterCheck;
} // namespace qel::db

namespace qel::core {

class DataSetUsers {
public:
    explicit DataSetUsers(qel::db::Connection& connection);

    // Writes the groups with their comments and the two properties (both off). Used when a new set
    // is made; running it again changes nothing that exists.
    void installDictionary();

    // "login required"; switching it writes "verify access rights" the same way.
    bool loginRequired() const;
    void setLoginRequired(bool required);
    bool verifyAccessRights() const;

    // The user's group when the name (any case) and password match, else nothing.
    std::optional<QString> verifyLogin(const QString& userName, const QString& password) const;

    QStringList users() const;                             // every user, sorted without regard to case
    QStringList usersOfGroup(const QString& group) const;  // sorted likewise
    std::optional<QString> groupOfUser(const QString& userName) const;
    QString groupComment(const QString& group) const;
    QStringList groups() const;                            // every stored group, in catalogue order

    void addUser(const QString& userName, const QString& password, const QString& group);
    // On a set with user logins the login goes too, its open sessions ended first
    // (ServerRoles::changeLogins).
    void removeUser(const QString& userName);
    // An administrator gives the user a password; on a set with user logins the sessions that went
    // in with the old one are ended, and the user is to choose their own at their next login.
    void changePassword(const QString& userName, const QString& newPassword);
    // The user chooses their own password (on their own login, or an administrator's session).
    void chooseOwnPassword(const QString& userName, const QString& newPassword);
    // Whether the user is to choose their own password, having one an administrator gave.
    bool passwordChoiceDue(const QString& userName) const;

    // Makes the set's server logins those of the users this dictionary names, as after a restore:
    // each user a login in their group (a new one without a password, until an administrator gives
    // one), and no login of the set that no user names (see ServerRoles::retireLogin). A login that
    // moves or goes is changed as user administration changes one (ServerRoles::changeLogins). On
    // the owner login of a set with user logins.
    void matchServerLogins();

    // The number of users of a group (user administration keeps the last administrator).
    int userCount(const QString& group) const;

    // What each unit of work that writes on a local set asks first (Connection::setWriterCheck):
    // whether `userName` is still a user of the set, in `group`. A user removed at another desk
    // since is told as on a server; one moved to another group is asked to log in again.
    qel::db::WriterCheck writerCheck(const QString& userName, const QString& group) const;

private:
    // The set's server when its users have logins of their own.
    std::optional<qel::db::ServerAddress> serverLogins() const;
    int property(const char* name) const;
    void storeHash(const QString& userName, const QString& newPassword);
    void setProperty(const char* name, int value);

    qel::db::Connection& connection_;
};

inline constexpr const char* LoginRequiredProperty = "Login Required";
inline constexpr const char* VerifyAccessRightsProperty = "Verify Access Rights";

} // namespace qel::core
