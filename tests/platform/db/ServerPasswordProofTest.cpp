// A password the program hands over, or the client library takes from the user's password file,
// goes only to a server that proves it knows it, as far as the client library can require that.
#include "platform/db/ServerPasswordProof.h"

#include <gtest/gtest.h>

namespace {

using qel::db::PasswordSource;

TEST(ServerPasswordProof, EachClientLibraryRequiresWhatItCan)
{
    struct Case {
        int version;
        const char* sslMode;
        PasswordSource source;
        const char* options;
    };
    const Case cases[] = {
        // Debian 12's library: the proof only over a secure connection, bound to it.
        {150018, "", PasswordSource::Typed, ""},
        {150018, "prefer", PasswordSource::Typed, ""},
        {150018, "require", PasswordSource::Typed, ";channel_binding=require"},
        {150018, "verify-full", PasswordSource::Typed, ";channel_binding=require"},
        {120010, "require", PasswordSource::Typed, ""}, // knows no channel binding
        // The owner's stored password likewise, where the certificate does not name the server.
        {150018, "", PasswordSource::PasswordFile, ""},
        {150018, "require", PasswordSource::PasswordFile, ";channel_binding=require"},
        {150018, "verify-ca", PasswordSource::PasswordFile, ";channel_binding=require"},
        {150018, "verify-full", PasswordSource::PasswordFile, ""},
        {120010, "verify-ca", PasswordSource::PasswordFile, ""},
        // From version 16 no other way of asking for a typed password is answered, and a stored
        // one goes neither in the clear nor as MD5.
        {160002, "", PasswordSource::Typed, ";require_auth=scram-sha-256"},
        {170000, "verify-ca", PasswordSource::Typed, ";require_auth=scram-sha-256;channel_binding=require"},
        {160002, "", PasswordSource::PasswordFile, ";require_auth=!password,!md5"},
        {170000, "require", PasswordSource::PasswordFile, ";require_auth=!password,!md5;channel_binding=require"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qel::db::passwordProofOptions(c.version, QString::fromLatin1(c.sslMode), c.source),
                  QString::fromLatin1(c.options))
            << c.version << " " << c.sslMode << " " << int(c.source);
}

} // namespace
