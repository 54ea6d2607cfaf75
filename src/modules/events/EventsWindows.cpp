/*
 * Registers the "tEvents" window with the main form. Each launch builds a TEventsForm over the
 * data module's cast table, records it in the modules state's EventsForm and runs it modally.
 */
#include "modules/events/EventsWindows.h"

#include "modules/events/TEventsForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "modules/state/ModulesState.h"

namespace qel::modules {

using namespace qel::core;

void InstallEventsWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tEvents"), [&mainForm] {
        LaunchSteps<TEventsForm> steps;
        steps.variable = &Modules().EventsForm;
        LaunchModal(std::make_unique<TEventsForm>(*Program().DM->tbCast, &mainForm), steps);
    });
}

} // namespace qel::modules
