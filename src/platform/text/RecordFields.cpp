/*
 * Splits a record into pieces that cover every byte once. Fields are sorted by offset, and
 * one-byte reserved pieces fill the gaps before, between and after them.
 */
#include "platform/text/RecordFields.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qel::text {

QList<RecordPiece> RecordPieces(int size, std::span<const RecordField> fields)
{
    std::vector<const RecordField*> sorted;
    for (const RecordField& field : fields)
        sorted.push_back(&field);
    std::sort(sorted.begin(), sorted.end(), [](const RecordField* a, const RecordField* b) { return a->offset < b->offset; });
    QList<RecordPiece> pieces;
    int at = 0;
    for (const RecordField* field : sorted) {
        // A field starting before `at` overlaps the previous one: a 4-byte field at 0 sets `at` to
        // 4, so a field at offset 2 throws.
        if (field->offset < at || field->offset + field->width() > size)
            throw std::logic_error("record field out of place");
        for (; at < field->offset; ++at)
            pieces.append({at, 1, nullptr});
        pieces.append({field->offset, field->width(), field});
        at = field->offset + field->width();
    }
    for (; at < size; ++at)
        pieces.append({at, 1, nullptr});
    return pieces;
}

} // namespace qel::text
