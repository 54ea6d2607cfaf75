/*
 * Orders the client library's sslmodes and compares two server addresses by how much of the server
 * each connection proves. An empty mode is always treated as the library default, prefer.
 */
#include "platform/db/ServerChannel.h"

#include "platform/db/ServerAddress.h"

#include <QStringList>

namespace qel::db {

namespace {

// From the weakest up.
const QStringList& sslModes()
{
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

qsizetype rank(const QString& mode)
{
    // An empty mode ranks as prefer (2). A mode not in the list ranks -1, below disable.
    return sslModes().indexOf(effectiveSslMode(mode));
}

// The server's certificate is checked against a root certificate.
bool checksCertificate(const QString& mode)
{
    // Only verify-ca and verify-full, ranks 4 and up, check the certificate.
    return rank(mode) >= sslModes().indexOf(QStringLiteral("verify-ca"));
}

} // namespace

bool isSslMode(const QString& mode)
{
    return sslModes().contains(mode);
}

QString effectiveSslMode(const QString& mode)
{
    return mode.isEmpty() ? QStringLiteral("prefer") : mode;
}

bool weakerChannel(const ServerAddress& named, const ServerAddress& kept)
{
    // Example: named "require" (3) against kept "verify-ca" (4) is weaker. If both are verify-ca,
    // it is weaker only when the root certificates differ.
    if (rank(named.sslMode) < rank(kept.sslMode))
        return true;
    return checksCertificate(kept.sslMode) && named.sslRootCert != kept.sslRootCert;
}

QString channelText(const ServerAddress& server)
{
    QString text = QStringLiteral("sslmode=") + effectiveSslMode(server.sslMode);
    // A root certificate appears only where it is used; under require or below it is left out even
    // if set.
    if (checksCertificate(server.sslMode) && !server.sslRootCert.isEmpty())
        text += QStringLiteral(" and sslrootcert=") + server.sslRootCert;
    return text;
}

} // namespace qel::db
