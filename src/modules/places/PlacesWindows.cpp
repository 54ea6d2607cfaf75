/*
 * Registers the two places windows with the main window under the keys "tPlaces" and
 * "pChurchInfo". Each registered lambda builds a fresh modal dialog every time it is invoked.
 */
#include "modules/places/PlacesWindows.h"

#include "modules/places/TChurchInfoForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/settings/tChurchInfo.h"

namespace qel::modules {

using namespace qel::core;

void InstallPlacesWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tPlaces"), [&mainForm] {
        LaunchSteps<TSchedulePlacesForm> steps;
        // The launch steps name the places list as the module to set after the launch.
        steps.moduleAfter = amPlacesList;
        LaunchModal(std::make_unique<TSchedulePlacesForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("pChurchInfo"), [&mainForm] {
        // The church dialog edits the program's global record, the same one the schedule window
        // loads and prints.
        LaunchModal(std::make_unique<TChurchInfoForm>(Program().GlobalChurchInfo, &mainForm));
    });
}

} // namespace qel::modules
