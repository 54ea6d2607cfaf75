#pragma once

// The fields of a fixed record as its windows name them: where each lies, its type and its
// caption. A save of a shared record takes the record field by field with them, and names a field
// it refuses by its caption.

#include <QList>
#include <QString>

#include <span>

namespace qel::text {

enum class FieldType { Flag, Byte, Int16, Int32, Real, Text };

// The bytes a field of `type` takes: a text its length byte and its capacity.
constexpr int FieldWidth(FieldType type, int capacity)
{
    switch (type) {
    case FieldType::Flag:
    case FieldType::Byte: return 1;
    case FieldType::Int16: return 2;
    case FieldType::Int32: return 4;
    case FieldType::Real: return 8;
    case FieldType::Text: return capacity + 1;
    }
    return 1;
}

struct RecordField {
    using Type = FieldType;
    int offset = 0;
    Type type = Type::Byte;
    QString caption;
    int capacity = 0; // characters, for a text

    static RecordField flag(int offset, const QString& caption) { return {offset, Type::Flag, caption}; }
    static RecordField byte(int offset, const QString& caption) { return {offset, Type::Byte, caption}; }
    static RecordField int16(int offset, const QString& caption) { return {offset, Type::Int16, caption}; }
    static RecordField int32(int offset, const QString& caption) { return {offset, Type::Int32, caption}; }
    static RecordField real(int offset, const QString& caption) { return {offset, Type::Real, caption}; }
    static RecordField text(int offset, int capacity, const QString& caption)
    {
        return {offset, Type::Text, caption, capacity};
    }

    int width() const { return FieldWidth(type, capacity); }
};

// A piece of a record taken whole: a field, or a byte that no field takes (reserved; `field` null).
struct RecordPiece {
    int offset;
    int width;
    const RecordField* field;
};

// Every byte of a `size`-byte record in exactly one piece, in the order of the offsets. A field
// that overlaps one before it, or reaches past the record, is a mistake of its table: it throws
// std::logic_error.
QList<RecordPiece> RecordPieces(int size, std::span<const RecordField> fields);

} // namespace qel::text
