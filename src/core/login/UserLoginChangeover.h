#pragma once

// A set on a server made while every user logged in with the set's one login changes over to
// logins of the users' own at an administrator's login, once the set's login may make roles
// (CREATEROLE) and is no superuser: every group gets its role, every user a login in it, and the
// server file says so, so that every workstation logs its users in with their own logins from then
// on. The administrator's login gets the password just typed; the other users have none until
// an administrator gives them one in user administration, and the users' dictionary keeps no hash.
//
// The change-over is whole or not at all, and the server file never names logins the server has
// not made: the file is written beside its name inside the server's transaction that makes the
// roles and logins (a file that cannot be written leaves the set as it was), and put in its place
// once that transaction has committed. A program stopped between the two leaves the set changed
// over on the server while its file still names the set's one login, whose users' dictionary no
// longer holds a hash: the next refused login through the owner login finds the roles and makes
// the file say so. The look and the change-over exclude each other by one lock on the users'
// table, so that a look never meets a change-over half made.

#include "core/login/LoginAttempts.h"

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
// they were. Only a file written that then cannot be put in its place leaves the set changed over
// with the file as it was (the error says so), which FinishChangeover puts right.
std::optional<QString> ChangeOverToUserLogins(qel::db::Connection& owner, const QString& dictionaryPath,
                                              const AcceptedLogin& admin);

// After a login refused by the users' dictionary of a set on a server, on `owner` (the set open
// through its owner login, as it is for such a login): when the server holds the roles of a
// change-over whose server file never said so, the file says so now. Sends nothing but a look at
// the server's roles on that connection, after any change-over under way has ended. Returns what
// to tell the user when the file was written; throws qel::db::Error when it cannot be.
std::optional<QString> FinishChangeover(qel::db::Connection& owner, const QString& dictionaryPath);

} // namespace qel::core
