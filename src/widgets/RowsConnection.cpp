/*
 * Finds the connection behind a dataset by trying it as a table, then as a query; any other kind
 * of dataset gives null.
 */
#include "widgets/RowsConnection.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace qel::widgets {

qel::db::Connection* ConnectionOfRows(const qel::db::Dataset& rows)
{
    if (const auto* table = qobject_cast<const qel::db::Table*>(&rows))
        return &table->connection();
    if (const auto* query = qobject_cast<const qel::db::Query*>(&rows))
        return &query->connection();
    return nullptr;
}

} // namespace qel::widgets
