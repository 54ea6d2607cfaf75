#pragma once

// A grid whose columns the user must see whole: each column at least as wide as its title, and the
// grid at least as wide as its columns, so that the window's layout makes room for all of them.

class QTableView;

namespace qel::ui {

// The width a column needs to show its title whole, with the room of the sort arrow.
int titleWidth(const QTableView& grid, int column);

// Call after the columns have their widths; again when the columns change.
void showEveryColumn(QTableView& grid);

} // namespace qel::ui
