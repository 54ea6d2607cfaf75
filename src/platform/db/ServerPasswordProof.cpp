#include "platform/db/ServerPasswordProof.h"

#include <QStringList>

namespace qel::db {

QString passwordProofOptions(int clientVersion, const QString& sslMode, PasswordSource source)
{
    const bool typed = source == PasswordSource::Typed;
    QString options;
    if (clientVersion >= 160000)
        options += typed ? QStringLiteral(";require_auth=scram-sha-256") : QStringLiteral(";require_auth=!password,!md5");
    // verify-full proves the server by its certificate and name; a login by a client certificate
    // of the user's own, with no password, still works there.
    static const QStringList unnamed{QStringLiteral("require"), QStringLiteral("verify-ca")};
    if (clientVersion >= 130000 && (unnamed.contains(sslMode) || (typed && sslMode == QLatin1String("verify-full"))))
        options += QStringLiteral(";channel_binding=require");
    return options;
}

} // namespace qel::db
