// The rule of the shared settings files, here beside the preferences window rather than beside the
// settings records: it reads the login, which is program state (holding the settings), and the
// groups' rights.

#include "core/settings/SharedSettingsRights.h"

#include "core/ProgramState.h"
#include "core/settings/SharedRecordMerge.h"
#include "core/users/GroupRights.h"

namespace qel::core {

bool MayChangeSharedSettings()
{
    return !Program().LoginRequired
        || TableAccessOf(RightsOfGroup(Program().UserGroup), QStringLiteral("PickLists")) == TableAccess::ReadWrite;
}

QString SharedSettingsRefusal()
{
    return QStringLiteral("Your user group may not change the shared preferences.");
}

SharedRecordSave SaveSharedRecord(const qel::text::FixedRecord* shown, qel::text::FixedRecord& record, const QString& path,
                                  std::span<const qel::text::RecordField> fields, const qel::text::FileKind& kind)
{
    if (!MayChangeSharedSettings())
        return {false, false, SharedSettingsRefusal()};
    RecordMerge merge{record, {}};
    if (shown) {
        qel::text::FixedRecord stored = *shown;
        qel::text::loadRecordFile(stored, path, kind);
        merge = MergeRecordChanges(stored, *shown, record, fields);
    }
    if (const qel::text::RecordSave saved = qel::text::saveRecordFile(merge.record, path, kind); !saved)
        return {false, false, saved.error};
    record = merge.record;
    if (merge.refusals.isEmpty())
        return {};
    return {true, true, merge.refusals.join(QStringLiteral("\r\r"))};
}

} // namespace qel::core
