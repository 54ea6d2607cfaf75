/*
 * Writes and deletes single rows of a per-person table, through a Table cursor for appends and a
 * filtered RowSet for deletes, both built on the table's schema definition.
 */
#include "modules/offices/ItemRows.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"

namespace qel::modules {

using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

qint32 AppendItemRow(qel::db::Connection& connection, const QString& table, const QString& itemField, qint32 indivId,
                     const QString& item)
{
    const qel::db::TableDef& def = *qel::core::schema::findTable(table);
    qel::db::Table rows(connection, def);
    rows.open();
    rows.append();
    rows.setValue(IndivIdField, indivId);
    rows.setValue(itemField, item);
    rows.post();
    // Read after post, the table's first defined field is taken as the new row's key.
    return rows.value(def.fields.front().name).toInt();
}

bool RemoveItemRow(qel::db::Connection& connection, const QString& table, const QString& keyField, qint32 key,
                   qint32 indivId)
{
    // Both conditions must hold, so a key that belongs to another person removes nothing and
    // yields false.
    const Filter row = Filter::where(keyField, Op::Equal, key) && Filter::where(IndivIdField, Op::Equal, indivId);
    return qel::db::RowSet(connection, *qel::core::schema::findTable(table), row).remove() > 0;
}

} // namespace qel::modules
