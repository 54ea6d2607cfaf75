// Connection: who keeps a statement on a server waiting.

#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/ServerMessages.h"

#include <QSqlQuery>
#include <QtDebug>

namespace qel::db {

QStringList Connection::sessionsHoldingTables() const
{
    PGconn* handle = serverHandle(database());
    const int own = handle ? PQbackendPID(handle) : 0;
    QStringList holders;
    try {
        Connection asking;
        asking.openServer(*openedOn_.server);
        // Every login sees who each session is and what it holds, though not what it runs.
        QSqlQuery rows = asking.exec(
            QStringLiteral("SELECT DISTINCT a.usename, a.application_name FROM pg_catalog.pg_locks l "
                           "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                           "WHERE l.locktype = 'relation' AND l.granted AND l.pid <> ? "
                           "AND l.pid <> pg_catalog.pg_backend_pid() "
                           "AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d "
                           "WHERE d.datname = pg_catalog.current_database()) "
                           "AND l.relation IN (SELECT c.oid FROM pg_catalog.pg_class c "
                           "WHERE c.relnamespace = pg_catalog.current_schema()::pg_catalog.regnamespace) "
                           "ORDER BY 1, 2"),
            {own});
        while (rows.next())
            holders << sessionHolderName(rows.value(0).toString(), rows.value(1).toString());
        holders.removeDuplicates();
    } catch (const Error& e) {
        qWarning() << "who holds the tables could not be asked:" << e.what();
    }
    return holders;
}

} // namespace qel::db
