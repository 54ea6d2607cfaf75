#pragma once

// Small input helpers of the entry windows.

#include "platform/ui/DateEdit.h"

#include <QValidator>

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
