/*
 * Installs the set's own lock function for the contribution-entry hold, tied to the gifts table.
 * Under a superuser login it also closes the server's own advisory-lock functions.
 * TableLocksLeftOpen checks the same state: it closes the functions when this login may, or else
 * returns a message for the administrator.
 */
#include "TableLockSetup.h"

#include "CommonNames.h"

#include "platform/db/Connection.h"
#include "platform/db/ServerTableLocks.h"

#include <QtDebug>

namespace qel::core {

void SetUpTableLocks(const qel::db::Connection& connection)
{
    qel::db::installTableLockFunctions(connection, {{GiftEntryLockName, schema::GiftsTable}});
    // Only a superuser login closes them here; any other login leaves them open, and
    // TableLocksLeftOpen reports that later.
    if (connection.superuserLogin() && qel::db::advisoryLocksOpen(connection))
        qel::db::closeAdvisoryLocks(connection);
}

std::optional<QString> TableLocksLeftOpen(const qel::db::Connection& connection)
{
    if (!qel::db::advisoryLocksOpen(connection))
        return std::nullopt;
    if (connection.superuserLogin()) {
        qel::db::closeAdvisoryLocks(connection);
        qWarning() << "the server's advisory-lock functions were closed in the set's database";
        return std::nullopt;
    }
    // The message names the database and host of the server the connection was opened on.
    const qel::db::ServerAddress& server = *connection.openedOn().server;
    return QStringLiteral(
               "Every login of the database \"%1\" on the server \"%2\" may still take the server's advisory "
               "locks itself, and so hold a table of this set in sole use against the programs.\r\r"
               "The set works as before. Ask the server's administrator to take the step \"Close the "
               "server's advisory locks\" of the README's \"Putting a set on a server\" once for this database.")
        .arg(server.database, server.host);
}

} // namespace qel::core
