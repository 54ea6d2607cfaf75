/*
 * Registers the worship planner with the main window; opening it launches a modal events form on
 * the main window's database.
 */
#include "modules/worship/WorshipWindows.h"

#include "modules/state/ModulesState.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::modules {

using namespace qel::core;

void InstallWorshipWindows(TQELMainForm& mainForm)
{
    // The lambda holds mainForm by reference, so the main form must outlive this installed entry.
    mainForm.InstallWindow(QStringLiteral("tWorshipPlanner"), [&mainForm] {
        LaunchSteps<TWorshipEventsForm> steps;
        // Gives the launch the modules state's WorshipEventsForm slot.
        steps.variable = &Modules().WorshipEventsForm;
        LaunchModal(std::make_unique<TWorshipEventsForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
}

} // namespace qel::modules
