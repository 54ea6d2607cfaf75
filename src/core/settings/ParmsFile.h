#pragma once

// The file rule of the report windows' saved choices (print names, statements, ...): one
// fixed-size record in a file of the data folder. Loading takes only a whole record (a longer
// file gives its first one); a missing, short or unreadable file leaves the record as it was and
// the file is never created, emptied or truncated by loading. Saving replaces the file only once
// the whole record is written, and only for a user who may change the shared settings (every user
// of the set prints with the choices saved).

#include "platform/text/FieldRanges.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

enum class ParmsLoadOutcome { Loaded, Missing, Damaged, Unreadable, BadName };

struct ParmsLoadResult {
    ParmsLoadOutcome outcome = ParmsLoadOutcome::Loaded;
    QString message;  // empty unless the user should hear of it
    bool loaded() const { return outcome == ParmsLoadOutcome::Loaded; }
};

struct ParmsSaveResult {
    bool ok = true;
    QString message;
    explicit operator bool() const { return ok; }
};

// A loaded record's values are checked against `ranges` (each record states them once): one out
// of its range is damage and gets what `defaults` holds there, or, with none given, what the record
// held before loading (the choices in use); one message names the file.
ParmsLoadResult LoadParmsRecord(qel::text::FixedRecord& record, const QString& path,
                                std::span<const qel::text::FieldRange> ranges,
                                const qel::text::FixedRecord* defaults = nullptr);
ParmsSaveResult SaveParmsRecord(const qel::text::FixedRecord& record, const QString& path);

} // namespace qel::core
