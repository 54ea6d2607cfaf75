#pragma once

// The login of a set that requires one, as every program asks it: a refused user name or password
// may be typed again, up to MaxLoginAttempts times, before the program gives up.

#include "core/login/LoginPrompt.h"
#include "platform/db/ServerAddress.h"

#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

inline constexpr int MaxLoginAttempts = 3;

struct AcceptedLogin {
    QString userName; // as typed, without the blanks around it
    QString password; // as typed
    QString group;
};

// The group of the user when the name and password are accepted, else nothing: the users'
// dictionary of the set, or the server of a set whose users have logins of their own.
using LoginCheck = std::function<std::optional<QString>(const QString& userName, const QString& password)>;

// Whether to stop asking after a refusal, without a word (the caller has its own).
using StopAsking = std::function<bool()>;

// Asks `prompt` until `check` accepts a user name and password. A refusal is marked by
// `showInvalid` before the next attempt; the last refusal warns under `caption` that the program
// ends. Nothing when the user cancelled (told nothing), `stop` said so after a refusal, or every
// attempt was refused.
std::optional<AcceptedLogin> AskForLogin(const LoginCheck& check, const LoginPrompt& prompt,
                                         const std::function<void()>& showInvalid, const QString& caption,
                                         const StopAsking& stop = {});

// The login of a set on a server whose users have logins of their own, asked before anything of
// the set is opened: the server checks the name and password. Every later opening of the set then
// goes in as that user; an administrator's goes in as the set's owner login (from the
// administrator's own password file, or asked), which the administrators' work needs.
std::optional<AcceptedLogin> AskForServerLogin(const qel::db::ServerAddress& set, const LoginPrompt& prompt,
                                               const std::function<void()>& showInvalid, const QString& caption);

} // namespace qel::core
