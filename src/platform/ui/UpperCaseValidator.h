#pragma once

#include <QValidator>

namespace qel::ui {

// Turns whatever is typed into capitals as it is typed (state, zip and map boxes).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace qel::ui
