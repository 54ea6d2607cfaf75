#pragma once

// The one in-memory form of each field type, and the conversions to and from the database.
//
//   Text, Memo    QString without trailing blanks; empty text is null
//   AutoInc, Int  qlonglong                 Double   double
//   Money         qlonglong ten-thousandths (Currency::raw)
//   Logical       bool (0/1 in the database)
//   Date          QString "YYYY-MM-DD"      Time     QString "HH:MM:SS"
//   Binary        QByteArray; empty is null
// A null QVariant is an empty field of any type.

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QVariant>

namespace qel::db {

class SqliteRows;

struct FieldValue {
    // A value read from the database, in the in-memory form.
    static QVariant fromDatabase(const FieldDef& field, const QVariant& stored);
    // The same for a column of a row read straight from the engine, without the driver's form
    // between (the common numbers and texts of a long read).
    static QVariant fromEngine(const FieldDef& field, const SqliteRows& rows, int column);
    // The in-memory form as a bound value.
    static QVariant toDatabase(const FieldDef& field, const QVariant& value);
    // A value from a caller (QString, QDate, QTime, bool, integers, QByteArray) in the in-memory
    // form; text is cut to the field's width. Throws ValidationError naming the field when the
    // value does not fit the type.
    static QVariant fromInput(const FieldDef& field, const QVariant& input);
    // Order of two in-memory values of one key field, as the engine's key expression sorts them:
    // null first, text keys without regard to case.
    static int compareKeys(const FieldDef& field, const QVariant& a, const QVariant& b, const Dialect& dialect);
    // Equality as a key search sees it.
    static bool keysEqual(const FieldDef& field, const QVariant& a, const QVariant& b, const Dialect& dialect)
    {
        return compareKeys(field, a, b, dialect) == 0;
    }
    // Whether two in-memory values are the same: two nulls are, a null and a value are not.
    static bool sameValue(const QVariant& a, const QVariant& b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        return a == b;
    }
};

} // namespace qel::db
