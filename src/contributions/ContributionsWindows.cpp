/*
 * Registers under menu keys on the main window the factories that open each contributions window
 * modally, then lets the utilities, multi-year pledges, treasurer reports and giving reports
 * register their own. Every lambda captures the main form by reference, so each registration
 * depends on that form staying alive. Each launch builds a new form.
 */
#include "contributions/ContributionsWindows.h"

#include "contributions/GivingReportWindows.h"
#include "contributions/accounts/TDefineConAccForm.h"
#include "contributions/deposit/TreasurerReports.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/multiyear/TMultiYearPledgesForm.h"
#include "contributions/reports/TGenSysRepsForm.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/statements/TStatementsForm.h"
#include "contributions/utilities/ContribUtilities.h"
#include "core/ModuleCode.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::contributions {

using namespace qel::core;

void InstallContributionsWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("conEnterModify"), [&mainForm] {
        LaunchSteps<TEnterContribsForm> steps;
        // steps.variable points at the contributions state's slot for this form, which LaunchModal
        // uses while the window runs.
        steps.variable = &Contributions().EnterContribsForm;
        // The people-to-family rule of contribution entry ends with the window.
        steps.moduleAfter = amMainWindow;
        LaunchModal(std::make_unique<TEnterContribsForm>(&mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("conStatements"), [&mainForm] {
        LaunchSteps<TStatementsForm> steps;
        steps.variable = &Contributions().StatementsForm;
        // The statements window, like the general reports below, is given the main form's database
        // connection.
        LaunchModal(std::make_unique<TStatementsForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("conDefineAccounts"),
                           [&mainForm] { LaunchModal(std::make_unique<TDefineConAccForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("conRegularContributors"),
                           [&mainForm] { LaunchModal(std::make_unique<TRegularContributorSetupForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("conGenSysReports"), [&mainForm] {
        LaunchModal(std::make_unique<TGenSysRepsForm>(mainForm.QELDatabase(), &mainForm));
    });
    InstallContributionUtilities(mainForm);
    InstallMultiYearPledges(mainForm);
    InstallTreasurerReports(mainForm);
    InstallGivingReportWindows(mainForm);
}

} // namespace qel::contributions
