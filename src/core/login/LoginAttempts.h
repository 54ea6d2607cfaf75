#pragma once

// The login of a set that requires one, as every program asks it: a refused user name or password
// may be typed again, up to MaxLoginAttempts times, before the program gives up.

#include "core/login/LoginPrompt.h"

#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

class DataSetUsers;

inline constexpr int MaxLoginAttempts = 3;

struct AcceptedLogin {
    QString userName; // as typed, without the blanks around it
    QString password; // as typed
    QString group;
};

// Asks `prompt` until `users` accept a user name and password. A refusal is marked by
// `showInvalid` before the next attempt; the last refusal warns under `caption` that the program
// ends. Nothing when the user cancelled (told nothing) or every attempt was refused.
std::optional<AcceptedLogin> AskForLogin(const DataSetUsers& users, const LoginPrompt& prompt,
                                         const std::function<void()>& showInvalid, const QString& caption);

} // namespace qel::core
