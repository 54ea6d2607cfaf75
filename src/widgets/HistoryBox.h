#pragma once

#include "platform/ui/HistoryComboBox.h"

namespace qel::widgets {

// A drop-down that keeps the texts entered in section `section` of "HistoryLists.ini" in the
// program folder, the `mruCount` most recent first; sized by a few characters, so that the window
// fits a 1,024-pixel screen (the layout widens it where there is room).
qel::ui::HistoryComboBox* HistoryBox(QWidget* parent, const QString& name, const QString& section, bool sorted,
                                     int mruCount = 4);

} // namespace qel::widgets
