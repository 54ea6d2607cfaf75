/*
 * Registers the account contributors window and the giving breakdown window on the main window. A
 * fresh form is built and launched modally at each use, and the breakdown also receives the data
 * module's giving table.
 */
#include "contributions/GivingReportWindows.h"

#include "contributions/accountcontrib/TAccountContribForm.h"
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::contributions {

using namespace qel::core;

void InstallGivingReportWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("conAccountContrib"), [&mainForm] {
        LaunchModal(std::make_unique<TAccountContribForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("conBreakdown"), [&mainForm] {
        LaunchModal(std::make_unique<TGivingBreakdownForm>(mainForm.QELDatabase(), *Program().DM->tbGiving, &mainForm));
    });
}

} // namespace qel::contributions
