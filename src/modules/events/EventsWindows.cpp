#include "modules/events/EventsWindows.h"

#include "modules/events/TEventsForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

using namespace qel::core;

TEventsForm* EventsForm = nullptr;

void InstallEventsWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tEvents"), [&mainForm] {
        LaunchSteps<TEventsForm> steps;
        steps.variable = &EventsForm;
        LaunchModal(std::make_unique<TEventsForm>(*Program().DM->tbCast, &mainForm), steps);
    });
}
