#pragma once

// How a program asks its user for a user name and password: the login dialog in the programs, a
// scripted answer in tests.

#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

struct LoginCredentials {
    QString userName;
    QString password;
};

// Nothing when the user cancels.
using LoginPrompt = std::function<std::optional<LoginCredentials>()>;

} // namespace qel::core
