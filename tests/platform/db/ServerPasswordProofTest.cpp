// A password the program hands over goes only to a server that proves it knows it, as far as the
// client library can require that.
#include "platform/db/ServerPasswordProof.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerPasswordProof, EachClientLibraryRequiresWhatItCan)
{
    struct Case {
        int version;
        const char* sslMode;
        const char* options;
    };
    const Case cases[] = {
        // Debian 12's library: the proof only over a secure connection, bound to it.
        {150018, "", ""},
        {150018, "prefer", ""},
        {150018, "require", ";channel_binding=require"},
        {150018, "verify-full", ";channel_binding=require"},
        {120010, "require", ""}, // knows no channel binding
        // From version 16 no other way of asking for the password is answered.
        {160002, "", ";require_auth=scram-sha-256"},
        {170000, "verify-ca", ";require_auth=scram-sha-256;channel_binding=require"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qel::db::passwordProofOptions(c.version, QString::fromLatin1(c.sslMode)), QString::fromLatin1(c.options))
            << c.version << " " << c.sslMode;
}

} // namespace
