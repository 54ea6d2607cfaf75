#pragma once

// Whole-file operations on the set's database outside the main connection: a consistent copy for
// the backup and a soundness check for the restore. Each opens its own read-only connection.

#include <QString>

#include <optional>

namespace qel::core {

// Writes a consistent snapshot of the database `source` into the new file `target` (replaced when
// present), even while other connections read it. Returns the reason when it fails; `target` is
// then removed.
std::optional<QString> CopyDatabaseConsistently(const QString& source, const QString& target);

// Checks that `file` is a sound database of a data-file set: it opens, passes the engine's
// integrity check, holds the household table and nothing the program's catalogue does not know
// (no trigger, no view, no foreign table or index), and this program may open it (not made by a
// newer one). Returns the reason when it does not. The file
// is read as it stands: the caller makes sure no journal lies beside it.
std::optional<QString> CheckSetDatabase(const QString& file);

} // namespace qel::core
