#pragma once

// A new telephone area code for the households of one city (or of all) and their members: each
// phone that begins with the old code gets the new code in its place, the rest of it kept.

#include <QString>

namespace qel::maintenance {

class BulkChange;

// The phone with its first three characters replaced by `newCode`; its length is kept.
QString ReplaceAreaCode(const QString& phone, const QString& newCode);
// Three digits, as both code entries must hold before a conversion.
bool IsAreaCode(const QString& entry);

// Adds to `change` the phones of the households that pass the city test and of their members
// that begin with `oldCode`.
void AddAreaCodeChange(BulkChange& change, const QString& cityEntry, const QString& oldCode, const QString& newCode);

} // namespace qel::maintenance
