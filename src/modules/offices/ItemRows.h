#pragma once

// One row of a per-person list (Offices, Talents, Activities, User1, User2) written through a
// cursor of its own, so that the shared tables keep their links, orders and rows.

#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::modules {

// Appends a row of `table` with "Indiv ID Num" and `itemField` := `item`; returns its key.
qint32 AppendItemRow(qel::db::Connection& connection, const QString& table, const QString& itemField, qint32 indivId,
                     const QString& item);
// Deletes the row of `table` whose key field `keyField` is `key`, when it belongs to `indivId`;
// false when there is no such row.
bool RemoveItemRow(qel::db::Connection& connection, const QString& table, const QString& keyField, qint32 key,
                   qint32 indivId);

} // namespace qel::modules
