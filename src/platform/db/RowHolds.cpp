/*
 * Keeps rows with a given key from being deleted by other writers until the caller's transaction
 * ends. Where the dialect does not use advisory locks, it locks them through RowSet::lock.
 * Otherwise it calls the row-hold function in a scalar SELECT and returns that function's boolean
 * answer.
 */
#include "platform/db/RowHolds.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Filter.h"
#include "platform/db/LockFunctionNames.h"
#include "platform/db/RowSet.h"
#include "platform/db/Schema.h"

namespace qel::db {

bool holdRowsByKey(Connection& connection, const TableDef& table, const QString& keyField, const QVariant& key)
{
    if (connection.dialect().lockStrategy != LockStrategy::AdvisoryLocks)
        return RowSet(connection, table, Filter::where(keyField, Op::Equal, key)).lock() > 0;
    // RowSet::lock checks for a transaction itself, so only this path needs to check here.
    if (!connection.inTransaction())
        throw UsageError(QStringLiteral("Rows of %1 can be held only inside a transaction.").arg(table.name));
    return connection
        .scalar(QStringLiteral("SELECT %1(?, ?, ?)").arg(QLatin1String(RowHoldFunction)), {table.name, keyField, key})
        .toBool();
}

} // namespace qel::db
