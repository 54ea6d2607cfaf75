#include "platform/text/FixedRecord.h"

#include "platform/text/Ansi.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace qel::text {

FixedRecord::FixedRecord(int size) : bytes_(size, '\0') {}

bool FixedRecord::setBytes(const QByteArray& bytes)
{
    if (bytes.size() != bytes_.size())
        return false;
    bytes_ = bytes;
    return true;
}

void FixedRecord::clear()
{
    bytes_.fill('\0');
}

void FixedRecord::check(int offset, int width) const
{
    // A field outside the record is a layout mistake in the code, never a matter of the data.
    if (offset < 0 || width < 0 || offset + width > bytes_.size())
        throw std::out_of_range("field outside the record");
}

QString FixedRecord::text(int offset, int capacity) const
{
    check(offset, capacity + 1);
    const int length = std::min<int>(static_cast<quint8>(bytes_[offset]), capacity);
    return fromAnsi(QByteArrayView(bytes_.constData() + offset + 1, length));
}

void FixedRecord::setText(int offset, int capacity, const QString& value)
{
    check(offset, capacity + 1);
    const QByteArray encoded = toAnsi(value).left(capacity);
    char* field = bytes_.data() + offset;
    field[0] = static_cast<char>(encoded.size());
    std::memset(field + 1, 0, capacity);
    std::memcpy(field + 1, encoded.constData(), encoded.size());
}

bool FixedRecord::flag(int offset) const
{
    return byte(offset) != 0;
}

void FixedRecord::setFlag(int offset, bool value)
{
    setByte(offset, value ? 1 : 0);
}

quint8 FixedRecord::byte(int offset) const
{
    check(offset, 1);
    return static_cast<quint8>(bytes_[offset]);
}

void FixedRecord::setByte(int offset, quint8 value)
{
    check(offset, 1);
    bytes_[offset] = static_cast<char>(value);
}

qint16 FixedRecord::int16(int offset) const
{
    check(offset, 2);
    return qFromLittleEndian<qint16>(bytes_.constData() + offset);
}

void FixedRecord::setInt16(int offset, qint16 value)
{
    check(offset, 2);
    qToLittleEndian(value, bytes_.data() + offset);
}

qint32 FixedRecord::int32(int offset) const
{
    check(offset, 4);
    return qFromLittleEndian<qint32>(bytes_.constData() + offset);
}

void FixedRecord::setInt32(int offset, qint32 value)
{
    check(offset, 4);
    qToLittleEndian(value, bytes_.data() + offset);
}

double FixedRecord::real(int offset) const
{
    check(offset, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes_.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void FixedRecord::setReal(int offset, double value)
{
    check(offset, 8);
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes_.data() + offset);
}

RecordLoad FixedRecord::load(const QString& path)
{
    return loadRecordFile(*this, path, SettingsRecordFile);
}

RecordSave FixedRecord::save(const QString& path) const
{
    return saveRecordFile(*this, path, SettingsRecordFile);
}

RecordLoad loadRecordFile(FixedRecord& record, const QString& path, const FileKind& kind, QString* why)
{
    FileRead read = readGuardedFileStart(path, kind, record.size());
    if (read.missing())
        return RecordLoad::Missing;
    if (!read) {
        if (why)
            *why = read.message;
        return RecordLoad::Unreadable;
    }
    if (read.bytes.size() < record.size())
        return RecordLoad::TooShort;
    record.setBytes(read.bytes);
    return RecordLoad::Loaded;
}

RecordSave saveRecordFile(const FixedRecord& record, const QString& path, const FileKind& kind)
{
    // What follows the record in a longer file is kept, unless the file is beyond any record's
    // size (then it is no record, and the record alone replaces it) or is a link (whose target is
    // never read, and the link itself is replaced).
    QByteArray contents = record.bytes();
    const FileRead old = readGuardedFile(path, kind);
    if (old)
        contents += old.bytes.mid(record.size());
    else if (old.refusal == FileRefusal::NotRegular || old.refusal == FileRefusal::Unreadable)
        return RecordSave{false, old.message};
    // Written in place, the record keeps the tail and the file is never short.
    if (const std::optional<QString> error = replaceGuardedFile(path, contents, kind, record.bytes()))
        return RecordSave{false, *error};
    return {};
}

} // namespace qel::text
