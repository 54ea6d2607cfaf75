#pragma once

// Small input helpers of the entry windows.

#include <QDateEdit>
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

// A date box with a calendar that shows dates in the short date format; its minimum date stands
// for the empty date and shows blank (see FieldBinder).
QDateEdit* DatePicker(QWidget* parent, const char* name);
