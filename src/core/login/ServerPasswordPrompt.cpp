/*
 * Gives SetDatabase the masked input box it calls when a server needs a password it does not
 * already have.
 */
#include "core/login/ServerPasswordPrompt.h"

#include "core/data/SetDatabase.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <optional>

namespace qel::core {

void InstallServerPasswordPrompt()
{
    SetDatabase::SetPasswordPrompt([](const SetDatabase::PasswordRequest& request) -> std::optional<QString> {
        bool ok = false;
        const QString password =
            QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Database Server"),
                                  SetDatabase::PasswordQuestion(request), QLineEdit::Password, QString(), &ok);
        // Cancel returns nothing, but OK on an empty box returns an empty password, which is
        // passed on as an answer.
        if (!ok)
            return std::nullopt;
        return password;
    });
}

} // namespace qel::core
