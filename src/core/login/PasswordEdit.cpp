/*
 * Gives every password box the same setup, and words the notice shown after a password is saved.
 */
#include "PasswordEdit.h"

#include "core/users/PasswordHash.h"

#include "platform/ui/CaseValidator.h"

#include <QLineEdit>

namespace qel::core {

void MakePasswordEdit(QLineEdit* edit)
{
    edit->setMaxLength(MaxPasswordLength);
    // The validator is parented to the edit, so Qt deletes it along with the edit.
    edit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Lower, edit));
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
}

QString PasswordSavedMessage(const QString& user)
{
    return QStringLiteral("New password saved for %1.").arg(user);
}

} // namespace qel::core
