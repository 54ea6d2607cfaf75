#pragma once

// The files of a set's data folder that all its users share: the shared preferences, the saved
// print choices, the return-label offsets, the grids' layouts. Every settings record is written
// through SaveSharedRecord, so that no window writes one past the user's rights and none writes
// over what another workstation saved; a window closing leaves the layout of its grid as it was
// for a user who may not change them. Who may is the login's business (core/users
// SharedSettingsRights.h): the saves are told.

#include "platform/text/FixedRecord.h"
#include "platform/text/RecordFields.h"

#include <QString>

#include <span>

namespace qel::core {

// A set's data folder, and whether the user may replace the settings files in it.
struct SharedFolder {
    QString path;
    bool mayChange = false;
};

// What a user who may not is told.
QString SharedSettingsRefusal();

struct SharedRecordSave {
    bool ok = true;       // false: nothing was written (the user's rights, the file); `message` says why
    bool refused = false; // written, but fields another workstation changed since they were shown
                          // kept the stored values; `message` names them
    QString message;
};

// Writes the fields in which `record` differs from `shown` (the record as the window showed it)
// onto the file at `path` as it is now, as MergeRecordChanges says, and replaces the file as
// saveRecordFile does; `record` then holds what is stored. Another save of the file waits from the
// read to the rename (FileSaveLock), so what each reports saved is in the file. Without `shown`
// (nothing of the file was shown: it was missing or damaged when read, or the save makes a record
// of its own) the whole record is written. A file that is missing, short or unreadable now holds
// nothing to keep. Unless `mayChange`, the refusal, and the file stays as it was.
SharedRecordSave SaveSharedRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record,
                                  const QString& path, std::span<const qel::text::RecordField> fields, bool mayChange,
                                  const qel::text::FileKind& kind = qel::text::SettingsRecordFile);

} // namespace qel::core
