#pragma once

// Set-based work on the rows of one table where a condition holds: count, sum, update, delete
// and copy, each one statement (or one unit of work) on the connection, inside the caller's
// transaction when one is open. The access policy is asked once per call, values are bound, and
// afterwards every open cursor on the table is back in step with the stored rows.
//
//     RowSet(db, splitsDef, Filter::where("Con ID Num", Op::Equal, id)).sumAmount("Amount");
//     RowSet(db, peopleDef, Filter::where("Family ID Num", Op::Equal, 7)).update({{"Mail Flag", true}});
//     people.visibleRows().count();           // what the cursor shows: link, range and filter
//
// BulkAppend adds many rows through one prepared statement, with or without their own keys.

#include "platform/db/Currency.h"
#include "platform/db/Dialect.h"
#include "platform/db/Filter.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace qel::db {

class Connection;

using Assignments = QList<std::pair<QString, QVariant>>;

class RowSet {
public:
    RowSet(Connection& connection, const TableDef& table, const Filter& where = {});
    // Only the rows that also pass `filter`.
    RowSet where(const Filter& filter) const;
    // The order copyTo() appends in (and so gives out new keys in).
    RowSet orderedBy(const QStringList& fields) const;

    // Throw the RightsError that update() or remove() would, without touching a row: a tool asks
    // before it counts what it would change.
    void checkUpdate(const QStringList& fields) const;
    void checkRemove() const;

    qint64 count() const;
    // The sum of a numeric field in its in-memory form (null when no row); sumAmount for money.
    QVariant sum(const QString& field) const;
    Currency sumAmount(const QString& field) const;
    // Each different combination of the fields' values once, in their in-memory form, in no
    // particular order.
    QList<QVariantList> distinct(const QStringList& fields) const;
    // Sets fields of every row; returns how many rows changed. Values are checked as a post
    // checks them (width, type, required).
    int update(const Assignments& assignments) const;
    int remove() const;
    // Inside the caller's transaction: keeps other writers off these rows until it ends (a change
    // of theirs waits, and then finds what this one wrote); returns how many rows there are.
    int lock() const;
    // Reads `field` of every row once and writes back, by row through one prepared statement, the
    // value `change` makes of it, with `alsoSet` on the same rows; a row whose value stays as it
    // is, is not written. One transaction; returns how many rows changed.
    using ValueChange = std::function<QVariant(const QVariant& value)>;
    int rewrite(const QString& field, const ValueChange& change, const Assignments& alsoSet = {}) const;
    // The same over several fields of a row at once: `change` is given the row's values of
    // `fields`, in their order, and gives back their new values in that order.
    using RowChange = std::function<QVariantList(const QVariantList& values)>;
    int rewrite(const QStringList& fields, const RowChange& change, const Assignments& alsoSet = {}) const;
    // How many rows rewrite(fields, change) would write, read without writing.
    qint64 countChanging(const QStringList& fields, const RowChange& change) const;
    // Appends to `target` one row per row here, `fields` copied by name (or `targetFields` in
    // order when given) and `constants` set on each; returns how many rows were added.
    int copyTo(const TableDef& target, const QStringList& fields, const Assignments& constants = {},
               const QStringList& targetFields = {}) const;

private:
    friend class Table; // hands out its visible rows, whose condition it builds itself
    RowSet(Connection& connection, const TableDef& table, Statement condition);
    QString condition(QVariantList& values) const;
    const FieldDef& field(const QString& name) const;
    // Throws the RightsError of opening the table or reading one of `fields`.
    void checkRead(const QStringList& fields) const;
    // The row id and the new stored values of each row that `change` alters; the caller checks
    // the rights.
    QList<std::pair<QVariant, QVariantList>> changedRows(const QStringList& fields, const RowChange& change) const;
    void checkOpen() const;
    void changed(const QString& table) const;

    Connection* connection_;
    TableDef table_;
    Filter where_;
    QStringList order_;
    Statement extra_; // a condition made by the Table itself
};

class BulkAppend {
public:
    // `fields` in the order of each appended row's values; naming the auto-increment field keeps
    // the rows' own keys, and the key counter then goes on after the highest of them.
    BulkAppend(Connection& connection, const TableDef& table, const QStringList& fields);
    ~BulkAppend();
    BulkAppend(const BulkAppend&) = delete;
    BulkAppend& operator=(const BulkAppend&) = delete;

    void append(const QVariantList& values);
    // Ends the work: raises the key counter, brings cursors in step; returns the rows added.
    int finish();

private:
    Connection& connection_;
    TableDef table_;
    QList<FieldDef> fields_;
    bool explicitKeys_ = false;
    QSqlQuery insert_;
    int added_ = 0;
    bool finished_ = false;
};

} // namespace qel::db
