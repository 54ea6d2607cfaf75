#include "maintenance/MaintenanceWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "maintenance/import/ImportWindows.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "maintenance/menus/TMenuScansForm.h"

namespace qel::maintenance {

using namespace qel::core;

TGlobalChangesForm* GlobalChangesForm = nullptr;
TMemberHouseholdSetupForm* MemberHouseholdSetupForm = nullptr;
TGlobalMenuChangesForm* GlobalMenuChangesForm = nullptr;
TMenuScansForm* MenuScansForm = nullptr;
TFixApostropheForm* FixApostropheForm = nullptr;

namespace {

template <class Form>
void install(TQELMainForm& mainForm, const char* item, Form** variable)
{
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, variable] {
        LaunchSteps<Form> steps;
        steps.variable = variable;
        LaunchModal(std::make_unique<Form>(mainForm.QELDatabase(), &mainForm), steps);
    });
}

} // namespace

void InstallMaintenanceWindows(TQELMainForm& mainForm)
{
    install(mainForm, "uGlobalChanges", &GlobalChangesForm);
    install(mainForm, "uMemberHouseholdSetup", &MemberHouseholdSetupForm);
    install(mainForm, "uGlobalMenuChanges", &GlobalMenuChangesForm);
    install(mainForm, "uMenuScans", &MenuScansForm);
    install(mainForm, "uRemoveApostrophe", &FixApostropheForm);
    InstallImportWindows(mainForm);
}

} // namespace qel::maintenance
