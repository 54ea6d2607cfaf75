#include "maintenance/import/ImportWindows.h"

#include "maintenance/import/TImportDataForm.h"
#include "maintenance/import/TImportPickListForm.h"

#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::maintenance {

using namespace qel::core;

TImportDataForm* Import2008DataForm = nullptr;
TImportDataForm* Import2007DataForm = nullptr;
TImportDataForm* Import2006DataForm = nullptr;
TImportDataForm* Import2005DataForm = nullptr;
TImportDataForm* Import2004DataForm = nullptr;
TImportDataForm* Import20022003DataForm = nullptr;
TImport2001Form* Import2001Form = nullptr;

namespace {

void open(TQELMainForm& mainForm, const char* year, TImportDataForm** variable)
{
    LaunchSteps<TImportDataForm> steps;
    steps.variable = variable;
    LaunchModal(std::make_unique<TImportDataForm>(*Program().DM, ImportMemberOf(QString::fromLatin1(year)), &mainForm), steps);
}

void install(TQELMainForm& mainForm, const char* item, const char* year, TImportDataForm** variable)
{
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, year, variable] { open(mainForm, year, variable); });
}

} // namespace

void InstallImportWindows(TQELMainForm& mainForm)
{
    install(mainForm, "uImport2008Data", "2008", &Import2008DataForm);
    install(mainForm, "uImport2006Data", "2006", &Import2006DataForm);
    install(mainForm, "uImport2005Data", "2005", &Import2005DataForm);
    install(mainForm, "uImport2004Data", "2004", &Import2004DataForm);
    install(mainForm, "uImport2002and2003Data", "2002/2003", &Import20022003DataForm);
    mainForm.InstallWindow(QStringLiteral("uImportPickLists"), [&mainForm] { iImportPickListsClick(&mainForm); });
}

void uImport2007DataClick(TQELMainForm& mainForm)
{
    open(mainForm, "2007", &Import2007DataForm);
    mainForm.RefreshStatusBar();
}

void uConvert2001DataClick(TQELMainForm& mainForm)
{
    LaunchSteps<TImport2001Form> steps;
    steps.variable = &Import2001Form;
    LaunchModal(std::make_unique<TImport2001Form>(*Program().DM, &mainForm), steps);
    mainForm.RefreshStatusBar();
}

} // namespace qel::maintenance
