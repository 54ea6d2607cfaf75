#pragma once

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Bringing a set written by an earlier version of the program up to the catalogue, so that an
// existing church's data opens in a newer program without being made again.

// Adds what an older set lacks: whole tables, columns (nullable, the stored rows keep their values)
// and indexes, then stores the current schema version; all in one transaction, so a failure leaves
// the set as it was. A set that is current, newer or unversioned is left alone (`SchemaRefusal`
// judges those). Returns whether anything was changed.
bool UpgradeDataSet(qel::db::Connection& connection);

// What every program does with a set it has just connected to: a plain message when it may not use
// the set (made by a newer program, or unversioned; or older than this program while `mayWrite` is
// false, since a read-only program cannot bring it up to date and would miss what it lacks, or
// while the login may not change the set's tables: a user's own login of a set on a server);
// otherwise an older set is brought up to date and nothing is returned.
std::optional<QString> PrepareDataSetForUse(qel::db::Connection& connection, bool mayWrite);

} // namespace qel::core
