#pragma once

// What a user is told when the engine could not do its work for a reason outside the program: a
// server that refused the login, is unknown, wants another kind of secure connection, did not
// answer or went away, or a shared local set that another workstation held too long. Each says
// what happened in the office's words; the client library's own text goes to the log.

#include <QString>

namespace qel::db {

// Why opening a connection to the server at `host` failed, from the client library's `driverText`.
QString serverFailureMessage(const QString& host, const QString& user, const QString& database,
                             const QString& driverText);
// The connection to the server at `host` broke during the session.
QString connectionLostMessage(const QString& host);
// The same for a printout, which only reads: nothing was changed.
QString connectionLostWhilePrintingMessage(const QString& host);
// The server at `host` is still unreachable (a later action during the same outage).
QString stillUnreachableMessage(const QString& host);
// Whether a driver text says the connection to the server is gone.
bool isConnectionLost(const QString& driverText);

// A shared local set stayed locked by another workstation past the wait.
extern const QString BusyMessage;
bool isBusy(const QString& driverText);

} // namespace qel::db
