#pragma once

// A household chosen in a family finder, shown in a window's family table: found by its number,
// also when another workstation added it after the table read its rows.

#include <QString>

namespace qel::db {
class Table;
}

namespace qel::members {

// Moves `families` to the household with this "Family ID Num" (its rows read again when they do
// not hold it yet). False, after telling the user under `caption` that the household is not in
// the data file, when the set holds no such household among the table's rows: the table then
// stays on the household it showed. A database failure is shown and also gives false.
bool ShowChosenHousehold(qel::db::Table& families, qint32 familyId, const QString& caption);

} // namespace qel::members
