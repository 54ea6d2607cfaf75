#include "core/login/ServerPasswordPrompt.h"

#include "core/data/SetDatabase.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <optional>

namespace qel::core {

void InstallServerPasswordPrompt()
{
    SetDatabase::SetPasswordPrompt([](const QString& server, const QString& user) -> std::optional<QString> {
        bool ok = false;
        const QString password = QInputDialog::getText(
            QApplication::activeWindow(), QStringLiteral("Database Server"),
            QStringLiteral("Password of %1 on the database server %2:").arg(user, server), QLineEdit::Password,
            QString(), &ok);
        if (!ok)
            return std::nullopt;
        return password;
    });
}

} // namespace qel::core
