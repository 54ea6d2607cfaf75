#pragma once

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

} // namespace qel::widgets
