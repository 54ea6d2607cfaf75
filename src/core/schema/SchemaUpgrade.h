#pragma once

// Bringing a set written by an earlier version of the program up to the catalogue, so that an
// existing church's data opens in a newer program without being made again.

namespace qel::db {
class Connection;
}

// Adds what an older set lacks: whole tables, columns (nullable, the stored rows keep their values)
// and indexes, then stores the current schema version; all in one transaction, so a failure leaves
// the set as it was. A set that is current, newer or unversioned is left alone (`SchemaRefusal`
// judges those). Returns whether anything was changed.
bool UpgradeDataSet(qel::db::Connection& connection);
