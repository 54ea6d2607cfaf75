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
// The function that spells a text as looseText() does, for the loose matches of name searches.
inline constexpr char UnicodeLooseFunction[] = "qel_loose";

// Both texts lower-cased, then compared by UTF-16 code units: -1, 0 or 1.
int compareUnicodeFolded(QStringView a, QStringView b);

// A name as typing searches may also match it, beyond case: "Muller" finds "Müller" and "Obrien"
// "O'Brien". Every letter lower-cased, each accented Latin letter as its plain letter, and
// apostrophes and combining accents left out. Sort orders never use it: a name sorts as stored.
QString looseText(QStringView text);

// looseText() after lower-casing, as a translation of characters for an engine that spells it so:
// each character of `from` becomes the character of `to` at its place, and those of `from`
// beyond the length of `to` are left out.
struct LooseTranslation {
    QString from;
    QString to;
};
const LooseTranslation& looseTranslation();

// Registers the collation and the functions on an open SQLite connection; false when the driver gives no handle.
bool installUnicodeFold(const QSqlDatabase& database);

} // namespace qel::db
