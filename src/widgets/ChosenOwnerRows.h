#pragma once

// Rows typed for the person or household a names list has chosen (learning rows, offices): a
// write of them refused because the one chosen is no longer on file (deleted at another
// workstation) is said, and the row being typed is given up, since it can be stored for no one
// now; then the list reads its rows again and chooses no one, their name kept in its box
// (SearchingList::ChosenGone), so that nothing typed or pressed next is stored on whoever took
// their place. Other refusals are said, and the row stays to be mended.

#include <functional>

namespace qel::db {
class Table;
}
namespace qel::ui {
class EditableGrid;
}

namespace qel::widgets {

class RecordNavigator;
class SearchingList;

// Runs `write` for the one `names` has chosen; `rows` holds the row being typed for them (nullptr:
// none). Refusals come under the window's caption. True when it went through.
bool StoreForChosen(SearchingList& names, qel::db::Table* rows, const std::function<void()>& write);

// The grid's own saves of its rows, and those of its navigator, go that way: the rows of the
// grid's table (whichever it shows at the time) belong to the one `names` has chosen. A name typed
// or moved to in the list while such a row is typed for someone gone gives the row up and goes on
// (SearchingList::SetRowsOfChosen).
void KeepRowsWithChosen(qel::ui::EditableGrid& grid, SearchingList& names, RecordNavigator* navigator = nullptr);

} // namespace qel::widgets
