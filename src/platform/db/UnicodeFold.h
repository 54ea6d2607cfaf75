#pragma once

// Case folding of text keys beyond A to Z. The SQLite engine's own NOCASE folds only the 26 ASCII
// letters, so "Ärger" and "ärger" would sort and compare apart. Every SQLite connection of the
// program registers one collation that lower-cases every letter, the same way the cursors' key
// lists compare in memory, and the catalogue's case-folded indexes and orders name it.
// A connection without it can read the tables but cannot write to them or check such an index:
// whoever opens a set's database file installs it first.

#include <QSqlDatabase>
#include <QStringView>

namespace qel::db {

// The collation's name as it stands in the stored index definitions.
inline constexpr char UnicodeFoldCollation[] = "QEL_FOLD";
// The function that lower-cases every letter, for case-insensitive pattern matches.
inline constexpr char UnicodeLowerFunction[] = "qel_lower";

// Both texts lower-cased, then compared by UTF-16 code units: -1, 0 or 1.
int compareUnicodeFolded(QStringView a, QStringView b);

// Registers the collation and the function on an open SQLite connection; false when the driver gives no handle.
bool installUnicodeFold(const QSqlDatabase& database);

} // namespace qel::db
