#pragma once

// A set on a server made while every user logged in with the set's one login changes over to
// logins of the users' own at an administrator's login, once the set's login may make roles
// (CREATEROLE) and is no superuser: every group gets its role, every user a login in it, and the
// server file says so, so that every workstation logs its users in with their own logins from then
// on. The administrator's login gets the password just typed; the other users have none until
// an administrator gives them one in user administration, and the users' dictionary keeps no hash.

#include "core/login/LoginAttempts.h"

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Changes the set over on `owner` (open as the set's owner login) for the administrator `admin`
// just logged in; returns what to tell the administrator, or nothing when the set needs no change
// or its login may not make roles. Throws qel::db::Error when the server refuses; the set and its
// server file are then as they were.
std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin);

} // namespace qel::core
