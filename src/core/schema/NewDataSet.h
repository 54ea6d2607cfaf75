#pragma once

// The making of a new, empty data-file set database: every template table with its indexes, the
// one PickLists row with the default lists, the one BackupInfo row, the schema version, the user
// groups, "login required" switched on and the default user "admin". The data template is made
// with it at build time; sets are then made by unzipping the template.

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

inline constexpr const char* DataDictionaryFileName = "QEL2009.ADD";
inline constexpr const char* DataTemplateFileName = "QEL2009Data.Zip";
inline constexpr const char* DefaultAdminUser = "admin";

// Fills an empty database; everything happens in one transaction.
void CreateDataSetDatabase(qel::db::Connection& connection, const QString& adminPassword);

// The schema version stored in a set and the oldest program version that may open it.
struct StoredSchemaVersion {
    int version = 0;
    int oldestProgramVersion = 0;
};
std::optional<StoredSchemaVersion> ReadSchemaVersion(qel::db::Connection& connection);

// A plain message when this program may not open the set (made by a newer program, or no schema
// version at all); nothing when it may.
std::optional<QString> SchemaRefusal(qel::db::Connection& connection);
