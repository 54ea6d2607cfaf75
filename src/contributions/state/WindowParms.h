#pragma once

// A report window's saved choices in the data folder, loaded and saved as the window shows them:
// a file that is missing or short keeps the window's choices and nothing is written by loading; a
// damaged record loads with its damaged values back at the choices in use, and is told; a save
// that fails is told and keeps the old file. A save writes only the choices changed in the window.

#include "core/ProgramState.h"
#include "core/settings/ParmsFile.h"
#include "core/users/SharedSettingsRights.h"
#include "platform/ui/Prompts.h"

namespace qel::contributions {

// `shown` holds the choices the window shows; `show` puts a loaded record into the window.
// False when nothing was loaded.
template <class Record, class Show>
bool LoadWindowParms(Record& record, const Record& shown, const QString& caption, Show show)
{
    const qel::core::ParmsLoadResult loaded = record.Load(qel::core::Program().DataPath.str(), &shown);
    if (loaded.loaded())
        show(record);
    if (!loaded.message.isEmpty())
        qel::ui::prompts().warning(caption, loaded.message);
    return loaded.loaded();
}

// Writes the choices the user changed since the window showed the file's record; a choice that
// another workstation changed meanwhile keeps its stored value, which `show` puts in the window.
template <class Record, class Show>
bool SaveWindowParms(Record& record, const QString& caption, Show show)
{
    const qel::core::ParmsSaveResult saved = record.Save(qel::core::SharedSettingsFolder());
    if (saved.refused)
        show(record);
    if (!saved)
        qel::ui::prompts().error(caption, saved.message);
    return bool(saved);
}

} // namespace qel::contributions
