/*
 * Checks a fixed record's numbers against their ranges and copies the defaults' bytes over each
 * value outside its range. The record is written back only once, at the end.
 */
#include "platform/text/FieldRanges.h"

#include <cmath>

namespace qel::text {

namespace {

double valueAt(const FixedRecord& record, const FieldRange& range)
{
    switch (range.type) {
    case FieldRange::Type::Byte: return record.byte(range.offset);
    case FieldRange::Type::Int16: return record.int16(range.offset);
    case FieldRange::Type::Int32: return record.int32(range.offset);
    case FieldRange::Type::Real: return record.real(range.offset);
    }
    return 0;
}

int widthOf(FieldRange::Type type)
{
    switch (type) {
    case FieldRange::Type::Byte: return 1;
    case FieldRange::Type::Int16: return 2;
    case FieldRange::Type::Int32: return 4;
    case FieldRange::Type::Real: return 8;
    }
    return 0;
}

} // namespace

int RepairOutOfRange(FixedRecord& record, const FixedRecord& defaults, std::span<const FieldRange> ranges)
{
    QByteArray bytes = record.bytes();
    int repaired = 0;
    for (const FieldRange& range : ranges) {
        // Each value is read from the record as it was, because repairs go into the copy `bytes`
        // until the end.
        const double value = valueAt(record, range);
        // A NaN fails both comparisons and so is out of range too.
        if (value >= range.min && value <= range.max)
            continue;
        // For example, an Int16 at offset 4 with range 6..72 that holds 1288 gets its two bytes, 4
        // and 5, from `defaults`.
        bytes.replace(range.offset, widthOf(range.type), defaults.bytes().mid(range.offset, widthOf(range.type)));
        ++repaired;
    }
    if (repaired > 0)
        record.setBytes(bytes);
    return repaired;
}

} // namespace qel::text
