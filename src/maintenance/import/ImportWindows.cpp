/*
 * Puts the importers of earlier yearly data on the main window. Each menu item name is tied to a
 * callback that opens a modal TImportDataForm for that year's ImportMember, with the form's
 * Maintenance variable given to the launch. The 2007 and 2001 handlers open their forms the same
 * way, then refresh the status bar.
 */
#include "maintenance/import/ImportWindows.h"

#include "maintenance/import/TImportDataForm.h"
#include "maintenance/import/TImportPickListForm.h"
#include "maintenance/state/MaintenanceState.h"

#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::maintenance {

using namespace qel::core;

namespace {

void open(TQELMainForm& mainForm, const char* year, TImportDataForm** variable)
{
    LaunchSteps<TImportDataForm> steps;
    // The Maintenance pointer for this year's form is handed to LaunchModal together with the new
    // form.
    steps.variable = variable;
    LaunchModal(std::make_unique<TImportDataForm>(*Program().DM, ImportMemberOf(QString::fromLatin1(year)), &mainForm), steps);
}

void installImport(TQELMainForm& mainForm, const char* item, const char* year, TImportDataForm** variable)
{
    // `year` and `item` are string literals, so the pointer captured by value stays valid.
    // mainForm is captured by reference and must outlive the installed callback.
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, year, variable] { open(mainForm, year, variable); });
}

} // namespace

void InstallImportWindows(TQELMainForm& mainForm)
{
    installImport(mainForm, "uImport2008Data", "2008", &Maintenance().Import2008DataForm);
    installImport(mainForm, "uImport2006Data", "2006", &Maintenance().Import2006DataForm);
    installImport(mainForm, "uImport2005Data", "2005", &Maintenance().Import2005DataForm);
    installImport(mainForm, "uImport2004Data", "2004", &Maintenance().Import2004DataForm);
    // One member serves both 2002 and 2003, named by the text "2002/2003".
    installImport(mainForm, "uImport2002and2003Data", "2002/2003", &Maintenance().Import20022003DataForm);
    mainForm.InstallWindow(QStringLiteral("uImportPickLists"), [&mainForm] { iImportPickListsClick(&mainForm); });
}

void uImport2007DataClick(TQELMainForm& mainForm)
{
    open(mainForm, "2007", &Maintenance().Import2007DataForm);
    mainForm.RefreshStatusBar();
}

void uConvert2001DataClick(TQELMainForm& mainForm)
{
    LaunchSteps<TImport2001Form> steps;
    steps.variable = &Maintenance().Import2001Form;
    LaunchModal(std::make_unique<TImport2001Form>(*Program().DM, &mainForm), steps);
    mainForm.RefreshStatusBar();
}

} // namespace qel::maintenance
