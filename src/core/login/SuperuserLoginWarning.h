#pragma once

// A set on a server is reached through one server login, whose password every workstation keeps.
// A superuser login lets whoever has it read the server's files and change its configuration, so
// the program warns at each login until the set has a login of its own.

#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::core {

// The warning that the server login `login` of a set is a superuser.
QString SuperuserLoginWarning(const QString& login);

// Warns under `caption` when the server login of the set open on `connection` is a superuser.
void WarnOfSuperuserLogin(const qel::db::Connection& connection, const QString& caption);

} // namespace qel::core
