#pragma once

// The file names of a data-file set and its schema version (the set itself is made by
// CreateDataSetDatabase in core/setmaint/NewDataSetDatabase.h).

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

inline constexpr const char* DataDictionaryFileName = "QEL2009.ADD";
inline constexpr const char* DataTemplateFileName = "QEL2009Data.Zip";
inline constexpr const char* DefaultAdminUser = "admin";

// The schema version stored in a set and the oldest program version that may open it.
struct StoredSchemaVersion {
    int version = 0;
    int oldestProgramVersion = 0;
};
std::optional<StoredSchemaVersion> ReadSchemaVersion(qel::db::Connection& connection);

// A plain message when this program may not open the set (made by a newer program, or no schema
// version at all); nothing when it may.
std::optional<QString> SchemaRefusal(qel::db::Connection& connection);

} // namespace qel::core
