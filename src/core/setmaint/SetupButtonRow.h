#pragma once

// The OK, Cancel and Help row of the windows that set up the configuration of a data-file set.

#include "platform/ui/ButtonRow.h"

#include <vector>

namespace qel::core {

// Named btnOK, btnCancel and btnHelp; "OK" and "Help" have no underlined key.
inline qel::ui::OkCancelRow SetupButtonRow(std::vector<qel::ui::OkRowButton> buttons, qel::ui::FocusedEnter enter)
{
    return {.okName = QStringLiteral("btnOK"),
            .cancelName = QStringLiteral("btnCancel"),
            .helpName = QStringLiteral("btnHelp"),
            .okText = QStringLiteral("OK"),
            .helpText = QStringLiteral("Help"),
            .buttons = std::move(buttons),
            .enter = enter};
}

} // namespace qel::core
