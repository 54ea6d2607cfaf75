#pragma once

// The engine's own handle of an open SQLite connection, for what Qt's driver does not offer
// (collations, the busy wait, reading rows without the driver's copies).

#include <QSqlDatabase>

struct sqlite3;

namespace qel::db {

// nullptr when `database` is not an open SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& database);

} // namespace qel::db
