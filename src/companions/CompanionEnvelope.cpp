/*
 * Shows the shared single-envelope window in its envelope-only form for one person, with the
 * return-address preferences page reachable from it. The person's names are loaded before the
 * window is shown. A missing person or a database error ends with a message and no window.
 */
#include "companions/CompanionEnvelope.h"

#include "companions/CompanionPreferences.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

namespace qel::companions {

using namespace qel::members;

void PrintCompanionEnvelope(qel::db::Connection& connection, qint32 indivId, QWidget* owner, int helpContext)
{
    const QString caption = QStringLiteral("Print single envelope");
    TPrintSingleEnvForm window(connection, owner);
    // The callback opens the companion preferences on the return-address page, parented to the
    // envelope dialog.
    window.SetEnvelopeOnly(helpContext, [](QWidget* dialog) { OpenCompanionPreferences(dialog, ReturnAddressPageTag); });
    try {
        if (!window.GetNames(indivId)) {
            qel::ui::prompts().error(caption, QStringLiteral("There is no person with the ID %1.").arg(indivId));
            return;
        }
    } catch (const qel::db::Error& e) {
        qel::ui::showError(caption, e);
        return;
    }
    qel::ui::showModal(window);
}

} // namespace qel::companions
