#pragma once

// The Help and Close that end the contribution utilities, under the component names they always had.

#include "platform/ui/ButtonRow.h"

namespace qel::contributions {

inline qel::ui::HelpAndCloseRow UtilityHelpAndCloseRow(qel::ui::HelpCloseOrder order = qel::ui::HelpCloseOrder::HelpFirst)
{
    qel::ui::HelpAndCloseRow row = qel::ui::plainAcceptingRow(order);
    row.helpName = QStringLiteral("btnHelp");
    row.closeName = QStringLiteral("btnClose");
    return row;
}

} // namespace qel::contributions
