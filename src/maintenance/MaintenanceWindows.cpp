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

namespace qel::maintenance {

using namespace qel::core;

TGlobalChangesForm* GlobalChangesForm = nullptr;
TMemberHouseholdSetupForm* MemberHouseholdSetupForm = nullptr;
TGlobalMenuChangesForm* GlobalMenuChangesForm = nullptr;
TMenuScansForm* MenuScansForm = nullptr;
TFixApostropheForm* FixApostropheForm = nullptr;
TDataFileUtilsForm* DataFileUtilsForm = nullptr;
TCheckOrphansForm* CheckOrphansForm = nullptr;
TDeletePicsForm* DeletePicsForm = nullptr;
TDeleteIndPicsForm* DeleteIndPicsForm = nullptr;
TTransferPicsForm* TransferPicsForm = nullptr;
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

// A window that works on the data module's shared tables.
template <class Form>
void installOnDataModule(TQELMainForm& mainForm, const char* item, Form** variable,
                         std::function<void(Form&)> after = {})
{
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, variable, after] {
        LaunchSteps<Form> steps;
        steps.variable = variable;
        steps.after = after;
        LaunchModal(std::make_unique<Form>(*Program().DM, &mainForm), steps);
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
    // Once the indexes are rebuilt the program ends through its main window, so that its closing
    // steps (the backup) still run.
    installOnDataModule<TDataFileUtilsForm>(mainForm, "uDataFileUtils", &DataFileUtilsForm,
                                            [&mainForm](TDataFileUtilsForm& form) {
                                                if (form.ProgramMustEnd())
                                                    QMetaObject::invokeMethod(&mainForm, &QWidget::close,
                                                                              Qt::QueuedConnection);
                                            });
    install(mainForm, "uCheckOrphans", &CheckOrphansForm);
    installOnDataModule(mainForm, "uDeleteFamPics", &DeletePicsForm);
    installOnDataModule(mainForm, "uDeleteIndPics", &DeleteIndPicsForm);
    installOnDataModule(mainForm, "uTransferPics", &TransferPicsForm);
    install(mainForm, "uZipCodeInspect", &CassZipCheckForm);
    install(mainForm, "uCASSPrep", &CassPrepForm);
    install(mainForm, "uACConvert", &ConvertAreaCodesForm);
    install(mainForm, "uConvertCase", &CaseConversionForm);
}

} // namespace qel::maintenance
