/*
 * Implements every typed accessor by reading or writing the dataset's value at index_, converting
 * only at the edges. Money fields hold Currency's raw integer, which is turned into Currency or
 * whole units here. Dates and times are read back from their stored text.
 */
#include "platform/db/Field.h"

#include "platform/db/Dataset.h"

namespace qel::db {

const FieldDef& Field::def() const
{
    return dataset_->fields().at(index_);
}

QVariant Field::value() const
{
    return dataset_->value(index_);
}

bool Field::isNull() const
{
    return value().isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (type()) {
    // The value is the raw integer, so the text comes from Currency rather than from the bare
    // number.
    case FieldType::Money: return Currency::fromRaw(v.toLongLong()).toString();
    case FieldType::Logical: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (type() == FieldType::Money)
        return Currency::fromRaw(v.toLongLong()).raw() / Currency::Scale;
    return v.toLongLong();
}

double Field::asDouble() const
{
    const QVariant v = value();
    // The division is done in double, so the fraction is kept: at ten-thousandths, raw 12345 gives
    // 1.2345.
    if (type() == FieldType::Money)
        return double(v.toLongLong()) / double(Currency::Scale);
    return v.toDouble();
}

bool Field::asBoolean() const
{
    return value().toBool();
}

std::optional<QDate> Field::asDate() const
{
    // The value is read as text, so the stored "YYYY-MM-DD" form parses; a null reads as empty
    // text and gives nullopt.
    const QDate d = QDate::fromString(value().toString(), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> Field::asTime() const
{
    // Only the full "HH:mm:ss" form parses; anything else, null included, gives nullopt.
    const QTime t = QTime::fromString(value().toString(), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

Currency Field::asCurrency() const
{
    const QVariant v = value();
    if (type() == FieldType::Money)
        return Currency::fromRaw(v.toLongLong());
    if (v.isNull())
        return {};
    // Any other type is read as text and parsed; text that does not parse gives a default
    // Currency.
    return Currency::parse(v.toString()).value_or(Currency());
}

void Field::setValue(const QVariant& value)
{
    dataset_->setValue(index_, value);
}

void Field::setString(const QString& text)
{
    setValue(text);
}

void Field::setInteger(qint64 number)
{
    // A Money field takes whole units, converted to the raw form; other types take the number as
    // it is.
    setValue(type() == FieldType::Money ? QVariant(qlonglong(Currency::fromUnits(number).raw())) : QVariant(qlonglong(number)));
}

void Field::setDouble(double number)
{
    setValue(number);
}

void Field::setBoolean(bool flag)
{
    setValue(flag);
}

void Field::setDate(std::optional<QDate> date)
{
    setValue(date && date->isValid() ? QVariant(*date) : QVariant());
}

void Field::setTime(std::optional<QTime> time)
{
    setValue(time && time->isValid() ? QVariant(*time) : QVariant());
}

void Field::setBytes(const QByteArray& bytes)
{
    setValue(bytes);
}

void Field::setCurrency(Currency amount)
{
    // A Money field takes the raw amount; any other field takes the plain text form of the amount.
    setValue(type() == FieldType::Money ? QVariant(qlonglong(amount.raw())) : QVariant(amount.toPlainString()));
}

void Field::clear()
{
    setValue(QVariant());
}

} // namespace qel::db
