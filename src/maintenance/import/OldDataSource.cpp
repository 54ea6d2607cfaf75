/*
 * Turns a value read from an old table into the form the current field takes, chosen by the
 * field's type. An invalid or null old value becomes a null QVariant for every type. Money becomes
 * decimal text, integral doubles become whole numbers, and date-and-time text is cut to its date
 * or time part. Logical text is read as true or false. Anything not matched goes on unchanged.
 */
#include "maintenance/import/OldDataSource.h"

#include <QMetaType>

namespace qel::maintenance {

using qel::db::FieldType;

namespace {

bool isFloating(const QVariant& value)
{
    // Both floating types count, since the source may hand back either.
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

} // namespace

QVariant oldValueFor(const qel::db::FieldDef& field, const QVariant& old)
{
    if (!old.isValid() || old.isNull())
        return {};
    switch (field.type) {
    case FieldType::Money:
        // Bytes hold the amount as text: "100" is a hundred, as the text "100" is.
        if (old.typeId() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(old.toByteArray()));
        // A stored binary fraction (12.3456 as 12.34559999...) rounds back to its four places.
        if (isFloating(old))
            return QVariant(QString::number(old.toDouble(), 'f', 4));
        // A whole number is a whole amount (100 is 100.00), never ten-thousandths as stored here.
        if (old.typeId() == QMetaType::LongLong || old.typeId() == QMetaType::Int)
            return QVariant(QString::number(old.toLongLong()));
        return old;
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
        // A double with no fraction, such as 7.0, becomes the whole number 7; 7.5 goes on as a
        // double.
        if (isFloating(old) && old.toDouble() == double(qint64(old.toDouble())))
            return QVariant(qlonglong(old.toDouble()));
        return old;
    case FieldType::Date: {
        const QString text = old.toString().trimmed();
        // "2004-05-06 00:00:00" and "2004-05-06T00:00:00" carry a date.
        return text.size() > 10 && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')) ? QVariant(text.left(10))
                                                                                                     : QVariant(text);
    }
    case FieldType::Time: {
        const QString text = old.toString().trimmed();
        // mid(11, 8) takes "13:45:00" from "2004-05-06T13:45:00"; a plain "13:45:00" is only 8
        // characters and goes on as it is.
        return text.size() > 10 && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')) ? QVariant(text.mid(11, 8))
                                                                                                     : QVariant(text);
    }
    case FieldType::Logical:
        // Only text is mapped, compared in upper case; other text such as "X", and non-text
        // values, go on unchanged.
        if (old.typeId() == QMetaType::QString) {
            const QString text = old.toString().trimmed().toUpper();
            if (text == QLatin1String("T") || text == QLatin1String("Y") || text == QLatin1String("YES"))
                return QVariant(true);
            if (text == QLatin1String("F") || text == QLatin1String("N") || text == QLatin1String("NO"))
                return QVariant(false);
        }
        return old;
    default:
        return old;
    }
}

} // namespace qel::maintenance
