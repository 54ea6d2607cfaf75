#pragma once

// The stored values of one row, kept by field name, and the person lists (talents, offices ...)
// read from the tables of a set. The profile and child registry printouts draw from these, so
// they need no window and no shared cursor.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qel::db {
class Connection;
class Dataset;
} // namespace qel::db

namespace qel::members {

class RecordValues {
public:
    RecordValues() = default;
    // The current row of an open dataset; fields the user's group may not read stay empty.
    static RecordValues FromCurrentRow(const qel::db::Dataset& dataset);

    QString text(const QString& field) const { return values_.value(field).toString(); }
    QDate date(const QString& field) const;
    bool flag(const QString& field) const { return values_.value(field).toBool(); }
    qint32 number(const QString& field) const { return values_.value(field).toInt(); }
    void set(const QString& field, const QVariant& value) { values_.insert(field, value); }
    bool isEmpty() const { return values_.isEmpty(); }

private:
    QHash<QString, QVariant> values_;
};

// The row of `table` whose key field `keyField` (the first field of index `index`) is `key`;
// nothing when there is none.
std::optional<RecordValues> LoadRecord(qel::db::Connection& connection, const QString& table, const QString& index,
                                       qint32 key);

// The values of `field` of every row of a person's list table ("Talents", "Offices" ...), in the
// order of its "Indiv ID Num Order" index, from the person's first row; the whole list, however long.
QStringList PersonListValues(qel::db::Connection& connection, const QString& table, const QString& field,
                             qint32 indivId);

// The rows of a person's list table as records, in the same order.
QList<RecordValues> PersonListRows(qel::db::Connection& connection, const QString& table, qint32 indivId);

// The members of a household in rank order.
QList<RecordValues> HouseholdMembers(qel::db::Connection& connection, qint32 familyId);

} // namespace qel::members
