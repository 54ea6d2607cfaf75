/*
 * Guards the Quick List windows. When the set holds no people, it shows a notice through the
 * prompts and refuses.
 */
#include "core/shutdown/QuickListGuard.h"

#include "platform/ui/Prompts.h"

namespace qel::core {

QString QuickListNoNamesMessage()
{
    return QStringLiteral("You can't use Quick List until you've entered some names first!");
}

bool QuickListAllowed(long long individualsRecordCount, qel::ui::Prompts& prompts)
{
    if (individualsRecordCount > 0)
        return true;
    prompts.information(QStringLiteral("Information"), QuickListNoNamesMessage());
    return false;
}

} // namespace qel::core
