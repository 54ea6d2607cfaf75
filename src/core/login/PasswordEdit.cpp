#include "PasswordEdit.h"

#include "core/users/PasswordHash.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Lower-cases the text as it is typed or pasted.
class LowerCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

void MakePasswordEdit(QLineEdit* edit)
{
    edit->setMaxLength(MaxPasswordLength);
    edit->setValidator(new LowerCaseValidator(edit));
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
}
