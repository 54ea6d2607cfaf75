/*
 * Decides whether shared settings files may be replaced, from whether the set needs a login and
 * the user group's access to the PickLists table.
 */
#include "core/users/SharedSettingsRights.h"

#include "core/ProgramState.h"
#include "core/users/GroupRights.h"

namespace qel::core {

bool MayChangeSharedSettings()
{
    return !Program().LoginRequired
        || TableAccessOf(RightsOfGroup(Program().UserGroup), QStringLiteral("PickLists")) == TableAccess::ReadWrite;
}

SharedFolder SharedSettingsFolder()
{
    return {Program().DataPath, MayChangeSharedSettings()};
}

} // namespace qel::core
