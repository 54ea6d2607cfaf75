#pragma once

// Turns the text of an input box into capitals, or small letters, as it is typed or pasted.

#include <QValidator>

namespace qel::ui {

class CaseValidator final : public QValidator {
public:
    enum class Case { Upper, Lower };

    CaseValidator(Case letterCase, QObject* parent) : QValidator(parent), case_(letterCase) {}

    State validate(QString& input, int&) const override
    {
        input = case_ == Case::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    Case case_;
};

} // namespace qel::ui
