/*
 * Changes a committee's rows inside a Transaction: committeeRows selects the rows of one table
 * whose "Comm ID Num" equals the committee's key, and both functions remove through it before
 * committing.
 */
#include "modules/offices/CommitteeWork.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;

namespace {

qel::db::RowSet committeeRows(qel::db::Connection& connection, const QString& table, qint32 commId)
{
    // findTable's result is dereferenced, so table must name a table the schema catalogue knows.
    return qel::db::RowSet(connection, *qel::core::schema::findTable(table), Filter::where(CommId, Op::Equal, commId));
}

} // namespace

int AddAllOffices(qel::db::Connection& connection, qint32 commId, const QStringList& offices)
{
    const QString table = QStringLiteral("NomComOffices");
    qel::db::Transaction work(connection);
    // The old offices are deleted first, in the same transaction, so the committee ends with
    // exactly the new list.
    committeeRows(connection, table, commId).remove();
    qel::db::BulkAppend append(connection, *qel::core::schema::findTable(table), {CommId, QStringLiteral("Office")});
    for (const QString& office : offices)
        if (!office.trimmed().isEmpty())
            append.append({commId, office});
    const int added = append.finish();
    work.commit();
    return added;
}

int ClearCommitteeRows(qel::db::Connection& connection, const QString& table, qint32 commId)
{
    qel::db::Transaction work(connection);
    const int removed = committeeRows(connection, table, commId).remove();
    work.commit();
    return removed;
}

} // namespace qel::modules
