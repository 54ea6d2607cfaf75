#pragma once

// A set on a server made while every user logged in with the set's one login changes over to
// logins of the users' own at an administrator's login, once the set's login may make roles
// (CREATEROLE) and is no superuser: every group gets its role, every user a login in it, and the
// server file says so, so that every workstation logs its users in with their own logins from then
// on. The administrator's login gets the password just typed; the other users have none until
// an administrator gives them one in user administration, and the users' dictionary keeps no hash.
//
// The change-over is whole or not at all: the server file is written inside the server's
// transaction that makes the roles and logins, and that transaction commits only once the file is
// written. A file that cannot be written leaves the set as it was. A program stopped between the
// file and the commit leaves a server file that names logins the server never made: the next
// refused login at a workstation that may reach the set's owner login puts the file back.

#include "core/login/LoginAttempts.h"
#include "platform/db/ServerAddress.h"

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Changes the set over on `owner` (open as the set's owner login) for the administrator `admin`
// just logged in; returns what to tell the administrator (also when another workstation changed
// the set over first, or the set's login may not make logins), or nothing when the set needs no
// change or its login is a superuser (warned of at each login). Throws qel::db::Error when the
// server refuses or the server file cannot be written; the set and its server file are then as
// they were.
std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin);

// After a login refused on the set `set` (its server file says its users have logins of their
// own): when the server holds none of the set's roles, the change-over that wrote the file never
// committed, and the file is put back to the set's one login. Looks only through the set's owner
// login with the password the user's own password file gives (nothing typed is sent). Returns what
// to tell the user when the file was put back.
std::optional<QString> UndoUnfinishedChangeover(const QString& dictionaryPath, const qel::db::ServerAddress& set);

} // namespace qel::core
