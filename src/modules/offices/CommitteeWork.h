#pragma once

// The committee page's work on many rows: each runs in one transaction, so that a failure leaves
// every row as it was.

#include <QStringList>

namespace qel::db {
class Connection;
}

namespace qel::modules {

// The key of a committee, and of its members' and offices' rows.
inline const QString CommId = QStringLiteral("Comm ID Num");

// Replaces the offices of committee `commId` by one row per non-empty item of `offices`, in list
// order. Returns how many offices the committee has now.
int AddAllOffices(qel::db::Connection& connection, qint32 commId, const QStringList& offices);
// Removes every row of committee `commId` from NomComMembers or NomComOffices (`table`).
int ClearCommitteeRows(qel::db::Connection& connection, const QString& table, qint32 commId);

} // namespace qel::modules
