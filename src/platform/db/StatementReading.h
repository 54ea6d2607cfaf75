#pragma once

// What a statement does, read from its text: a read, a transaction step, or a change of one named
// table (and the fields it writes); anything else is unread. The reading is strict: a statement
// is read only when nothing in it could make the server do more than the text shows, so a
// comment, a second statement, a quoting form the reader does not follow, a schema-qualified table,
// a table made by a query, a call of any function but the value functions the program's own
// statements call, or a name of the engine's own objects but the views the program reads leaves the
// statement unread. On a server the connection runs no unread statement for a group whose rights
// restrict anything (see Connection.h).

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {

struct ChangeStatement {
    enum class Kind { Insert, Update, Delete } kind = Kind::Insert;
    QString table;
    // The columns an INSERT lists or an UPDATE sets; nothing where every column may be written (an
    // INSERT without a column list); empty for a DELETE and for INSERT ... DEFAULT VALUES.
    std::optional<QStringList> fields;
};

struct StatementReading {
    enum class Kind { Read, Transaction, Change, Unread } kind = Kind::Unread;
    ChangeStatement change; // for a Change
    QStringList tables;     // for a Read or a Change: every table it names, as named
};

StatementReading readStatement(const QString& sql);

} // namespace qel::db
