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
// judges those). Returns whether anything was changed. On a set whose users have server logins of
// their own, the group roles are then given their rights again (PrepareDataSetForUse, a restore).
bool UpgradeDataSet(qel::db::Connection& connection);

// From now on only programs of `version` on may open the set (an earlier program is told the set
// was written by a newer version); a set that asks for a later version already keeps it.
void RequireProgramVersion(qel::db::Connection& connection, int version);

} // namespace qel::core
