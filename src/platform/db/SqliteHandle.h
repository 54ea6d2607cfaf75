#pragma once

// The engine's own handle of an open SQLite connection, for what Qt's driver does not offer
// (collations, the busy wait, reading rows without the driver's copies).

#include <QSqlDatabase>

class QSqlQuery;
struct sqlite3;

namespace qel::db {

// nullptr when `database` is not an open SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& database);
// Whether the prepared statement of `query` may change the database; false for none of SQLite's.
bool writesRows(const QSqlQuery& query);

} // namespace qel::db
