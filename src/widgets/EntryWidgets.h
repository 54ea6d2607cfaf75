#pragma once

// Small input helpers of the entry windows.

#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"

#include <QValidator>

namespace qel::widgets {

// Turns whatever is typed into capitals as it is typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// A date box with a calendar that shows dates in the short date format and takes them typed in
// full; an empty box is the empty date (see DateEdit and FieldBinder).
qel::ui::DateEdit* DatePicker(QWidget* parent, const char* name);

// A drop-down that keeps the texts entered in section `section` of "HistoryLists.ini" in the
// program folder, the `mruCount` most recent first; sized by a few characters, so that the window
// fits a 1,024-pixel screen (the layout widens it where there is room).
qel::ui::HistoryComboBox* HistoryBox(QWidget* parent, const QString& name, const QString& section, bool sorted,
                                     int mruCount = 4);

} // namespace qel::widgets
