#pragma once

// What a data statement changes, read from its text: the table an INSERT, UPDATE or DELETE
// writes and the fields it names. The connection asks the rights hook about it before running
// the statement, so that a change made with plain SQL is refused like a post or a delete.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {

struct ChangeStatement {
    enum class Kind { Insert, Update, Delete } kind;
    QString table;
    QStringList fields; // the columns an INSERT lists or an UPDATE sets; empty for a DELETE
};

// Nothing for a statement that changes no rows of a table of the set (SELECT, schema statements,
// savepoints, the engine's own tables).
std::optional<ChangeStatement> changeOf(const QString& sql);

} // namespace qel::db
