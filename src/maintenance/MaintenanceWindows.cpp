/*
 * Registers the data maintenance Utilities windows with the main window under their menu item
 * names, so that choosing an item builds the form and opens it through LaunchModal. The two
 * helpers differ in the connection the form gets: install passes the main window's database, and
 * installOnDataModule passes the program's shared data module and may also pass a step to run
 * after the form. Each launch hands LaunchSteps the address of the form's slot in the maintenance
 * state.
 */
#include "maintenance/MaintenanceWindows.h"

#include "core/mainwindow/ModalLaunch.h"
#include "core/data/TDM.h"
#include "core/mainwindow/TQELMainForm.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "maintenance/import/ImportWindows.h"
#include "maintenance/menus/TFixApostropheForm.h"
#include "maintenance/menus/TGlobalMenuChangesForm.h"
#include "maintenance/menus/TMenuScansForm.h"
#include "maintenance/orphans/TCheckOrphansForm.h"
#include "maintenance/pictures/TDeleteIndPicsForm.h"
#include "maintenance/pictures/TDeletePicsForm.h"
#include "maintenance/pictures/TTransferPicsForm.h"
#include "maintenance/postal/TCassPrepForm.h"
#include "maintenance/postal/TCassZipCheckForm.h"
#include "maintenance/state/MaintenanceState.h"

namespace qel::maintenance {

using namespace qel::core;

namespace {

template <class Form>
void install(TQELMainForm& mainForm, const char* item, Form** variable)
{
    // mainForm is captured by reference, so the main window must outlive the installed action; a
    // fresh form is built each time the item is chosen.
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, variable] {
        LaunchSteps<Form> steps;
        steps.variable = variable;
        LaunchModal(std::make_unique<Form>(mainForm.QELDatabase(), &mainForm), steps);
    });
}

// A window that works on the data module's shared tables.
template <class Form>
void installOnDataModule(TQELMainForm& mainForm, const char* item, Form** variable,
                         std::function<void(Form&)> after = {})
{
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, variable, after] {
        LaunchSteps<Form> steps;
        steps.variable = variable;
        steps.after = after;
        // Program().DM is read when the item is chosen, not when it is installed, so the data
        // module only has to exist by the time the window opens.
        LaunchModal(std::make_unique<Form>(*Program().DM, &mainForm), steps);
    });
}

} // namespace

void InstallMaintenanceWindows(TQELMainForm& mainForm)
{
    install(mainForm, "uGlobalChanges", &Maintenance().GlobalChangesForm);
    install(mainForm, "uMemberHouseholdSetup", &Maintenance().MemberHouseholdSetupForm);
    install(mainForm, "uGlobalMenuChanges", &Maintenance().GlobalMenuChangesForm);
    install(mainForm, "uMenuScans", &Maintenance().MenuScansForm);
    install(mainForm, "uRemoveApostrophe", &Maintenance().FixApostropheForm);
    // The import windows are registered by their own module.
    InstallImportWindows(mainForm);
    // Once the indexes are rebuilt the program ends through its main window, so that its closing
    // steps (the backup) still run.
    installOnDataModule<TDataFileUtilsForm>(mainForm, "uDataFileUtils", &Maintenance().DataFileUtilsForm,
                                            [&mainForm](TDataFileUtilsForm& form) {
                                                // The close is queued, so it runs from the event
                                                // loop after this step has returned instead of
                                                // inside the form's launch.
                                                if (form.ProgramMustEnd())
                                                    QMetaObject::invokeMethod(&mainForm, &QWidget::close,
                                                                              Qt::QueuedConnection);
                                            });
    install(mainForm, "uCheckOrphans", &Maintenance().CheckOrphansForm);
    // The picture windows also work on the data module, with no after step.
    installOnDataModule(mainForm, "uDeleteFamPics", &Maintenance().DeletePicsForm);
    installOnDataModule(mainForm, "uDeleteIndPics", &Maintenance().DeleteIndPicsForm);
    installOnDataModule(mainForm, "uTransferPics", &Maintenance().TransferPicsForm);
    install(mainForm, "uZipCodeInspect", &Maintenance().CassZipCheckForm);
    install(mainForm, "uCASSPrep", &Maintenance().CassPrepForm);
    install(mainForm, "uACConvert", &Maintenance().ConvertAreaCodesForm);
    install(mainForm, "uConvertCase", &Maintenance().CaseConversionForm);
}

} // namespace qel::maintenance
