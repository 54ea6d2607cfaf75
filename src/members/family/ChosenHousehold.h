#pragma once

// A household chosen in a family finder, shown in a window's family table: found by its number,
// also when another workstation added it after the table read its rows; and shown as stored when
// a window opens on it.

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

// Reads the open tables of `families` and of their `people` again, each keeping the row it stands
// on: a window that opens on a household (or a finder that opens one) shows what other
// workstations saved since, not the rows these tables, kept open for the run, read before.
void ReadHouseholdsAgain(qel::db::Table& families, qel::db::Table& people);

} // namespace qel::members
