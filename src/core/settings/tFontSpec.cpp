#include "core/settings/tFontSpec.h"

namespace qel::core {

namespace {

constexpr int nameOffset = 0;
constexpr int nameCapacity = 40;
constexpr int sizeOffset = 44;
constexpr int styleOffset = 48;

} // namespace

tFontSpec tFontSpec::Read(const qel::text::FixedRecord& record, int offset)
{
    tFontSpec font;
    font.Name = record.text(offset + nameOffset, nameCapacity);
    font.PointSize = record.int32(offset + sizeOffset);
    font.Style = record.byte(offset + styleOffset);
    return font;
}

void tFontSpec::Write(qel::text::FixedRecord& record, int offset) const
{
    record.setText(offset + nameOffset, nameCapacity, Name);
    record.setInt32(offset + sizeOffset, PointSize);
    record.setByte(offset + styleOffset, Style);
}

} // namespace qel::core
