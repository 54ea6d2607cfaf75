#pragma once

// Rows typed for the person or household a names list has chosen (learning rows, offices, gifts,
// attendance marks): a write of them refused because the one chosen is no longer on file (deleted at
// another workstation) is said, and the row being typed is given up, since it can be stored for no
// one now; then the list reads its rows again and chooses no one, their name kept in its box
// (SearchingList::ChosenGone), so that nothing typed or pressed next is stored on whoever took
// their place. Other refusals are said, and the row stays to be mended.

#include <functional>

namespace qel::db {
class Error;
class Table;
}
namespace qel::ui {
class EditableGrid;
}

namespace qel::widgets {

class RecordNavigator;
class SearchingList;

// What a window gives up when the one its list chose is gone, and how it says so.
struct ChosenGoneRoad {
    // The row being typed for them, given up (nullptr: none).
    qel::db::Table* rows = nullptr;
    // The rest of the window's work for them that ends (an entry), before the list reads its rows
    // again.
    std::function<void()> end;
    // How the refusal is said; by default in a box under the window's caption.
    std::function<void(const qel::db::Error&)> say;
};

// Runs `write` for the one `names` has chosen. Refusals come under the window's caption. True
// when it went through.
bool StoreForChosen(SearchingList& names, const std::function<void()>& write, const ChosenGoneRoad& road = {});

// Before an entry begins for the one `names` has chosen (a gift opened, a window opened for them):
// true while they are on file. One deleted at another workstation since the list was read is said
// at once, as their first write would be refused, and the window goes the same road as after that
// refusal: no entry begins for them, nor for whoever took their place in the list.
bool ChosenOnFile(SearchingList& names, const ChosenGoneRoad& road = {});

// The grid's own saves of its rows, and those of its navigator, go that way: the rows of the
// grid's table (whichever it shows at the time) belong to the one `names` has chosen. A name typed
// or moved to in the list while such a row is typed for someone gone gives the row up and goes on
// (SearchingList::SetRowsOfChosen).
void KeepRowsWithChosen(qel::ui::EditableGrid& grid, SearchingList& names, RecordNavigator* navigator = nullptr);

} // namespace qel::widgets
