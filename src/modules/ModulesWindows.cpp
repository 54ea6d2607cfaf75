/*
 * Calls each module's installer on the main form in turn, so every module adds its own windows;
 * the learning module's installer runs last.
 */
#include "modules/ModulesWindows.h"

#include "modules/clerk/ClerkWindows.h"
#include "modules/dateminder/DateMinderWindows.h"
#include "modules/events/EventsWindows.h"
#include "modules/learning/LearningWindows.h"
#include "modules/offices/OfficesWindows.h"
#include "modules/places/PlacesWindows.h"
#include "modules/school/SchoolWindows.h"
#include "modules/worship/WorshipWindows.h"

namespace qel::modules {

void InstallModulesWindows(qel::core::TQELMainForm& mainForm)
{
    InstallClerkWindows(mainForm);
    InstallDateMinderWindows(mainForm);
    InstallEventsWindows(mainForm);
    InstallOfficesWindows(mainForm);
    InstallPlacesWindows(mainForm);
    InstallSchoolWindows(mainForm);
    InstallWorshipWindows(mainForm);
    InstallLearningWindows(mainForm);
}

} // namespace qel::modules
