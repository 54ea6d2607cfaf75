#pragma once

// A fixed record's file, read and written through GuardedFile: only the record's bytes of a
// regular file of the folder are read (a link or FIFO is refused at once, with its message), and a
// save replaces the folder's own entry, never a link's target. FixedRecord::load and save use the
// settings records' kind.

#include "platform/text/FixedRecord.h"
#include "platform/text/GuardedFile.h"

namespace qel::text {

// The settings records: a few kilobytes, and what a later layout may add after them.
inline constexpr FileKind SettingsRecordFile{"settings file", 1024 * 1024};

// As FixedRecord::load; `why`, when given, gets the message of an Unreadable file.
RecordLoad loadRecordFile(FixedRecord& record, const QString& path, const FileKind& kind, QString* why = nullptr);
// As FixedRecord::save; the tail of a longer file is kept only within the kind's cap.
RecordSave saveRecordFile(const FixedRecord& record, const QString& path, const FileKind& kind);

} // namespace qel::text
