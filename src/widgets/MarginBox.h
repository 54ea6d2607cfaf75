#pragma once

// The inch boxes of the report windows: a page margin from 0 to 9.99 inches with two decimals
// ("#.##"), a wrong entry put back when the box is left, and a label offset of the label windows
// (three decimals, either side of the sheet's edge), a wrong entry left for the window to refuse.

#include "platform/ui/InchEdit.h"

class QWidget;

namespace qel::widgets {

qel::ui::InchEdit* MakeMarginBox(QWidget* parent, const char* name);
qel::ui::InchEdit* MakeOffsetEdit(QWidget* parent, const char* name);

} // namespace qel::widgets
