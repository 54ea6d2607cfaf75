#pragma once

// The file rule of the report windows' saved choices (print names, statements, ...): one
// fixed-size record in a file of the data folder. Loading takes only a whole record (a longer
// file gives its first one); a missing, short or unreadable file leaves the record as it was and
// the file is never created, emptied or truncated by loading. Saving replaces the file only once
// the whole record is written, and only for a user who may change the shared settings (every user
// of the set prints with the choices saved): the caller says whether the user may.

#include "core/settings/SharedRecordSave.h"
#include "platform/text/FieldRanges.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordFields.h"

#include <QString>

#include <optional>
#include <span>

namespace qel::core {

enum class ParmsLoadOutcome { Loaded, Missing, Damaged, Unreadable, BadName };

struct ParmsLoadResult {
    ParmsLoadOutcome outcome = ParmsLoadOutcome::Loaded;
    QString message;  // empty unless the user should hear of it
    bool loaded() const { return outcome == ParmsLoadOutcome::Loaded; }
};

// As SettingsResult: `refused` is a save whose fields changed elsewhere kept their stored values.
struct ParmsSaveResult {
    bool ok = true;
    QString message;
    bool refused = false;
    explicit operator bool() const { return ok; }
};

// A loaded record's values are checked against `ranges` (each record states them once): one out
// of its range is damage and gets what `defaults` holds there, or, with none given, what the record
// held before loading (the choices in use); one message names the file.
ParmsLoadResult LoadParmsRecord(qel::text::FixedRecord& record, const QString& path,
                                std::span<const qel::text::FieldRange> ranges,
                                const qel::text::FixedRecord* defaults = nullptr);
// Saves `record` onto the file as SaveSharedRecord does; `shown` as the window showed the file's
// record, or nothing to write the whole record.
ParmsSaveResult SaveParmsRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record, const QString& path,
                                std::span<const qel::text::RecordField> fields, bool mayChange);

// The record of a report window's saved choices, with the file's record as the window last
// showed it (read, or saved), so that a save writes only the choices the user changed.
class ParmsRecord : public qel::text::FixedRecord {
public:
    explicit ParmsRecord(int size) : FixedRecord(size) {}

    // Loads as LoadParmsRecord; a record read whole and undamaged is what the window shows of the
    // file from now on. A missing or damaged one shows nothing of it: the next save writes whole.
    ParmsLoadResult load(const QString& path, std::span<const qel::text::FieldRange> ranges,
                         const qel::text::FixedRecord* defaults = nullptr);
    // Saves as SaveParmsRecord; afterwards the record holds what is stored, and is what was shown.
    ParmsSaveResult save(const QString& path, std::span<const qel::text::RecordField> fields, bool mayChange);

private:
    std::optional<qel::text::FixedRecord> shown_;
};

} // namespace qel::core
