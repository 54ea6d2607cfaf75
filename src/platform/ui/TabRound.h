#pragma once

// The Tab round of a window: Tab goes from box to box in the order they stand as the window is laid
// out, whatever order the code made them in. Each layout is read as it stands: a row from left to
// right, a column from top to bottom, a grid row by row (a box that spans rows keeps its column
// together: the boxes beside it come first, row by row, then the column it stands in), and a group
// (a group box, a page, a sub-layout) whole before the next; a notebook's tabs before its pages.
// Tab leaves a multi-line box as it leaves any other: no box of the program takes a tab character.

class QWidget;

namespace qel::ui {

// Puts the boxes of `window` into its Tab round in that order.
void orderTabRound(QWidget& window);

// Orders every window of the program so whenever it is shown or activated, from then on; calling it
// again changes nothing.
void keepTabRoundsInScreenOrder();

} // namespace qel::ui
