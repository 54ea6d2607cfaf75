#pragma once

// The making of a new, empty data-file set database: every template table with its indexes, the
// one PickLists row with the default lists, the one BackupInfo row, the schema version, the user
// groups, "login required" switched on and the default user "admin". The data template is made
// with it at build time; sets are then made by unzipping the template.

#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::core {

// Fills an empty database; everything happens in one transaction.
void CreateDataSetDatabase(qel::db::Connection& connection, const QString& adminPassword);

} // namespace qel::core
