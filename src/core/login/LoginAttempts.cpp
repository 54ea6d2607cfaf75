/*
 * Runs the login loop the programs share, which retries a refused name and password and warns once
 * every attempt is spent. For a set whose users log in to the server, it wraps that loop with the
 * server's own check and records the user's own login for later openings of the set.
 */
#include "core/login/LoginAttempts.h"

#include "core/data/SetDatabase.h"
#include "core/users/ServerLogin.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

std::optional<AcceptedLogin> AskForLogin(const LoginCheck& check, const LoginPrompt& prompt,
                                         const std::function<void()>& showInvalid, const QString& caption,
                                         const StopAsking& stop)
{
    // Counting from 1 means the last refusal skips showInvalid and leaves the loop for the closing
    // warning.
    for (int attempt = 1; attempt <= MaxLoginAttempts; ++attempt) {
        // A missing prompt counts as a cancel, so no attempt is made and no warning is shown.
        const std::optional<LoginCredentials> login = prompt ? prompt() : std::nullopt;
        if (!login)
            return std::nullopt;
        // The check gets the name as typed; only the name in the accepted login is trimmed.
        if (const std::optional<QString> group = check(login->userName, login->password))
            return AcceptedLogin{login->userName.trimmed(), login->password, *group};
        // A stop after a refusal ends the loop without the closing warning below.
        if (stop && stop())
            return std::nullopt;
        if (attempt < MaxLoginAttempts && showInvalid)
            showInvalid();
    }
    qel::ui::prompts().warning(caption, QStringLiteral("You have not entered a valid User Name or Password.\r"
                                                       "The QEL program will be aborted."));
    return std::nullopt;
}

std::optional<AcceptedLogin> AskForServerLogin(const qel::db::ServerAddress& set, const LoginPrompt& prompt,
                                               const std::function<void()>& showInvalid, const QString& caption)
{
    // This clears any user login kept from before. A refused or cancelled login, or one whose
    // group WorksThroughOwnLogin rejects, therefore leaves no earlier user's login in place.
    SetDatabase::SetUserLogin(std::nullopt);
    const std::optional<AcceptedLogin> login = AskForLogin(
        [&set](const QString& userName, const QString& password) { return CheckServerLogin(set, userName, password); },
        prompt, showInvalid, caption);
    if (login && WorksThroughOwnLogin(login->group))
        SetDatabase::SetUserLogin(UserLoginAddress(set, login->userName, login->password));
    return login;
}

} // namespace qel::core
