#pragma once

// Checks that hold for every row a cursor writes to a table, whichever cursor writes it (a data
// module's, a window's own): the layer that knows the data's rules installs them on the
// connection. Each runs inside the write's transaction, right after the row's statement, so that
// what it reads is what the write commits with; a throw undoes the write and the post fails with
// its message.

#include "platform/db/Schema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace qel::db {

class Connection;
class Dataset;

// A row just written by a post.
struct WrittenRow {
    const TableDef& table;
    const QVector<QVariant>& values; // the stored fields, in the definition's order
    bool inserted = false;
    QStringList changed;             // the fields the statement wrote
    const Dataset* writer = nullptr; // the cursor that posted it

    QVariant value(const QString& field) const;
    bool writes(const QString& field) const { return changed.contains(field, Qt::CaseInsensitive); }
};

class WriteRules {
public:
    using Check = std::function<void(Connection&, const WrittenRow&)>;
    // The words that tell of a row of `table` that another user deleted, by its values as the
    // cursor showed them; nothing for the plain words.
    using GoneWords = std::function<std::optional<QString>(const TableDef& table, const QVector<QVariant>& shown)>;

    // Adds `check` to the writes of `table` (named without regard to case).
    void add(const QString& table, Check check);
    bool covers(const QString& table) const;
    void check(Connection& connection, const WrittenRow& row) const;

    void setGoneWords(GoneWords words) { goneWords_ = std::move(words); }
    std::optional<QString> goneWords(const TableDef& table, const QVector<QVariant>& shown) const;

private:
    QHash<QString, QList<Check>> checks_;
    GoneWords goneWords_;
};

} // namespace qel::db
