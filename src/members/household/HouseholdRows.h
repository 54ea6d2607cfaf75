#pragma once

// What the household windows (quick entry, new family from a member, delete and archive, reassign)
// share: a row as a list of field values, and single rows read and written through tables of the
// windows' own, so that the data module's shared tables stay where the records window left them.

#include "platform/db/Table.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace qel::members {

// Field values of one row, in the order they are set.
using FieldValues = QList<QPair<QString, QVariant>>;

// A table of the set on `connection` of the caller's own, open in the order of `indexName`.
std::unique_ptr<qel::db::Table> OpenOwnTable(qel::db::Connection& connection, const QString& tableName,
                                             const QString& indexName);

// The readable stored values of the row whose first key field of the active index is `key`;
// nothing when no such row exists (removed at another workstation, say). Open the table inside the
// work's transaction, so that it reads the rows as they are now.
std::optional<QVariantMap> ReadRowByKey(qel::db::Table& table, qint64 key);

// Appends a row with these values and posts it; the new row's auto-increment key.
qint64 AppendRow(qel::db::Table& table, const FieldValues& values);

// Members of the household counted in the table itself.
int HouseholdMemberCount(qel::db::Connection& connection, qint32 familyId);
// The rank a new member of the household takes: one past the highest rank stored (ranks keep
// their gaps once members were deleted or moved away), 1 for a household without members.
int NextHouseholdRank(qel::db::Connection& connection, qint32 familyId);

// After the stored rows changed behind them: open shared tables re-read their rows, each keeping its
// current row where it still exists. Tables with pending edits are left alone.
void RefreshSharedTables(std::initializer_list<qel::db::Table*> tables);

} // namespace qel::members
