/*
 * Converts field values between the in-memory forms listed in the header and the forms the
 * database and callers use. Reads go through fromDatabase, or through fromEngine, which takes
 * common text, integer and logical columns straight from the engine's storage classes and hands
 * every other case to fromDatabase. Writes pass caller input through fromInput, which normalises
 * it or throws through reject, and then through toDatabase for binding. compareKeys orders
 * in-memory key values with nulls first, and isoDateText writes the date text for QDate values.
 */
#include "platform/db/FieldValue.h"

#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/UnicodeFold.h"
#include "platform/text/Blanks.h"

#include <QDate>
#include <QTime>

namespace qel::db {

namespace {

// A date as stored: "yyyy-MM-dd", as QDate::toString(Qt::ISODate) writes it. Qt's own goes
// through a formatted print that costs more than the rest of a row's conversion; an import or a
// copy writes hundreds of thousands of dates.
QString isoDateText(const QDate& date)
{
    // Invalid dates and years outside 1 to 9999 fall back to Qt's own text. Inside that range each
    // part is written as fixed digits, so month 3 gives "03".
    const int year = date.year();
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(Qt::ISODate);
    const auto digit = [](int n) { return QChar(u'0' + n); };
    const int month = date.month();
    const int day = date.day();
    const QChar text[] = {digit(year / 1000), digit(year / 100 % 10), digit(year / 10 % 10), digit(year % 10), u'-',
                          digit(month / 10),  digit(month % 10),      u'-',                  digit(day / 10),  digit(day % 10)};
    return QString(text, std::size(text));
}

// Logical counts as numeric, so compareKeys orders false before true through toLongLong, as 0 and
// 1.
bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Money:
    case FieldType::Double:
    case FieldType::Logical:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void reject(const FieldDef& field, const QString& what)
{
    throw ValidationError(QStringLiteral("\"%1\" is not a valid value for the field \"%2\".").arg(what, field.name));
}

} // namespace

QVariant FieldValue::fromDatabase(const FieldDef& field, const QVariant& stored)
{
    // Invalid and null variants both become the one null form.
    if (stored.isNull() || !stored.isValid())
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // Blank padding from the database is stripped, and text that was only blanks becomes null.
        QString text = qel::text::withoutTrailingBlanks(stored.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Money:
        // Money comes back as its raw integer, unscaled.
        return QVariant(stored.toLongLong());
    case FieldType::Double:
        return QVariant(stored.toDouble());
    case FieldType::Logical:
        // Any nonzero stored number reads as true.
        return QVariant(stored.toLongLong() != 0);
    case FieldType::Date: {
        // A QDate from the driver is rewritten as ISO text. Other values are trimmed and cut to
        // ten characters, so a stored "YYYY-MM-DD hh:mm:ss" keeps only its date part.
        if (stored.typeId() == QMetaType::QDate)
            return isoDateText(stored.toDate());
        const QString text = stored.toString().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text.left(10));
    }
    case FieldType::Time: {
        if (stored.typeId() == QMetaType::QTime)
            return stored.toTime().toString(QStringLiteral("HH:mm:ss"));
        const QString text = stored.toString().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::Binary: {
        QByteArray bytes = stored.toByteArray();
        // Empty bytes are null, like empty text.
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    return stored;
}

QVariant FieldValue::fromEngine(const FieldDef& field, const SqliteRows& rows, int column)
{
    using Kind = SqliteRows::StorageClass;
    const Kind kind = rows.storageClass(column);
    if (kind == Kind::Null)
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        if (kind == Kind::Text) {
            QByteArrayView text = rows.bytes(column);
            // Trailing spaces are cut from the raw UTF-8 bytes before decoding. A space byte never
            // occurs inside a multi-byte character, so no character is split, and all-space text
            // becomes null.
            while (!text.isEmpty() && text.back() == ' ')
                text.chop(1);
            return text.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(text));
        }
        break;
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Money:
        if (kind == Kind::Integer)
            return QVariant(qlonglong(rows.integer(column)));
        break;
    case FieldType::Logical:
        if (kind == Kind::Integer)
            return QVariant(rows.integer(column) != 0);
        break;
    default: break;
    }
    // Storage classes not handled above for the field's type, such as a number stored in a Text
    // column, go through fromDatabase on the driver's value.
    return fromDatabase(field, rows.value(column));
}

QVariant FieldValue::toDatabase(const FieldDef& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        // Typed nulls keep the server's parameter types apart.
        switch (field.type) {
        case FieldType::Binary: return QVariant(QMetaType::fromType<QByteArray>());
        case FieldType::Double: return QVariant(QMetaType::fromType<double>());
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::Date:
        case FieldType::Time: return QVariant(QMetaType::fromType<QString>());
        // Integer, AutoInc, Money and Logical nulls all bind as integer nulls.
        default: return QVariant(QMetaType::fromType<qlonglong>());
        }
    }
    // Logical binds as 0 or 1. Every other type binds its in-memory form as it is, so Money goes
    // as its raw integer and dates go as text.
    if (field.type == FieldType::Logical)
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    return value;
}

QVariant FieldValue::fromInput(const FieldDef& field, const QVariant& input)
{
    if (!input.isValid() || input.isNull())
        return {};
    const int typeId = input.typeId();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString text = input.toString();
        // Only Text is cut, and only when its width is positive; Memo keeps its full length.
        if (field.type == FieldType::Text && field.width > 0 && text.size() > field.width) {
            text.truncate(field.width);
            if (text.back().isHighSurrogate())
                text.chop(1); // never half a character
        }
        // Blanks are stripped after the cut, so a cut ending in spaces drops them, and all-blank
        // input becomes null.
        text = qel::text::withoutTrailingBlanks(text);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Money: {
        if (typeId == QMetaType::QString) {
            const QString text = input.toString().trimmed();
            if (text.isEmpty())
                return {};
            // Money text is parsed by Currency with no range check here; other integer text must
            // parse as a whole number.
            if (field.type == FieldType::Money) {
                const auto amount = Currency::parse(text);
                if (!amount)
                    reject(field, text);
                return QVariant(qlonglong(amount->raw()));
            }
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (!ok)
                reject(field, text);
            // Re-entering with the number sends it through the range checks below, so "70000" for
            // an Int16 field is rejected there.
            return fromInput(field, QVariant(n));
        }
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            reject(field, input.toString()); // never a floating value into an integer or an amount
        bool ok = false;
        const qlonglong n = input.toLongLong(&ok);
        if (!ok)
            reject(field, input.toString());
        // Int16 must lie within -32768..32767, and Int32 and AutoInc within the 32-bit range;
        // 40000 into Int16 is rejected.
        if (field.type == FieldType::Int16 && (n < -32768 || n > 32767))
            reject(field, QString::number(n));
        if ((field.type == FieldType::Int32 || field.type == FieldType::AutoInc) && (n < INT32_MIN || n > INT32_MAX))
            reject(field, QString::number(n));
        // For Money, a non-text integer is taken as the raw amount as it stands, with no range
        // check.
        return QVariant(n);
    }
    case FieldType::Double: {
        bool ok = false;
        // Text is trimmed before parsing; any other variant must convert to double or it is
        // rejected.
        const double d = typeId == QMetaType::QString ? input.toString().trimmed().toDouble(&ok) : input.toDouble(&ok);
        if (!ok)
            reject(field, input.toString());
        return QVariant(d);
    }
    case FieldType::Logical:
        if (typeId == QMetaType::QString) {
            const QString text = input.toString().trimmed();
            // Only "true" or "false" in any case, and "1" or "0", are accepted; blank text is null
            // and anything else is rejected.
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
                return QVariant(true);
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
                return QVariant(false);
            if (text.isEmpty())
                return {};
            reject(field, text);
        }
        // Non-text input uses QVariant's own bool conversion.
        return QVariant(input.toBool());
    case FieldType::Date: {
        // A QDateTime keeps only its date; an invalid date becomes null rather than an error.
        if (typeId == QMetaType::QDate || typeId == QMetaType::QDateTime) {
            const QDate d = input.toDate();
            return d.isValid() ? QVariant(isoDateText(d)) : QVariant();
        }
        const QString text = input.toString().trimmed();
        if (text.isEmpty())
            return {};
        // The text must be ISO. It is rewritten through isoDateText, so a valid parse is stored in
        // the same form as a QDate input.
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            reject(field, text);
        return QVariant(isoDateText(d));
    }
    case FieldType::Time: {
        if (typeId == QMetaType::QTime) {
            const QTime t = input.toTime();
            return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
        }
        const QString text = input.toString().trimmed();
        if (text.isEmpty())
            return {};
        // Seconds are optional: "09:30" fails the first form, parses as "HH:mm" and is stored as
        // "09:30:00".
        QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("HH:mm"));
        if (!t.isValid())
            reject(field, text);
        return QVariant(t.toString(QStringLiteral("HH:mm:ss")));
    }
    case FieldType::Binary: {
        const QByteArray bytes = input.toByteArray();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    return input;
}

int FieldValue::compareKeys(const FieldDef& field, const QVariant& a, const QVariant& b, const Dialect& dialect)
{
    // Nulls, whether invalid or null, sort before every value and equal each other.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (isNumericType(field.type)) {
        if (field.type == FieldType::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // Integer kinds, Money and Logical compare as 64-bit integers.
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (field.type == FieldType::Binary) {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isTextType(field.type))
        return compareUnicodeFolded(a.toString(), b.toString());
    // Whatever remains compares as case-sensitive text, which for fixed-width date and time
    // strings is also their time order.
    const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace qel::db
