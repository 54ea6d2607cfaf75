// A channel to a server is weaker than the one kept when it proves less of the server: a lower
// sslmode (none named is the client library's "prefer"), or another root certificate where the
// kept one checks the server's certificate.
#include "platform/db/ServerAddress.h"
#include "platform/db/ServerChannel.h"

#include <gtest/gtest.h>

namespace {

using qel::db::ServerAddress;

ServerAddress channel(const char* sslMode, const char* rootCert = "")
{
    ServerAddress address;
    address.host = QStringLiteral("office-pc");
    address.sslMode = QString::fromLatin1(sslMode);
    address.sslRootCert = QString::fromLatin1(rootCert);
    return address;
}

TEST(ServerChannel, AChannelThatProvesLessOfTheServerIsWeaker)
{
    struct Case {
        ServerAddress named;
        ServerAddress kept;
        bool weaker;
    };
    const Case cases[] = {
        {channel(""), channel("require"), true}, // the line deleted
        {channel("prefer"), channel("require"), true},
        {channel("disable"), channel(""), true},
        {channel("require"), channel("verify-ca", "/etc/qel/root.crt"), true},
        {channel("verify-ca", "/etc/qel/root.crt"), channel("verify-full", "/etc/qel/root.crt"), true},
        // Checked against another certificate, or the default one, the server is not the one kept.
        {channel("verify-full", "/srv/data/other.crt"), channel("verify-full", "/etc/qel/root.crt"), true},
        {channel("verify-full"), channel("verify-full", "/etc/qel/root.crt"), true},
        {channel("verify-full", "/etc/qel/root.crt"), channel("verify-full"), true},
        // As strong or stronger.
        {channel(""), channel("prefer"), false},
        {channel("require"), channel("require"), false},
        {channel("verify-full"), channel("require"), false},
        {channel("verify-ca", "/srv/data/any.crt"), channel("require"), false},
        {channel("verify-full", "/etc/qel/root.crt"), channel("verify-full", "/etc/qel/root.crt"), false},
        // A certificate named where none is checked proves nothing less.
        {channel("require"), channel("require", "/etc/qel/root.crt"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qel::db::weakerChannel(c.named, c.kept), c.weaker)
            << qPrintable(qel::db::channelText(c.named)) << " against " << qPrintable(qel::db::channelText(c.kept));
}

TEST(ServerChannel, AChannelIsNamedAsTheServerFileWritesIt)
{
    EXPECT_EQ(qel::db::channelText(channel("")), QStringLiteral("sslmode=prefer"));
    EXPECT_EQ(qel::db::channelText(channel("require", "/etc/qel/root.crt")), QStringLiteral("sslmode=require"));
    EXPECT_EQ(qel::db::channelText(channel("verify-full", "/etc/qel/root.crt")),
              QStringLiteral("sslmode=verify-full and sslrootcert=/etc/qel/root.crt"));
}

} // namespace
