#pragma once

// A row a write belongs to (a gift's giver, a mark's person) is held until the write's transaction
// ends, so that a delete committed meanwhile waits and is seen. Locking a row takes a change right
// on a server, which the groups that only read people (attendance, learning) lack; there the set's
// own function (made with the table lock functions, ServerTableLocks.h) holds the rows with the
// owner's rights, for a login that may read their key and write a row naming it elsewhere (a mark,
// a gift): a login that only reads is refused, and so holds up no delete.

#include <QString>
#include <QVariant>

namespace qel::db {

class Connection;
struct TableDef;

// Inside the caller's transaction: keeps the rows of `table` whose `keyField` holds `key` from being
// deleted, or their key changed, by another writer until the transaction ends; whether there are
// any.
bool holdRowsByKey(Connection& connection, const TableDef& table, const QString& keyField, const QVariant& key);

} // namespace qel::db
