#pragma once

// A person's dated rows (attendance, visits) show oldest first on "Indiv ID Num Order" and newest
// first on its reverse; a click on the date column's title switches between the two.

namespace qel::db {
class Table;
}

namespace qel::members {

void SwitchDateOrder(qel::db::Table& table);

} // namespace qel::members
