#include "core/login/LoginAttempts.h"

#include "core/users/DataSetUsers.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

std::optional<AcceptedLogin> AskForLogin(const DataSetUsers& users, const LoginPrompt& prompt,
                                         const std::function<void()>& showInvalid, const QString& caption)
{
    for (int attempt = 1; attempt <= MaxLoginAttempts; ++attempt) {
        const std::optional<LoginCredentials> login = prompt ? prompt() : std::nullopt;
        if (!login)
            return std::nullopt;
        if (const std::optional<QString> group = users.verifyLogin(login->userName, login->password))
            return AcceptedLogin{login->userName.trimmed(), login->password, *group};
        if (attempt < MaxLoginAttempts && showInvalid)
            showInvalid();
    }
    qel::ui::prompts().warning(caption, QStringLiteral("You have not entered a valid User Name or Password.\r"
                                                       "The QEL program will be aborted."));
    return std::nullopt;
}

} // namespace qel::core
