#pragma once

// Passwords are kept only as Argon2id hash strings. A password is taken as typed in the program's
// password boxes: lower case and at most 20 characters.

#include <QString>

#include <cstddef>

namespace qel::core {

inline constexpr int MaxPasswordLength = 20;

// Lower-cased and cut to 20 characters, as the password boxes deliver it.
QString NormalizePassword(const QString& typed);

// The work a new hash costs. The program hashes at Argon2id's "interactive" limits, which
// HashHasCurrentCost checks against; only the tests lower it, to keep their many logins quick (each
// hash string carries its own parameters, so checking a password works whatever made its hash).
struct PasswordHashCost {
    unsigned long long operations;
    std::size_t memoryBytes;
};
const PasswordHashCost& ProgramPasswordHashCost();
// Sets the cost of the hashes made from now on and returns the one before.
PasswordHashCost SetPasswordHashCost(const PasswordHashCost& cost);

// An Argon2id hash string of the normalised password (salted; each call gives a new string).
// Throws std::runtime_error when the hashing library cannot work (out of memory).
QString HashPassword(const QString& password);

// True when `password`, normalised, matches the stored hash string.
bool PasswordMatches(const QString& password, const QString& storedHash);

// True when the stored hash was made with the cost this program hashes with today (the program's cost,
// whatever a test set).
bool HashHasCurrentCost(const QString& storedHash);

// The hash a login of an unknown user name is checked against: refusing an unknown name then takes
// as long as refusing a wrong password, so the time of the answer does not tell which names exist.
const QString& UnknownUserHash();

} // namespace qel::core
