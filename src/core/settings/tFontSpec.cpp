/*
 * Converts between QFont and the 52-byte font entry kept inside settings records. The name, size
 * and style are read and written at fixed offsets from a given position in the record.
 */
#include "core/settings/tFontSpec.h"

namespace qel::core {

namespace {

constexpr int nameOffset = 0;
constexpr int nameCapacity = 40;
constexpr int sizeOffset = 44;
constexpr int styleOffset = 48;

} // namespace

QFont tFontSpec::ToFont(int fallbackSize) const
{
    // A stored size of zero or below, as in a cleared entry, gives fallbackSize, which is 12
    // unless the caller passes another.
    QFont font(Name, PointSize > 0 ? PointSize : fallbackSize);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

tFontSpec tFontSpec::FromFont(const QFont& font)
{
    tFontSpec stored;
    // The family is cut to 40 characters so that it fits the name field.
    stored.Name = font.family().left(nameCapacity);
    // The size is rounded, so 10.5 points is stored as 11. A font sized in pixels reports -1 here,
    // and ToFont later replaces that with the fallback size.
    stored.PointSize = qRound(font.pointSizeF());
    stored.Style = quint8((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0)
                        | (font.strikeOut() ? fsStrikeOut : 0));
    return stored;
}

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
