#pragma once

// The client library's own connection under a server connection of Qt SQL, for what only the
// client library does (a password's verifier, the session's process on the server).

#include <QSqlDatabase>

#include <libpq-fe.h>

namespace qel::db {

// Nothing for a connection that is not to a server.
PGconn* serverHandle(const QSqlDatabase& database);

} // namespace qel::db
