/*
 * Runs a dialog's optional save step and reports its error message.
 */
#include "printing/dialogs/SaveParms.h"

#include "platform/ui/Prompts.h"

namespace qel::printing {

bool SaveParmsShowingErrors(const SaveParms& save, const QString& caption)
{
    // An empty function has nothing to save, and that counts as success.
    if (!save)
        return true;
    if (const std::optional<QString> error = save()) {
        qel::ui::prompts().error(caption, *error);
        return false;
    }
    return true;
}

} // namespace qel::printing
