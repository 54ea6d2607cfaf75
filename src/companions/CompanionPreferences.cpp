/*
 * Opens the shared preferences window in companion mode once the group check passes, with the data
 * folder's pick-list files as its list store.
 */
#include "companions/CompanionPreferences.h"

#include "companions/CompanionPickLists.h"
#include "core/ProgramState.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

using namespace qel::core;

namespace qel::companions {

void OpenCompanionPreferences(QWidget* owner, int tag)
{
    if (!MayChangeSharedSettings()) {
        qel::ui::prompts().warning(QStringLiteral("QEL Preferences"), SharedSettingsRefusal());
        return;
    }
    // "Edit Menus" writes the data folder's pick-list text files, opening on what they hold.
    PickListTextFileStore pickLists(Program().DataPath.str());
    // Loaded before the window is made; the store is local, so the window can use it only while
    // this call runs.
    pickLists.LoadPresentFiles();
    TPreferencesForm window(Program().GlobalPreferences, Program().GlobalLocalPreferences, &pickLists, owner);
    window.SetCompanionMode();
    window.SetTag(tag);
    qel::ui::showModal(window);
}

} // namespace qel::companions
