/*
 * Hashes and checks passwords with libsodium's Argon2id. Every password is lower-cased and cut to
 * MaxPasswordLength before it is used. New hashes use a cost that SetPasswordHashCost can change,
 * while HashHasCurrentCost always checks against the program's fixed interactive cost. Each entry
 * point first makes sure libsodium has been initialised.
 */
#include "PasswordHash.h"

#include "platform/text/ProcessState.h"

#include <sodium.h>

#include <stdexcept>
#include <utility>

namespace qel::core {

namespace {

void ensureSodium()
{
    // sodium_init runs only once. A negative result means it failed, and since that result is
    // kept, every later call throws.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("The password library could not be initialised.");
}

PasswordHashCost& hashCost()
{
    static PasswordHashCost cost = ProgramPasswordHashCost();
    return cost;
}

// The lambda given to ProcessState puts the program's cost back in place of whatever
// SetPasswordHashCost set.
const qel::text::ProcessState hashCostState("SetPasswordHashCost", [] { hashCost() = ProgramPasswordHashCost(); });

} // namespace

const PasswordHashCost& ProgramPasswordHashCost()
{
    static const PasswordHashCost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
    return cost;
}

PasswordHashCost SetPasswordHashCost(const PasswordHashCost& cost)
{
    return std::exchange(hashCost(), cost);
}

const QString& UnknownUserHash()
{
    // Made with HashPassword's parameters from random bytes nobody knows.
    static const QString hash = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$Ij6gPdELRuEN5YQPU3l/xg$yJSGE3URNbRvmP33b2ThJMQYnYh9dlXfEU5huqphYsM");
    return hash;
}

QString NormalizePassword(const QString& typed)
{
    // For example, "SecretPassword123456XYZ" becomes "secretpassword123456".
    return typed.toLower().left(MaxPasswordLength);
}

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = NormalizePassword(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              hashCost().operations, hashCost().memoryBytes, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("The password could not be hashed (out of memory).");
    // The encoded hash string is plain ASCII, so reading it as Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

bool HashHasCurrentCost(const QString& storedHash)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), ProgramPasswordHashCost().operations,
                                          ProgramPasswordHashCost().memoryBytes)
        == 0;
}

bool PasswordMatches(const QString& password, const QString& storedHash)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // The stored string, with its terminating NUL, must fit in crypto_pwhash_STRBYTES. An empty or
    // overlong value is refused before libsodium reads it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = NormalizePassword(password).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace qel::core
