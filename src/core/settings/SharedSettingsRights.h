#pragma once

// Who may replace the files of a set's data folder that all its users share: the shared
// preferences, the saved print choices, the return-label offsets, the grids' layouts. The groups
// that may change the pick lists may (the files live beside them), and so may every user of a set
// that needs no login. Every settings record is written through SaveSharedRecord, so that no window
// writes one past the rule and none writes over what another workstation saved; a window closing
// leaves the layout of its grid as it was for a user who may not.
// Defined in core/preferences (SharedSettingsRights.cpp), where the login and the groups' rights are
// known.

#include "platform/text/FixedRecord.h"
#include "platform/text/RecordFields.h"

#include <QString>

#include <span>

namespace qel::core {

bool MayChangeSharedSettings();

// What a user whose group may not is told.
QString SharedSettingsRefusal();

struct SharedRecordSave {
    bool ok = true;       // false: nothing was written (the user's group, the file); `message` says why
    bool refused = false; // written, but fields another workstation changed since they were shown
                          // kept the stored values; `message` names them
    QString message;
};

// Writes the fields in which `record` differs from `shown` (the record as the window showed it)
// onto the file at `path` as it is now, as MergeRecordChanges says, and replaces the file as
// saveRecordFile does; `record` then holds what is stored. Without `shown` (nothing of the file was
// shown: it was missing or damaged when read, or the save makes a record of its own) the whole
// record is written. A file that is missing, short or unreadable now holds nothing to keep. For a
// user who may not change the shared settings, the refusal, and the file stays as it was.
SharedRecordSave SaveSharedRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record,
                                  const QString& path, std::span<const qel::text::RecordField> fields,
                                  const qel::text::FileKind& kind = qel::text::SettingsRecordFile);

} // namespace qel::core
