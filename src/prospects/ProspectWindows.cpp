#include "prospects/ProspectWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "prospects/family/TInterestFileForm.h"

using namespace qel::core;

void InstallProspectWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tInterestFile"), [&mainForm] {
        LaunchSteps<TInterestFileForm> steps;
        steps.variable = &InterestFileForm;
        steps.moduleAfter = amMainWindow;
        LaunchModal(std::make_unique<TInterestFileForm>(&mainForm), steps);
    });
}
