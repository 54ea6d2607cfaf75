#include "platform/db/SqliteWriteCheck.h"

#include "platform/db/AccessPolicy.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteHandle.h"

#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <utility>

namespace qel::db {

namespace {

// Pragmas that only report: the driver itself reads a table's columns and indexes through them.
bool reportsOnly(const char* pragma)
{
    for (const char* name : {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                             "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check", "table_list"})
        if (qstricmp(pragma, name) == 0)
            return true;
    return false;
}

bool is(const QString& table, const char* name)
{
    return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The engine names its schema table as updated while it prepares some reads of a subquery; no
// statement can write that table itself unless a pragma allows it, and setting a pragma is
// refused. The key counters change with the rows the engine numbers, and by the layer's own
// counter statements; the rest of the engine's own tables change only with the layout.
bool enginesOwnWrite(int action, const QString& table, bool counterMove)
{
    if (counterMove && is(table, "sqlite_sequence"))
        return true;
    return action == SQLITE_UPDATE
        && (is(table, "sqlite_master") || is(table, "sqlite_temp_master") || is(table, "sqlite_schema"));
}

} // namespace

void SqliteWriteCheck::install(const QSqlDatabase& database, const AccessPolicy* policy)
{
    sqlite3* db = sqliteHandle(database);
    policy_ = db && policy && policy->refuseUnreadStatement() ? policy : nullptr;
    if (db)
        sqlite3_set_authorizer(db, policy_ ? &SqliteWriteCheck::authorize : nullptr, this);
}

void SqliteWriteCheck::begin(const QString& sql)
{
    sql_ = sql;
    refusal_.reset();
    namedWrite_ = false;
    counterMove_ = false;
}

void SqliteWriteCheck::beginCounterMove(const QString& sql)
{
    begin(sql);
    counterMove_ = true;
}

void SqliteWriteCheck::checkPrepared(const QSqlQuery& query)
{
    if (!policy_ || namedWrite_ || !query.result())
        return;
    const QVariant handle = query.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.data());
    if (statement && !sqlite3_stmt_readonly(statement))
        throw RightsError(*policy_->refuseUnreadStatement());
}

std::optional<QString> SqliteWriteCheck::takeRefusal()
{
    return std::exchange(refusal_, std::nullopt);
}

int SqliteWriteCheck::authorize(void* self, int action, const char* first, const char* second, const char*, const char*)
{
    auto* check = static_cast<SqliteWriteCheck*>(self);
    if (!check->policy_)
        return SQLITE_OK;
    std::optional<QString> refusal = check->judge(action, first, second);
    if (!refusal)
        return SQLITE_OK;
    if (!check->refusal_)
        check->refusal_ = std::move(refusal);
    return SQLITE_DENY;
}

std::optional<QString> SqliteWriteCheck::judge(int action, const char* first, const char* second)
{
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // BEGIN IMMEDIATE takes the write lock, so the engine does not call it read-only; it
        // changes no row.
        namedWrite_ = true;
        return std::nullopt;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return std::nullopt;
    case SQLITE_PRAGMA:
        // Reading a setting is harmless; setting one (query_only, foreign_keys, ...) is not.
        if (!second || reportsOnly(first))
            return std::nullopt;
        return policy_->refuseUnreadStatement();
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        namedWrite_ = true;
        const QString table = QString::fromUtf8(first);
        if (Dialect::sqlite().isEngineTable(table))
            return enginesOwnWrite(action, table, counterMove_) ? std::nullopt : policy_->refuseUnreadStatement();
        if (action == SQLITE_DELETE)
            return policy_->refuseDelete(table);
        return policy_->refusePost(table, action == SQLITE_UPDATE ? QStringList{QString::fromUtf8(second)}
                                                                  : insertedFields_(table, sql_));
    }
    default:
        // The layout (CREATE, ALTER, DROP, REINDEX, ANALYZE), another file (ATTACH, DETACH) and
        // whatever else the engine names.
        return policy_->refuseUnreadStatement();
    }
}

} // namespace qel::db
