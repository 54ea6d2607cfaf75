#pragma once

// The caption a user reads for an input box of a window, for messages that name the box's field:
// the label whose buddy it is, a check box's own text, or the label before it in its layout (left
// of it in its grid row or above it, before it in a row or column of boxes, its form row's
// label). A box that continues the line above it under that line's caption (a second address
// line) takes that caption. A note in brackets at the caption's end ("(double-click for larger
// area)", "(1-13)") is no part of the field's name.

#include <QString>

class QWidget;

namespace qel::ui {

// The caption without its shortcut mark and closing colon; empty when the box has none.
QString boxCaption(const QWidget* box);

} // namespace qel::ui
