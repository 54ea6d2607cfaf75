/*
 * Keeps an ordered list of row ids with each row's key values, stored one Column per key field.
 * Numeric-coded fields are held as qint64, text fields in one shared character buffer with a start
 * and a length for each row, and any other field as a QVariant. configure() must come before any
 * rows are added. Rows are then added in order by append, appendStored or appendRow, or placed at
 * their sorted position by insert, whose binary search relies on compareRow. A numeric column
 * switches for good to QVariant storage once a value cannot be encoded. Erased text leaves unused
 * characters in the buffer until compactText rebuilds it.
 */
#include "platform/db/KeyList.h"

#include "platform/db/FieldValue.h"
#include "platform/db/UnicodeFold.h"
#include "platform/text/ProcessState.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <limits>

namespace qel::db {

namespace {

// Marks a null in a numeric column. encode rejects any real value equal to it, so the two can
// never be confused.
constexpr qint64 NullNumber = std::numeric_limits<qint64>::min();

constexpr int DefaultLimitRows = 65536;
// Read by keyListLimit(). The callback given to ProcessState puts the default back.
int limitRows = DefaultLimitRows;
const qel::text::ProcessState keyListLimitState("db::setKeyListLimit", [] { limitRows = DefaultLimitRows; });

// Types whose values fit one qint64: counters, integers, money, logical values, dates (as Julian
// day numbers) and times (as seconds since midnight).
bool numericType(FieldType type)
{
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Money:
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::Time: return true;
    default: return false;
    }
}

} // namespace

int keyListLimit()
{
    return limitRows;
}

void setKeyListLimit(int rows)
{
    // The limit has a floor of 64: setKeyListLimit(10) stores 64.
    limitRows = std::max(rows, 64);
}

// The dialect is kept by pointer, so it must outlive this list.
void KeyList::configure(const QList<FieldDef>& keyFields, bool descending, const Dialect& dialect)
{
    keyFields_ = keyFields;
    descending_ = descending;
    dialect_ = &dialect;
    columns_.clear();
    for (const FieldDef& field : keyFields)
        columns_.push_back(Column{field, numericType(field.type), isTextType(field.type), {}, {}, {}, {}, {}, 0});
    clear();
}

void KeyList::clear()
{
    ids_.clear();
    for (Column& column : columns_) {
        column.numbers.clear();
        column.values.clear();
        column.chars.clear();
        column.starts.clear();
        column.lengths.clear();
        column.keptChars = 0;
    }
}

// Reserves only the vectors of each column's current storage form. The text buffer is not
// reserved, because its length is not known in advance.
void KeyList::reserve(int rows)
{
    ids_.reserve(size_t(rows));
    for (Column& column : columns_) {
        if (column.numeric) {
            column.numbers.reserve(size_t(rows));
        } else if (column.text) {
            column.starts.reserve(size_t(rows));
            column.lengths.reserve(size_t(rows));
        } else {
            column.values.reserve(size_t(rows));
        }
    }
}

// Returns false when decode would not give back the same value; the caller then stores the value
// as a QVariant instead.
bool KeyList::encode(const FieldDef& field, const QVariant& value, qint64& number)
{
    if (value.isNull()) {
        number = NullNumber;
        return true;
    }
    switch (field.type) {
    case FieldType::Logical: number = value.toBool() ? 1 : 0; return true;
    case FieldType::Date: {
        // Only the exact form "YYYY-MM-DD" comes back unchanged from a day number.
        const QString text = value.toString();
        if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
            return false;
        int parts[3] = {0, 0, 0};
        for (int i = 0, part = 0; i < 10; ++i) {
            if (i == 4 || i == 7) {
                ++part;
                continue;
            }
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            parts[part] = parts[part] * 10 + (c - u'0');
        }
        const QDate date(parts[0], parts[1], parts[2]);
        number = date.toJulianDay();
        // `number` is set even for an impossible date such as month 13, but false is then
        // returned, so the value is not used.
        return date.isValid();
    }
    case FieldType::Time: {
        const QString text = value.toString();
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        // Seconds since midnight: "01:00:30" gives 3630. The round-trip compare rejects any text
        // that does not read back unchanged, such as "9:05:00".
        number = time.isValid() ? QTime(0, 0).secsTo(time) : 0;
        return time.isValid() && time.toString(QStringLiteral("HH:mm:ss")) == text;
    }
    default: {
        bool ok = false;
        number = value.toLongLong(&ok);
        // Fails for a value that does not convert to qint64, or for one equal to NullNumber.
        return ok && number != NullNumber;
    }
    }
}

QVariant KeyList::decode(const FieldDef& field, qint64 number)
{
    if (number == NullNumber)
        return {};
    switch (field.type) {
    case FieldType::Logical: return QVariant(number != 0);
    case FieldType::Date: return QVariant(QDate::fromJulianDay(number).toString(Qt::ISODate));
    case FieldType::Time: return QVariant(QTime(0, 0).addSecs(int(number)).toString(QStringLiteral("HH:mm:ss")));
    default: return QVariant(qlonglong(number));
    }
}

// Converts the existing numbers once. The column then stays in values form, and the number vector
// is released by assigning it an empty one.
void KeyList::makeValues(Column& column)
{
    column.values.reserve(column.numbers.size());
    for (qint64 number : column.numbers)
        column.values.push_back(decode(column.field, number));
    column.numbers = {};
    column.numeric = false;
}

// Text is always added at the end of the buffer, even for an insert; only the start and length are
// placed at `at`. The buffer's order can therefore differ from the row order. A length of -1 marks
// a null, distinct from an empty text's 0.
void KeyList::storeText(Column& column, size_t at, QStringView text, bool isNull, bool insert)
{
    const qsizetype start = column.chars.size();
    column.chars.append(text);
    column.keptChars += text.size();
    const qint32 length = isNull ? -1 : qint32(text.size());
    if (insert) {
        column.starts.insert(column.starts.begin() + qsizetype(at), start);
        column.lengths.insert(column.lengths.begin() + qsizetype(at), length);
    } else {
        column.starts.push_back(start);
        column.lengths.push_back(length);
    }
}

QStringView KeyList::textAt(const Column& column, size_t row)
{
    const qint32 length = column.lengths[row];
    return length < 0 ? QStringView() : QStringView(column.chars).mid(column.starts[row], length);
}

// Copies only the live rows, in row order. keptChars counts exactly their characters, so the
// reserve fits the result.
void KeyList::compactText(Column& column)
{
    QString kept;
    kept.reserve(column.keptChars);
    for (size_t row = 0; row < column.starts.size(); ++row) {
        const QStringView text = textAt(column, row);
        column.starts[row] = kept.size();
        kept.append(text);
    }
    column.chars = std::move(kept);
}

void KeyList::store(Column& column, size_t at, const QVariant& value, bool insert)
{
    if (column.text) {
        const bool isNull = !value.isValid() || value.isNull();
        storeText(column, at, isNull ? QString() : value.toString(), isNull, insert);
        return;
    }
    if (column.numeric) {
        qint64 number = 0;
        if (encode(column.field, value, number)) {
            insert ? void(column.numbers.insert(column.numbers.begin() + qsizetype(at), number)) : column.numbers.push_back(number);
            return;
        }
        // A value that will not encode moves the whole column to values form before it is stored.
        makeValues(column);
    }
    insert ? void(column.values.insert(column.values.begin() + qsizetype(at), value)) : column.values.push_back(value);
}

QVariant KeyList::key(int row, int part) const
{
    const Column& column = columns_[size_t(part)];
    if (column.text)
        return column.lengths[size_t(row)] < 0 ? QVariant() : QVariant(textAt(column, size_t(row)).toString());
    return column.numeric ? decode(column.field, column.numbers[size_t(row)]) : column.values[size_t(row)];
}

// A missing key part reads as an invalid QVariant through value(i). The row goes at the end, so
// the caller must append in key order.
void KeyList::append(qint64 id, const QVector<QVariant>& keys)
{
    ids_.push_back(id);
    for (int i = 0; i < keyCount(); ++i)
        store(columns_[size_t(i)], 0, keys.value(i), false);
}

void KeyList::appendStored(qint64 id, const StoredKeyRow& keys)
{
    ids_.push_back(id);
    for (int i = 0; i < keyCount(); ++i) {
        Column& column = columns_[size_t(i)];
        const std::optional<QByteArrayView> utf8 = column.text ? keys.storedText(i) : std::nullopt;
        if (!utf8) {
            store(column, 0, FieldValue::fromDatabase(column.field, keys.storedValue(i)), false);
            continue;
        }
        // Trailing blanks dropped and an empty text no value, as the stored text reads anywhere.
        QByteArrayView bytes = *utf8;
        // Trailing spaces are dropped, and a text left empty is stored as null (-1).
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
        const qsizetype start = column.chars.size();
        // Pure ASCII bytes are appended as Latin-1, which skips UTF-8 decoding.
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
            column.chars.append(QLatin1StringView(bytes.data(), bytes.size()));
        else
            column.chars.append(QString::fromUtf8(bytes));
        const qsizetype length = column.chars.size() - start;
        column.keptChars += length;
        column.starts.push_back(start);
        column.lengths.push_back(length == 0 ? -1 : qint32(length));
    }
}

// Copies the raw form when both columns store the same way; otherwise the value goes through key()
// and store().
void KeyList::appendRow(const KeyList& other, int row)
{
    ids_.push_back(other.ids_[size_t(row)]);
    for (int i = 0; i < keyCount(); ++i) {
        Column& column = columns_[size_t(i)];
        const Column& from = other.columns_[size_t(i)];
        if (column.numeric && from.numeric)
            column.numbers.push_back(from.numbers[size_t(row)]);
        else if (column.text && from.text)
            storeText(column, 0, textAt(from, size_t(row)), from.lengths[size_t(row)] < 0, false);
        else
            store(column, 0, other.key(row, i), false);
    }
}

// A linear scan, because the ids are in key order rather than id order.
std::optional<int> KeyList::rowOf(qint64 id) const
{
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return std::nullopt;
    return int(it - ids_.begin());
}

// Compares only the first min(keyCount, keys.size()) parts, so a shorter `keys` acts as a prefix.
// A null text in the row sorts below any non-null key. The id breaks ties, and descending negates
// the whole result, the id tie-break included.
int KeyList::compareRow(int row, const QVariantList& keys, std::optional<qint64> id) const
{
    int c = 0;
    const int parts = std::min<int>(keyCount(), int(keys.size()));
    for (int i = 0; i < parts && c == 0; ++i) {
        const Column& column = columns_[size_t(i)];
        if (column.text && !keys[i].isNull()) {
            // Compared in place: no copy of the text for each step of a search.
            c = column.lengths[size_t(row)] < 0 ? -1 : compareUnicodeFolded(textAt(column, size_t(row)), keys[i].toString());
        } else {
            c = FieldValue::compareKeys(keyFields_[i], key(row, i), keys[i], *dialect_);
        }
    }
    if (c == 0 && id) {
        const qint64 mine = ids_[size_t(row)];
        c = mine < *id ? -1 : (mine > *id ? 1 : 0);
    }
    return descending_ ? -c : c;
}

// For keys [1, 3, 3, 5] and prefix {3}, this returns 1, the first row that is not below the
// prefix.
int KeyList::lowerBound(const QVariantList& prefix) const
{
    int low = 0, high = size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareRow(mid, prefix, std::nullopt) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool KeyList::prefixEquals(int row, const QVariantList& prefix) const
{
    return row >= 0 && row < size() && compareRow(row, prefix, std::nullopt) == 0;
}

// The id takes part in the search, so equal keys are ordered by id (the reverse when the list is
// descending).
int KeyList::insertionPoint(qint64 id, const QVector<QVariant>& keys) const
{
    const QVariantList keyList(keys.begin(), keys.end());
    int low = 0, high = size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareRow(mid, keyList, id) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int KeyList::insert(qint64 id, const QVector<QVariant>& keys)
{
    const int low = insertionPoint(id, keys);
    ids_.insert(ids_.begin() + low, id);
    for (int i = 0; i < keyCount(); ++i)
        store(columns_[size_t(i)], size_t(low), keys.value(i), true);
    return low;
}

// Removes rows in the half-open range [from, to).
void KeyList::erase(int from, int to)
{
    ids_.erase(ids_.begin() + from, ids_.begin() + to);
    for (Column& column : columns_) {
        if (column.numeric) {
            column.numbers.erase(column.numbers.begin() + from, column.numbers.begin() + to);
        } else if (column.text) {
            for (int row = from; row < to; ++row)
                column.keptChars -= std::max(0, column.lengths[size_t(row)]);
            column.starts.erase(column.starts.begin() + from, column.starts.begin() + to);
            column.lengths.erase(column.lengths.begin() + from, column.lengths.begin() + to);
            // For example, with keptChars at 1000 the buffer is rebuilt once it holds more than
            // 6096 characters.
            if (column.chars.size() > 2 * column.keptChars + 4096)
                compactText(column);
        } else {
            column.values.erase(column.values.begin() + from, column.values.begin() + to);
        }
    }
}

} // namespace qel::db
