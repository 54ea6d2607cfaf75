#pragma once

// What a user is told when the engine could not do its work for a reason outside the program: a
// server that refused the login, is unknown, wants another kind of secure connection, did not
// answer or went away, or a shared local set that another workstation held too long. Each says
// what happened in the office's words; the client library's own text goes to the log.

#include <QString>
#include <QStringList>

namespace qel::db {

struct ServerAddress;

// Why opening a connection to the server at `host` failed, from the client library's `driverText`.
QString serverFailureMessage(const QString& host, const QString& user, const QString& database,
                             const QString& driverText);
// The server and database as the user finds them in "QEL Server.txt": "host" (port N, database "name").
QString serverName(const ServerAddress& server);
// The connection to `server` broke during the session, while a change was being saved (`saving`)
// or while nothing was.
QString connectionLostMessage(const ServerAddress& server, bool saving);
// The same for a printout, which only reads: nothing was changed. `server` is as `serverName` gives it.
QString connectionLostWhilePrintingMessage(const QString& server);
// `server` is still unreachable (a later action during the same outage).
QString stillUnreachableMessage(const ServerAddress& server);
// `server` answers but refuses the session's login again: its user was removed or their password changed.
QString loginRefusedAgainMessage(const ServerAddress& server);
// Whether a driver text says the server refused the login itself (its name, password or entry).
bool isLoginRefused(const QString& driverText);
// Whether a driver text says the connection to the server is gone.
bool isConnectionLost(const QString& driverText);
// Whether a driver text says the session was gone before the statement could be done: the server
// ended it (a stop or restart) or the statement was never sent.
bool isSessionEndedBeforeStatement(const QString& driverText);

// The server ended a statement that ran past the time limit of the user's group.
extern const QString TimeLimitMessage;
bool isPastTimeLimit(const QString& driverText);

// A statement that waited `waitedMs` for a table or row another session held (SQLSTATE 55P03 on a
// server, a busy file of a local set) and was stopped: what the user is told, naming `holders`
// (Connection::sessionsHoldingTables, a local set's session files) when any are known.
inline const QString LockWaitState = QStringLiteral("55P03");
QString lockWaitMessage(int waitedMs, const QStringList& holders);

// A session of the server as a refusal names it: by the login the server knows, then by the label
// its client gave it (application_name, "QEL2009 on desk-2"), which any client chooses freely and
// so is shown only as its own words, quoted and cut short:
// qel_church.gina (its session says "psql at desk 3").
QString sessionHolderName(const QString& login, const QString& label);
// How many characters of a session's label a refusal shows.
inline constexpr int ShownLabelLength = 40;

// The server refused a statement because the login's group lacks a right to what it names
// (SQLSTATE 42501): what the user is told, naming the table, column or other object when the
// server's text does.
inline const QString InsufficientPrivilegeState = QStringLiteral("42501");
QString missingRightMessage(const QString& driverText);

// Whether a local engine's text says the set stayed locked by another workstation past the wait.
bool isBusy(const QString& driverText);

} // namespace qel::db
