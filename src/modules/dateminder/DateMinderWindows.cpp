#include "modules/dateminder/DateMinderWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/settings/TPreferences.h"
#include "modules/dateminder/TDateFlagsForm.h"
#include "modules/dateminder/TDateFlagsPrefsForm.h"

namespace qel::modules {

using namespace qel::core;

// Registers both windows by name with the main form, and each launch builds a new modal dialog on
// the global preferences. The lambdas hold the main form by reference, so it must outlive them.
void InstallDateMinderWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tDateMinder"), [&mainForm] {
        LaunchModal(std::make_unique<TDateFlagsForm>(mainForm.QELDatabase(), Program().GlobalPreferences, &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("pDateMinderPrefs"), [&mainForm] {
        LaunchModal(std::make_unique<TDateFlagsPrefsForm>(Program().GlobalPreferences, &mainForm));
    });
}

} // namespace qel::modules
