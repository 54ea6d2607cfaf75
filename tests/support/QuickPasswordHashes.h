#pragma once

// The test programs hash passwords at the least cost the hashing library allows (see TestMain): at
// the program's cost each hash and each login check takes a tenth of a second, far more on a busy
// machine, and the tests add users and log in hundreds of times. A test of the program's cost hashes
// at it for its own time with ProgramPasswordHashes.

#include "core/users/PasswordHash.h"

#include <QtGlobal>

#include <sodium.h>

namespace qel::test {

inline const core::PasswordHashCost QuickPasswordHashCost{crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                                          crypto_pwhash_argon2id_MEMLIMIT_MIN};

class ProgramPasswordHashes {
public:
    ProgramPasswordHashes() : before_(core::SetPasswordHashCost(core::ProgramPasswordHashCost())) {}
    ~ProgramPasswordHashes() { core::SetPasswordHashCost(before_); }
    Q_DISABLE_COPY_MOVE(ProgramPasswordHashes)

private:
    core::PasswordHashCost before_;
};

} // namespace qel::test
