#include "maintenance/MaintenanceWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/data/TDM.h"
#include "core/mainwindow/TQELMainForm.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "maintenance/menus/TMenuScansForm.h"
#include "maintenance/orphans/TCheckOrphansForm.h"

namespace qel::maintenance {

using namespace qel::core;

TGlobalChangesForm* GlobalChangesForm = nullptr;
TMemberHouseholdSetupForm* MemberHouseholdSetupForm = nullptr;
TGlobalMenuChangesForm* GlobalMenuChangesForm = nullptr;
TMenuScansForm* MenuScansForm = nullptr;
TFixApostropheForm* FixApostropheForm = nullptr;
TDataFileUtilsForm* DataFileUtilsForm = nullptr;
TCheckOrphansForm* CheckOrphansForm = nullptr;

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

// The data-file utilities work on the data module's tables; once the indexes are rebuilt the
// program ends through its main window, so that its closing steps (the backup) still run.
void installDataFileUtils(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("uDataFileUtils"), [&mainForm] {
        LaunchSteps<TDataFileUtilsForm> steps;
        steps.variable = &DataFileUtilsForm;
        steps.after = [&mainForm](TDataFileUtilsForm& form) {
            if (form.ProgramMustEnd())
                QMetaObject::invokeMethod(&mainForm, &QWidget::close, Qt::QueuedConnection);
        };
        LaunchModal(std::make_unique<TDataFileUtilsForm>(*DM, &mainForm), steps);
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
    installDataFileUtils(mainForm);
    install(mainForm, "uCheckOrphans", &CheckOrphansForm);
}

} // namespace qel::maintenance
