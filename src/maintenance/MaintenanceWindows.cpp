#include "maintenance/MaintenanceWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "maintenance/menus/TMenuScansForm.h"
#include "maintenance/postal/TCassPrepForm.h"
#include "maintenance/postal/TCassZipCheckForm.h"

namespace qel::maintenance {

using namespace qel::core;

TGlobalChangesForm* GlobalChangesForm = nullptr;
TMemberHouseholdSetupForm* MemberHouseholdSetupForm = nullptr;
TGlobalMenuChangesForm* GlobalMenuChangesForm = nullptr;
TMenuScansForm* MenuScansForm = nullptr;
TFixApostropheForm* FixApostropheForm = nullptr;
TCassZipCheckForm* CassZipCheckForm = nullptr;
TCassPrepForm* CassPrepForm = nullptr;
TConvertAreaCodesForm* ConvertAreaCodesForm = nullptr;
TCaseConversionForm* CaseConversionForm = nullptr;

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
    install(mainForm, "uZipCodeInspect", &CassZipCheckForm);
    install(mainForm, "uCASSPrep", &CassPrepForm);
    install(mainForm, "uACConvert", &ConvertAreaCodesForm);
    install(mainForm, "uConvertCase", &CaseConversionForm);
}

} // namespace qel::maintenance
