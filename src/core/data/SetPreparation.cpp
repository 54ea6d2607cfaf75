#include "SetPreparation.h"

#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupServerRights.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace qel::core {

using qel::db::Dialect;

namespace {

// Only the login that owns the set's tables (or a superuser) changes their layout; a user's own
// login of a set on a server may not.
bool mayChangeLayout(const qel::db::Connection& connection)
{
    if (!connection.openedOn().server)
        return true;
    return connection
        .scalar(QStringLiteral("SELECT pg_catalog.pg_has_role(c.relowner, 'USAGE') FROM pg_catalog.pg_class c "
                               "WHERE c.oid = pg_catalog.to_regclass(?)"),
                {Dialect::quote(QString::fromLatin1(schema::SchemaInfoTable))})
        .toBool();
}

} // namespace

std::optional<QString> PrepareDataSetForUse(qel::db::Connection& connection, bool mayWrite)
{
    if (std::optional<QString> refusal = SchemaRefusal(connection))
        return refusal;
    const std::optional<StoredSchemaVersion> stored = ReadSchemaVersion(connection);
    if (!stored || stored->version >= schema::SchemaVersion)
        return std::nullopt;
    const QString earlier = QStringLiteral("This data-file set was written by an earlier version of QEL.\r");
    if (!mayWrite)
        return earlier + QStringLiteral("Open it once in QEL 2009 to bring it up to date, then start this program again.");
    if (!mayChangeLayout(connection))
        return earlier + QStringLiteral("An administrator's login in QEL 2009 brings it up to date; log in again after that.");
    qel::db::Transaction work(connection);
    UpgradeDataSet(connection);
    if (connection.openedOn().server && connection.openedOn().server->userLogins) {
        SetUpGroupRoles(connection);
        DataSetUsers(connection).matchServerLogins(); // each login with its group's limits as this version sets them
    }
    work.commit();
    return std::nullopt;
}

} // namespace qel::core
