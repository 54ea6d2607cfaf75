#pragma once

// Who may replace the files of a set's data folder that all its users share: the shared
// preferences, the saved print choices, the return-label offsets, the grids' layouts. The groups
// that may change the pick lists may (the files live beside them), and so may every user of a set
// that needs no login. Every settings record is written through SaveSharedRecord, so that no window
// writes one past the rule; a window closing leaves the layout of its grid as it was for a user who
// may not.
// Defined in core/preferences (SharedSettingsRights.cpp), where the login and the groups' rights are
// known.

#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

bool MayChangeSharedSettings();

// What a user whose group may not is told.
QString SharedSettingsRefusal();

// Replaces the record file at `path` as saveRecordFile does; for a user who may not change the
// shared settings, the refusal, and the file stays as it was.
qel::text::RecordSave SaveSharedRecord(const qel::text::FixedRecord& record, const QString& path,
                                       const qel::text::FileKind& kind = qel::text::SettingsRecordFile);

} // namespace qel::core
