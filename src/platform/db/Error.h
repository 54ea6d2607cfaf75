#pragma once

// The one error convention of the dataset layer: operations that fail throw an Error. Its kind
// tells the caller what went wrong without parsing text; the user message is what a window shows,
// the driver message and statement are for logs and tests.

#include <QString>

#include <stdexcept>

namespace qel::db {

enum class ErrorKind {
    Database,   // the engine refused a statement or a connection
    Rights,     // the access policy refused the operation
    Validation, // a value broke a field rule (required, width, type) or a before-event refused
    Lock,       // the table is held by another user in a way that excludes this use
    Usage,      // the call does not fit the dataset's state (not open, no index, ...)
    Declined,   // the user answered No to a before-event's own question: there is nothing to show
};

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& userMessage, const QString& driverMessage = {},
          const QString& sql = {});

    ErrorKind kind() const { return kind_; }
    const QString& userMessage() const { return userMessage_; }
    const QString& driverMessage() const { return driverMessage_; }
    const QString& sql() const { return sql_; }

private:
    ErrorKind kind_;
    QString userMessage_;
    QString driverMessage_;
    QString sql_;
};

// Writes the driver message and statement of `error` to the log: they are for whoever reads the
// log, never for a message box (what() carries them too, so a box shows the user message only).
void logError(const Error& error);

// The engine refused a statement: carries the driver's message and the failing SQL.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& userMessage, const QString& driverMessage, const QString& sql = {})
        : Error(ErrorKind::Database, userMessage, driverMessage, sql) {}
};

// The server could not be reached, or the connection to it broke; the message says which and why.
class UnreachableError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    // The connection to the server at `host` broke under a statement of the session: whatever the
    // statement's work was writing was rolled back by the server.
    static UnreachableError lost(const QString& host, const QString& userMessage, const QString& driverMessage,
                                 const QString& sql)
    {
        UnreachableError error(userMessage, driverMessage, sql);
        error.lostHost_ = host;
        return error;
    }
    // The host whose connection broke; empty when the server could not be reached at all.
    const QString& lostHost() const { return lostHost_; }

private:
    QString lostHost_;
};

// A post found a field it changes changed by another user since the row was shown; nothing was
// written, and the row shows what is stored (see Table::post).
class ConflictError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The row a cursor showed was deleted by another user (another workstation or window) since the
// cursor read it: an edit, a save or a delete of it found nothing to work on. The message names the
// row as the connection's write rules word it ("Joshua Douglas is no longer on file: ..."), else
// says the record was deleted by another user.
class RowGoneError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The access policy of the connection refused an open, post, delete or field read.
class RightsError : public Error {
public:
    explicit RightsError(const QString& userMessage) : Error(ErrorKind::Rights, userMessage) {}
};

// A value broke a field rule, or a before-event refused the operation with this message.
class ValidationError : public Error {
public:
    explicit ValidationError(const QString& userMessage) : Error(ErrorKind::Validation, userMessage) {}
};

// The user declined a before-event's question (delete this gift?): the operation stops, nothing is
// shown.
class DeclinedError : public Error {
public:
    DeclinedError() : Error(ErrorKind::Declined, QStringLiteral("Declined by the user.")) {}
};

// Another user holds the table in a way that excludes the requested opening, or held a table or row
// a statement needed past the bounded wait (then with the driver's text and the statement): a wait,
// never broken data.
class LockError : public Error {
public:
    explicit LockError(const QString& userMessage, const QString& driverMessage = {}, const QString& sql = {})
        : Error(ErrorKind::Lock, userMessage, driverMessage, sql) {}
};

// The call does not fit the state of the dataset (closed, no such field or index, ...).
class UsageError : public Error {
public:
    explicit UsageError(const QString& userMessage) : Error(ErrorKind::Usage, userMessage) {}
};

} // namespace qel::db
