/*
 * Expands a layout table, whose rows each describe a run of `count` elements sharing type,
 * capacity and range, into per-element captioned fields and ranges, and checks the table.
 * LayoutProblems runs checkField on each row, then takes every element of the sound rows. It
 * checks their captions for placeholders and duplicates, sorts them by offset and sweeps once for
 * overlaps and overruns.
 */
#include "platform/text/RecordLayout.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace qel::text {

namespace {

QString elementCaption(const FieldRow& field, int element)
{
    const QString caption = QString::fromUtf8(field.caption);
    // A run whose caption names no element shares it: LayoutProblems says so.
    if (!caption.contains(QLatin1String("%1")))
        return caption;
    // Indexing `names` by element needs one name per element; checkField reports a table where the
    // counts differ.
    if (!field.names.empty())
        return caption.arg(QString::fromUtf8(field.names[std::size_t(element)]));
    // Unnamed runs are numbered from 1: a run of 3 captioned "Phone %1" gives "Phone 1" to "Phone
    // 3". A single element keeps its "%1", which LayoutProblems reports as unfilled.
    return field.count > 1 ? caption.arg(element + 1) : caption;
}

// A text has no numeric range, so it gives no type and RangesOf skips it; a flag is ranged as a
// byte.
std::optional<FieldRange::Type> rangeTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Flag:
    case FieldType::Byte: return FieldRange::Type::Byte;
    case FieldType::Int16: return FieldRange::Type::Int16;
    case FieldType::Int32: return FieldRange::Type::Int32;
    case FieldType::Real: return FieldRange::Type::Real;
    case FieldType::Text: break;
    }
    return std::nullopt;
}

// The values the type can hold at all.
std::pair<double, double> typeBounds(FieldType type)
{
    switch (type) {
    case FieldType::Flag: return {0, 1};
    case FieldType::Byte: return {0, 255};
    case FieldType::Int16: return {-32768, 32767};
    case FieldType::Int32: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case FieldType::Real:
    case FieldType::Text: break;
    }
    // Real and text fall through to the whole double range, so a real's range is checked only by
    // min <= max, written as !(min <= max) so that a NaN bound fails too.
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
}

// A row is named in messages by its quoted caption, or by its index when the caption is null or
// empty.
QString nameOf(const FieldRow& field, int row)
{
    return field.caption && *field.caption ? QStringLiteral("\"%1\"").arg(QString::fromUtf8(field.caption))
                                           : QStringLiteral("row %1").arg(row);
}

void checkField(const FieldRow& field, int row, QStringList& problems)
{
    const QString name = nameOf(field, row);
    // The table must follow the enum, because RecordLayout::operator[] indexes the rows by Id.
    if (field.id != row)
        problems << QStringLiteral("%1 stands at row %2 but is field %3 of the enum")
                        .arg(name, QString::number(row), QString::number(field.id));
    if (!field.caption || !*field.caption)
        problems << QStringLiteral("%1 has no caption").arg(name);
    if (field.count < 1)
        problems << QStringLiteral("%1 is a run of %2 fields").arg(name, QString::number(field.count));
    if (!field.names.empty() && int(field.names.size()) != field.count)
        problems << QStringLiteral("%1 names %2 of its %3 fields")
                        .arg(name, QString::number(field.names.size()), QString::number(field.count));
    if (field.type == FieldType::Text && (field.capacity < 1 || field.capacity > 255))
        problems << QStringLiteral("%1 holds %2 characters, beyond its length byte")
                        .arg(name, QString::number(field.capacity));
    if (field.type != FieldType::Text && field.capacity != 0)
        problems << QStringLiteral("%1 is a number with a capacity").arg(name);
    if (field.ranged) {
        const auto [least, most] = typeBounds(field.type);
        if (field.type == FieldType::Text)
            problems << QStringLiteral("%1 is a text with a range").arg(name);
        else if (!(field.min <= field.max) || field.min < least || field.max > most)
            problems << QStringLiteral("%1 has a range of %2 to %3 that its type cannot hold")
                            .arg(name, QString::number(field.min), QString::number(field.max));
    }
}

} // namespace

QList<RecordField> CaptionedFields(LayoutView layout)
{
    QList<RecordField> fields;
    for (const FieldRow& field : layout.fields)
        for (int element = 0; element < field.count; ++element)
            fields.append({field.at(element), field.type, elementCaption(field, element), field.capacity});
    return fields;
}

QList<FieldRange> RangesOf(LayoutView layout)
{
    QList<FieldRange> ranges;
    for (const FieldRow& field : layout.fields) {
        const std::optional<FieldRange::Type> type = rangeTypeOf(field.type);
        if (!field.ranged || !type)
            continue;
        for (int element = 0; element < field.count; ++element)
            ranges.append({field.at(element), *type, field.min, field.max});
    }
    return ranges;
}

QStringList LayoutProblems(LayoutView layout)
{
    QStringList problems;
    struct Placed {
        int offset;
        int width;
        QString caption;
    };
    std::vector<Placed> placed;
    QSet<QString> captions;
    for (int row = 0; row < int(layout.fields.size()); ++row) {
        const FieldRow& field = layout.fields[std::size_t(row)];
        // Comparing the message count before and after checkField shows whether this row had a
        // problem. A faulty row is left out of the caption and overlap checks, so its one mistake
        // is not reported again in other words.
        const int before = int(problems.size());
        checkField(field, row, problems);
        if (int(problems.size()) > before || !field.caption)
            continue;
        for (int element = 0; element < field.count; ++element) {
            const QString caption = elementCaption(field, element);
            // A "%1" still present means a single-element row with a placeholder and no names,
            // which elementCaption leaves as it is.
            if (caption.contains(QLatin1String("%1")))
                problems << QStringLiteral("\"%1\" is a caption that nothing fills in").arg(caption);
            else if (captions.contains(caption))
                problems << QStringLiteral("\"%1\" captions two fields").arg(caption);
            captions.insert(caption);
            placed.push_back({field.at(element), field.width(), caption});
        }
    }
    // With the elements sorted by offset, the sweep need keep only the furthest end reached so far
    // and the caption that reached it.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    int end = 0;
    QString last;
    for (const Placed& field : placed) {
        // "A" at offset 0 with width 4 sets end to 4 and last to "A"; "B" at offset 2 lies below
        // 4, so "B" is reported as overlapping "A".
        if (field.offset < end)
            problems << QStringLiteral("\"%1\" overlaps \"%2\"").arg(field.caption, last);
        if (field.offset < 0 || field.offset + field.width > layout.size)
            problems << QStringLiteral("\"%1\" lies past the end of the %2-byte record")
                            .arg(field.caption, QString::number(layout.size));
        // Only a field reaching further moves `end`, so a short field inside a long one does not
        // hide the long one's later overlaps.
        if (field.offset + field.width > end) {
            end = field.offset + field.width;
            last = field.caption;
        }
    }
    return problems;
}

} // namespace qel::text
