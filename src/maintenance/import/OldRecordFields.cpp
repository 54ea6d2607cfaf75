/*
 * Byte-level helpers that move fields between fixed-size records: a plain copy, a fill with zeros,
 * and a copy of a text that keeps its leading length byte but holds it to the source's room.
 */
#include "maintenance/import/OldRecordFields.h"

#include <algorithm>

namespace qel::maintenance {

void CopyRecordBytes(const qel::text::FixedRecord& from, int at, qel::text::FixedRecord& to, int current, int width)
{
    for (int i = 0; i < width; ++i)
        to.setByte(current + i, from.byte(at + i));
}

void ZeroRecordBytes(qel::text::FixedRecord& to, int current, int width)
{
    for (int i = 0; i < width; ++i)
        to.setByte(current + i, 0);
}

void CopyRecordText(const qel::text::FixedRecord& from, int at, int fromCapacity, qel::text::FixedRecord& to,
                    int current, int toCapacity)
{
    const int length = std::min<int>(from.byte(at), fromCapacity);
    to.setByte(current, quint8(length));
    // The text's characters follow its length byte at 1 to toCapacity; with length 5 and room 30,
    // bytes 1 to 5 are copied and 6 to 30 are zeroed.
    for (int i = 1; i <= toCapacity; ++i)
        to.setByte(current + i, i <= length ? from.byte(at + i) : 0);
}

} // namespace qel::maintenance
