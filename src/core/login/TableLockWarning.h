#pragma once

// An administrator is told at each login while any login of a server set's database may take the
// server's advisory locks past the set's own lock functions, until the server's administrator
// closes them (see core/schema/TableLockSetup.h).

#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Warns under `caption` when the set open on `connection` leaves its table locks open. A failure
// to look is logged and never stops the login.
void WarnOfOpenTableLocks(const qel::db::Connection& connection, const QString& caption);

} // namespace qel::core
