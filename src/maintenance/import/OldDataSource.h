#pragma once

// The rows of an earlier version's tables, read only, from wherever they were put for the import.
// The import asks a source which tables it has, their fields and row counts, and walks a table's
// rows in the order of one key field, or as the source keeps them; each value comes back as the
// source holds it and is turned into the current field's type by oldValueFor().

#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace qel::maintenance {

// A value the source measured as larger than any field takes (LargestOldValue) and so never read;
// the value check refuses it by its field.
struct OversizedOldValue {
    qint64 length = 0;
};

// The order a walk gives the rows of a table in.
enum class RowOrder {
    Key,    // ascending order of the key field, compared as whole numbers
    Stored, // as the source keeps them: the check of every value reads so, since it needs no order
};

// A walk over the rows of one old table: next() moves to the first row, then to each following one,
// and is false after the last.
class OldRows {
public:
    virtual ~OldRows() = default;
    virtual bool next() = 0;
    // The row's place in the order of the key: its key as a whole number, or its number in the
    // walk (from 1) when the walk has no key field.
    virtual qint64 order() const = 0;
    // The position of an old field in the row (any case), or -1 when the table has no such field.
    virtual int indexOf(const QString& oldField) const = 0;
    virtual QVariant at(int position) const = 0;

    // The value of a field by its old name; null when the table lacks it.
    QVariant named(const QString& oldField) const
    {
        const int position = indexOf(oldField);
        return position < 0 ? QVariant() : at(position);
    }
};

class OldDataSource {
public:
    virtual ~OldDataSource() = default;

    // Table names are the old file names without their extension, in any case.
    virtual bool hasTable(const QString& table) const = 0;
    virtual QStringList fields(const QString& table) const = 0;
    virtual qint64 rowCount(const QString& table) const = 0;
    // The rows in `order` (stored order when `keyField` is empty).
    virtual std::unique_ptr<OldRows> rows(const QString& table, const QString& keyField, RowOrder order) const = 0;
    // A key that two rows share, or that a row lacks (an empty text then): a description of the
    // first such key, or nothing when every row has a key of its own.
    virtual std::optional<QString> repeatedKey(const QString& table, const QString& keyField) const = 0;

    bool hasField(const QString& table, const QString& oldField) const
    {
        return fields(table).contains(oldField, Qt::CaseInsensitive);
    }
};

// An old value in the form the current field takes: money read exactly to four places (from a
// number or from decimal text), dates from date or date-and-time text, times from the time part,
// logicals also from "T"/"F" and "Y"/"N". Anything else goes on as it is and is checked when written.
QVariant oldValueFor(const qel::db::FieldDef& field, const QVariant& old);

} // namespace qel::maintenance
