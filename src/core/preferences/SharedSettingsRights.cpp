#include "core/preferences/SharedSettingsRights.h"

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

} // namespace qel::core
