#pragma once

// The values a fixed record's numbers may take. A record read from a shared folder may hold
// anything (another program's bytes, a damaged disk); a value outside its range is damage and
// would drive a printout or a window astray (a 1,288-point font, a count of thousands), so each
// record states its ranges once and its loader checks them.

#include "platform/text/FixedRecord.h"

#include <span>

namespace qel::text {

struct FieldRange {
    enum class Type { Byte, Int16, Int32, Real };
    int offset;
    Type type;
    double min;
    double max;

    static constexpr FieldRange flag(int offset) { return {offset, Type::Byte, 0, 1}; }
    static constexpr FieldRange byte(int offset, int min, int max) { return {offset, Type::Byte, double(min), double(max)}; }
    static constexpr FieldRange int16(int offset, int min, int max) { return {offset, Type::Int16, double(min), double(max)}; }
    static constexpr FieldRange int32(int offset, int min, int max) { return {offset, Type::Int32, double(min), double(max)}; }
    static constexpr FieldRange real(int offset, double min, double max) { return {offset, Type::Real, min, max}; }
};

// Puts what `defaults` holds in place of each value of `record` outside its range (a real that
// is no number included); how many there were.
int RepairOutOfRange(FixedRecord& record, const FixedRecord& defaults, std::span<const FieldRange> ranges);

} // namespace qel::text
