#pragma once

#include "platform/ui/DateEdit.h"

namespace qel::widgets {

// A date box with a calendar that shows dates in the short date format and takes them typed in
// full; an empty box is the empty date (see DateEdit and FieldBinder).
qel::ui::DateEdit* DatePicker(QWidget* parent, const char* name);

} // namespace qel::widgets
