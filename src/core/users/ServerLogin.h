#pragma once

// The login of a user on a set on a server whose users log in with logins of their own: the
// server checks the name and password, and the group is the one whose role the login is a member of.

#include "platform/db/ServerAddress.h"

#include <QString>

#include <optional>

namespace qel::core {

// The address `set` (the set's server file) as the user `userName` connects to it, with the
// password as the program's password boxes deliver it.
qel::db::ServerAddress UserLoginAddress(const qel::db::ServerAddress& set, const QString& userName,
                                        const QString& password);

// Whether a user of `group`, on a set whose users have logins of their own, works through that
// login; an administrator works through the set's owner login.
bool WorksThroughOwnLogin(const QString& group);

// The user's group, or nothing when the server refuses the name and password or the login is no
// user of the set. Throws qel::db::Error when the server cannot be reached.
std::optional<QString> CheckServerLogin(const qel::db::ServerAddress& set, const QString& userName,
                                        const QString& password);

} // namespace qel::core
