#pragma once

#include "platform/text/FieldRow.h"
#include "platform/text/GuardedFile.h"

#include <QByteArray>
#include <QString>

namespace qel::text {

// How reading a record file went.
enum class RecordLoad {
    Loaded,     // the first record of the file was read (a longer file's rest is ignored)
    Missing,    // no such file
    TooShort,   // the file holds less than one record
    Unreadable, // it exists but cannot be opened or read (permissions, sharing, a folder, a FIFO)
};

// Outcome of writing a record file; `error` says why it failed, ready to show.
struct RecordSave {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// A fixed-size byte buffer with typed fields at byte offsets, the form of the settings records:
// little-endian numbers, one-byte flags (0 or 1), and texts of capacity n stored as a length byte
// followed by n bytes of Windows-1252. A fresh record is all zeros.
class FixedRecord {
public:
    explicit FixedRecord(int size);

    int size() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    // Replaces the contents; `bytes` must have the record's size (anything else is refused).
    bool setBytes(const QByteArray& bytes);
    void clear();

    // A text longer than the capacity is cut to it; the bytes after the text are zeroed.
    QString text(int offset, int capacity) const;
    void setText(int offset, int capacity, const QString& value);

    bool flag(int offset) const;
    void setFlag(int offset, bool value);
    quint8 byte(int offset) const;
    void setByte(int offset, quint8 value);
    qint16 int16(int offset) const;
    void setInt16(int offset, qint16 value);
    qint32 int32(int offset) const;
    void setInt32(int offset, qint32 value);
    double real(int offset) const;
    void setReal(int offset, double value);

    // The same through a field of the record's layout; `element` of a run.
    QString text(FieldOf<FieldType::Text> field, int element = 0) const
    {
        return text(field.at(element), field.row().capacity);
    }
    void setText(FieldOf<FieldType::Text> field, const QString& value, int element = 0)
    {
        setText(field.at(element), field.row().capacity, value);
    }
    bool flag(FieldOf<FieldType::Flag> field, int element = 0) const { return flag(field.at(element)); }
    void setFlag(FieldOf<FieldType::Flag> field, bool value, int element = 0) { setFlag(field.at(element), value); }
    quint8 byte(FieldOf<FieldType::Byte> field, int element = 0) const { return byte(field.at(element)); }
    void setByte(FieldOf<FieldType::Byte> field, quint8 value, int element = 0) { setByte(field.at(element), value); }
    qint16 int16(FieldOf<FieldType::Int16> field, int element = 0) const { return int16(field.at(element)); }
    void setInt16(FieldOf<FieldType::Int16> field, qint16 value, int element = 0)
    {
        setInt16(field.at(element), value);
    }
    qint32 int32(FieldOf<FieldType::Int32> field, int element = 0) const { return int32(field.at(element)); }
    void setInt32(FieldOf<FieldType::Int32> field, qint32 value, int element = 0)
    {
        setInt32(field.at(element), value);
    }
    double real(FieldOf<FieldType::Real> field, int element = 0) const { return real(field.at(element)); }
    void setReal(FieldOf<FieldType::Real> field, double value, int element = 0) { setReal(field.at(element), value); }

    // Reads the first size() bytes of the file (of the settings records' kind, through GuardedFile:
    // only the record's bytes of a regular file of the folder are read); on anything but Loaded
    // the record is unchanged. Never waits: what is not a regular file is Unreadable.
    RecordLoad load(const QString& path);
    // Writes the record through a temporary file renamed over the old one, so that a reader (or a
    // crash) always finds the old record or the new one whole; what follows the record in a longer
    // file is kept. Where the folder takes no new file but the file is writable, the record is
    // written over the old one in place, in one write and without truncating. Something that is
    // not a regular file at the path is refused, and a link is replaced, never its target.
    RecordSave save(const QString& path) const;

private:
    void check(int offset, int width) const;

    QByteArray bytes_;
};

// The settings records: a few kilobytes, and what a later layout may add after them.
inline constexpr FileKind SettingsRecordFile{"settings file", 1024 * 1024};

// As FixedRecord::load on a file of `kind`; `why`, when given, gets the message of an Unreadable file.
RecordLoad loadRecordFile(FixedRecord& record, const QString& path, const FileKind& kind, QString* why = nullptr);
// As FixedRecord::save; the tail of a longer file is kept only within the kind's cap.
RecordSave saveRecordFile(const FixedRecord& record, const QString& path, const FileKind& kind);

} // namespace qel::text
