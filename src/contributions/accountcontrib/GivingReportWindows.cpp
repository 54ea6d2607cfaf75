/*
 * Registers the window key conAccountContrib; each call builds a new account contributors form on
 * the main window's database and hands it to LaunchModal.
 */
#include "contributions/accountcontrib/GivingReportWindows.h"

#include "contributions/accountcontrib/TAccountContribForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

using namespace qel::core;

void InstallGivingReportWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("conAccountContrib"), [&mainForm] {
        LaunchModal(std::make_unique<TAccountContribForm>(mainForm.QELDatabase(), &mainForm));
    });
}
