// The rule of the shared settings files, here beside the preferences window rather than beside the
// settings records: it reads the login, which is program state (holding the settings), and the
// groups' rights.

#include "core/settings/SharedSettingsRights.h"

#include "core/ProgramState.h"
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

qel::text::RecordSave SaveSharedRecord(const qel::text::FixedRecord& record, const QString& path,
                                       const qel::text::FileKind& kind)
{
    if (!MayChangeSharedSettings())
        return {false, SharedSettingsRefusal()};
    return qel::text::saveRecordFile(record, path, kind);
}

} // namespace qel::core
