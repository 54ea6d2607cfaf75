/*
 * Registers the printing windows with the main form, each under its own name, with a callback that
 * builds the window when invoked. The names window opens through OpenPrintNames. The others are
 * created as new forms with the main form as parent and handed to LaunchModal, some taking the
 * main form's database or Program().DM.
 */
#include "printing/PrintingWindows.h"

#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "printing/pictorial/TPicDirDefForm.h"
#include "printing/stationery/TPrintRetEnvForm.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/stationery/TResponseCardsForm.h"
#include "printing/window/TPrintNamesForm.h"

namespace qel::printing {

using namespace qel::core;

void InstallPrintingWindows(TQELMainForm& mainForm)
{
    // Every callback holds a reference to mainForm, so the main form must outlive all the
    // installed entries.
    mainForm.InstallWindow(QStringLiteral("nPrintNames"),
                           [&mainForm] { OpenPrintNames(mainForm.QELDatabase(), &mainForm); });
    mainForm.InstallWindow(QStringLiteral("uPrintReturnLabels"), [&mainForm] {
        LaunchModal(std::make_unique<TPrintReturnLabelsForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("uPrintRetEnv"),
                           [&mainForm] { LaunchModal(std::make_unique<TPrintRetEnvForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("uResponseCards"),
                           [&mainForm] { LaunchModal(std::make_unique<TResponseCardsForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("uPicDirDef"),
                           [&mainForm] { LaunchModal(std::make_unique<TPicDirDefForm>(*Program().DM, &mainForm)); });
}

} // namespace qel::printing
