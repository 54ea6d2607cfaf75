#include "platform/db/ServerPasswordProof.h"

#include <QStringList>

namespace qel::db {

QString passwordProofOptions(int clientVersion, const QString& sslMode)
{
    QString options;
    if (clientVersion >= 160000)
        options += QStringLiteral(";require_auth=scram-sha-256");
    static const QStringList secure{QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    if (clientVersion >= 130000 && secure.contains(sslMode))
        options += QStringLiteral(";channel_binding=require");
    return options;
}

} // namespace qel::db
