/*
 * Ties one level of the connection to a scope: beginLevel on construction, then at most one
 * commitLevel or rollbackLevel, with the destructor rolling back when neither ran.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QtDebug>

namespace qel::db {

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.beginLevel();
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        connection_.rollbackLevel();
    } catch (const Error& e) {
        qWarning() << "rollback failed:" << e.what();
    }
}

void Transaction::commit()
{
    // A second commit is a usage error, while a second rollback does nothing.
    if (!active_)
        throw UsageError(QStringLiteral("The transaction has already ended."));
    active_ = false;
    connection_.commitLevel();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    connection_.rollbackLevel();
}

} // namespace qel::db
