#pragma once

// A settings record described once: one table of its fields (FieldRow.h), in the order of the
// record's field enum, that its getters and setters, the captions its save names the fields by,
// that save's field-by-field merge and its loader's range check all read.

#include "platform/text/FieldRanges.h"
#include "platform/text/FieldRow.h"
#include "platform/text/RecordFields.h"

#include <QList>
#include <QStringList>

#include <array>
#include <cstddef>
#include <span>

namespace qel::text {

struct LayoutView {
    int size = 0;
    std::span<const FieldRow> fields;
};

// The fields of a `size`-byte record, one per value of `Id` up to its `Count`.
template <typename Id>
struct RecordLayout {
    int size;
    std::array<FieldRow, std::size_t(Id::Count)> fields;

    constexpr const FieldRow& operator[](Id id) const { return fields[std::size_t(id)]; }
    constexpr LayoutView view() const { return {size, fields}; }
};

// Each element of each run a field of its own, captioned as the windows name it.
QList<RecordField> CaptionedFields(LayoutView layout);
// The ranges of the numbers that have one, element by element.
QList<FieldRange> RangesOf(LayoutView layout);
// What is wrong with the table, one message each: a field out of the enum's order or missing, one
// without a caption or whose captions its elements do not fill or share, two that overlap, one
// past the record's end, a range its type cannot hold. Empty for a sound table.
QStringList LayoutProblems(LayoutView layout);

// The same made once for a record's layout.
template <const auto& Layout>
const QList<RecordField>& CaptionedFieldsOf()
{
    static const QList<RecordField> fields = CaptionedFields(Layout.view());
    return fields;
}

template <const auto& Layout>
const QList<FieldRange>& RangesOf()
{
    static const QList<FieldRange> ranges = RangesOf(Layout.view());
    return ranges;
}

} // namespace qel::text
