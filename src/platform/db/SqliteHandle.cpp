/*
 * Reaches past Qt's driver to the engine's own connection and prepared statement, each taken from
 * the driver's handle variant only when its type name says it is SQLite's.
 */
#include "platform/db/SqliteHandle.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace qel::db {

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

bool writesRows(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.data());
    // A query with no prepared statement counts as one that writes nothing.
    return statement && !sqlite3_stmt_readonly(statement);
}

} // namespace qel::db
