#pragma once

// What a user is told when the disk refused a local set's save: the data file is read-only, its
// folder takes no new file (the engine keeps one beside the data file while it saves), the disk is
// mounted read-only, or the disk is full. Each names the file or folder and says that nothing was
// saved; the engine's own words go to the log.

#include <QString>

#include <optional>

struct sqlite3;

namespace qel::db {

// Why the engine behind `db` could not write `databaseFile`, from the engine's last error and the
// file's and folder's state; nothing when the failure was of another kind.
std::optional<QString> storageFailureMessage(sqlite3* db, const QString& databaseFile);

} // namespace qel::db
