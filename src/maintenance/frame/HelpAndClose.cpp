/*
 * Adds Help and Close through the shared button-row helper, with Help opening the given help
 * context.
 */
#include "maintenance/frame/HelpAndClose.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"

namespace qel::maintenance {

QPushButton* AddHelpAndClose(QDialog& window, QBoxLayout& row, int helpContext)
{
    return qel::ui::addHelpAndClose(window, row, [helpContext] { qel::core::ShowHelpContext(helpContext); });
}

} // namespace qel::maintenance
