#include "core/settings/SharedRecordMerge.h"

#include "platform/db/ChangedElsewhere.h"

namespace qel::core {

using qel::text::FixedRecord;
using qel::text::RecordField;
using qel::text::RecordPiece;

namespace {

// A value as the refusal shows it: a tick box's words, a text as it stands, a number in digits.
QString valueWords(const FixedRecord& record, const RecordPiece& piece)
{
    if (!piece.field)
        return QString::number(record.byte(piece.offset));
    const RecordField& field = *piece.field;
    switch (field.type) {
    case RecordField::Type::Flag: return qel::db::tickWords(record.flag(field.offset));
    case RecordField::Type::Byte: return QString::number(record.byte(field.offset));
    case RecordField::Type::Int16: return QString::number(record.int16(field.offset));
    case RecordField::Type::Int32: return QString::number(record.int32(field.offset));
    case RecordField::Type::Real: return QString::number(record.real(field.offset), 'f', 2);
    case RecordField::Type::Text: {
        const QString text = record.text(field.offset, field.capacity);
        return text.isEmpty() ? qel::db::emptyWords() : text;
    }
    }
    return {};
}

// A text is its characters: what older versions left after them in the record is no part of it.
bool samePieceValue(const FixedRecord& a, const FixedRecord& b, const RecordPiece& piece)
{
    if (piece.field && piece.field->type == RecordField::Type::Text)
        return a.text(piece.offset, piece.field->capacity) == b.text(piece.offset, piece.field->capacity);
    return a.bytes().mid(piece.offset, piece.width) == b.bytes().mid(piece.offset, piece.width);
}

QString pieceCaption(const RecordPiece& piece)
{
    return piece.field ? piece.field->caption : QStringLiteral("Byte %1 of the settings").arg(piece.offset);
}

} // namespace

RecordMerge MergeRecordChanges(const FixedRecord& stored, const FixedRecord& shown, const FixedRecord& edited,
                               std::span<const RecordField> fields)
{
    QByteArray merged = stored.bytes();
    QStringList refusals;
    for (const RecordPiece& piece : qel::text::RecordPieces(stored.size(), fields)) {
        // Unchanged here, or changed elsewhere to the same value.
        if (samePieceValue(edited, shown, piece) || samePieceValue(edited, stored, piece))
            continue;
        if (!samePieceValue(stored, shown, piece)) {
            refusals << qel::db::changedElsewhereMessage(pieceCaption(piece), QStringLiteral("window"), valueWords(stored, piece),
                                                         valueWords(shown, piece));
            continue;
        }
        merged.replace(piece.offset, piece.width, edited.bytes().mid(piece.offset, piece.width));
    }
    FixedRecord record(stored.size());
    record.setBytes(merged);
    return {record, refusals};
}

} // namespace qel::core
