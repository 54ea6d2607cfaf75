/*
 * Writes a settings record shared by a set's users. The order is: the rights check, the file lock,
 * the read of the stored record, the merge with the window's changes, and the write. The caller's
 * record takes the merged result only once the write has succeeded.
 */
#include "core/settings/SharedRecordSave.h"

#include "core/settings/SharedRecordMerge.h"
#include "platform/text/FileSaveLock.h"

namespace qel::core {

QString SharedSettingsRefusal()
{
    return QStringLiteral("Your user group may not change the shared preferences.");
}

SharedRecordSave SaveSharedRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record, const QString& path,
                                  std::span<const qel::text::RecordField> fields, bool mayChange,
                                  const qel::text::FileKind& kind)
{
    // The refusal comes before the lock is taken, so the file is not touched.
    if (!mayChange)
        return {false, false, SharedSettingsRefusal()};
    // Held from the read to the rename: another workstation's save waits, so neither writes back
    // the other's old values.
    const qel::text::FileSaveLock lock(path);
    if (!lock.held())
        return {false, false, lock.error()};
    // With no shown copy, the merge is the edited record itself and nothing stored is kept.
    RecordMerge merge{record, {}};
    if (shown) {
        qel::text::FixedRecord stored = *shown;
        qel::text::loadRecordFile(stored, path, kind);
        merge = MergeRecordChanges(stored, *shown, record, fields);
    }
    if (const qel::text::RecordSave saved = qel::text::saveRecordFile(merge.record, path, kind); !saved)
        return {false, false, saved.error};
    // A failed write returns before this line, so the caller's edits stay in the record.
    record = merge.record;
    if (merge.refusals.isEmpty())
        return {};
    // Written with refusals gives both ok and refused true. The field messages are separated by
    // blank lines.
    return {true, true, merge.refusals.join(QStringLiteral("\r\r"))};
}

} // namespace qel::core
