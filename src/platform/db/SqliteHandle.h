#pragma once

// The engine's own handle of an open SQLite connection, for what Qt's driver does not offer
// (collations, the busy wait, reading rows without the driver's copies).

#include <QSqlDatabase>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace qel::db {

// nullptr when `database` is not an open SQLite connection.
sqlite3* sqliteHandle(const QSqlDatabase& database);
// The prepared statement of `query`; nullptr when it is none of SQLite's.
sqlite3_stmt* sqliteStatement(const QSqlQuery& query);

} // namespace qel::db
