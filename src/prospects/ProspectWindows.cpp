/*
 * Registers the interest-file window with the main window under "tInterestFile". Opening it
 * creates the form modally over the main window, records it in Prospects().InterestFileForm and
 * returns to the main-window module afterwards.
 */
#include "prospects/ProspectWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "prospects/family/ProspectsState.h"
#include "prospects/family/TInterestFileForm.h"

using namespace qel::core;

namespace qel::prospects {

void InstallProspectWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tInterestFile"), [&mainForm] {
        LaunchSteps<TInterestFileForm> steps;
        steps.variable = &Prospects().InterestFileForm;
        steps.moduleAfter = amMainWindow;
        LaunchModal(std::make_unique<TInterestFileForm>(&mainForm), steps);
    });
}

} // namespace qel::prospects
