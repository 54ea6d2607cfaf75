#include "SetSettings.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

void LoadSetSettings()
{
    // A damaged or unwritable file falls back to the defaults; the user hears why.
    for (const SettingsResult& result : {Program().GlobalPreferences.LoadPreferences(Program().DataPath), Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir)})
        if (!result.message.isEmpty())
            qel::ui::prompts().warning(QStringLiteral("QEL"), result.message);
}

} // namespace qel::core
