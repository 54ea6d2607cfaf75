#pragma once

// A row added with a navigator's "+" (or its key) is typed into at once: the button had taken the
// focus, and what was typed there was lost.

class QWidget;

namespace qel::db {
class Table;
}

namespace qel::ui {

// After each insert into `table`, `box` takes the focus while it is shown; a grid puts it in the
// new row's first cell, where the first key typed opens the cell's editor.
void focusOnInsert(db::Table& table, QWidget* box);

} // namespace qel::ui
