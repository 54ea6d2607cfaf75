#pragma once

// Users, groups and properties of a data-file set, kept in the dictionary tables of the set's own
// database. The login, user-administration and password windows work through this class.
//
// Every operation throws qel::db::DatabaseError when the engine refuses, and qel::db::ValidationError
// (with the message for the user) when the request itself is wrong: an unknown group, a user that
// exists already or does not exist.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
}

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
    void removeUser(const QString& userName);
    void changePassword(const QString& userName, const QString& newPassword);

    // The number of users of a group (user administration keeps the last administrator).
    int userCount(const QString& group) const;

private:
    int property(const char* name) const;
    void setProperty(const char* name, int value);

    qel::db::Connection& connection_;
};

inline constexpr const char* LoginRequiredProperty = "Login Required";
inline constexpr const char* VerifyAccessRightsProperty = "Verify Access Rights";

} // namespace qel::core
