#pragma once

#include "platform/text/FixedRecord.h"

#include <QFont>
#include <QString>

namespace qel::core {

// A font description as the envelope and label-printer records keep it: 52 bytes holding the
// font name (text 40), the size in points (32-bit, at 44) and the style set (one byte, at 48).
struct tFontSpec {
    static constexpr int Size = 52;

    // Bits of Style.
    static constexpr quint8 fsBold = 1;
    static constexpr quint8 fsItalic = 2;
    static constexpr quint8 fsUnderline = 4;
    static constexpr quint8 fsStrikeOut = 8;

    QString Name;
    qint32 PointSize = 0;
    quint8 Style = 0;

    // As the font dialog and the screen take it; a record without a size gives `fallbackSize`.
    QFont ToFont(int fallbackSize = 12) const;
    static tFontSpec FromFont(const QFont& font);

    static tFontSpec Read(const qel::text::FixedRecord& record, int offset);
    void Write(qel::text::FixedRecord& record, int offset) const;

    friend bool operator==(const tFontSpec&, const tFontSpec&) = default;
};

} // namespace qel::core
