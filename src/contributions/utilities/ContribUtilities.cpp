/*
 * Registers the contribution repair windows with the main form, each under its item name with a
 * callback that opens the form modally. installTool builds its form on the main form's database
 * connection. The clear-all tool is instead built on the program's data module. Only the account
 * scan passes extra launch steps.
 */
#include "contributions/utilities/ContribUtilities.h"

#include "contributions/utilities/TChangeDepositIDForm.h"
#include "contributions/utilities/TClearConFilesForm.h"
#include "contributions/utilities/TClearConsWithNoSplitsForm.h"
#include "contributions/utilities/TClearYearsContribDataForm.h"
#include "contributions/utilities/TFindBlankContribsForm.h"
#include "contributions/utilities/TFindOrphanedContribsForm.h"
#include "contributions/utilities/TReassignContribDataForm.h"
#include "contributions/utilities/TScanAccountsForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::contributions {

using namespace qel::core;

namespace {

// A tool that works on the set's connection.
template <class Form>
void installTool(TQELMainForm& mainForm, const char* item, const LaunchSteps<Form>& steps = {})
{
    // mainForm is captured by reference and steps by copy, so the main form must outlive the
    // installed callbacks; every launch builds a new form.
    mainForm.InstallWindow(QString::fromLatin1(item), [&mainForm, steps] {
        LaunchModal(std::make_unique<Form>(mainForm.QELDatabase(), &mainForm), steps);
    });
}

} // namespace

void InstallContributionUtilities(TQELMainForm& mainForm)
{
    installTool<TChangeDepositIDForm>(mainForm, "conChangeDepositID");
    mainForm.InstallWindow(QStringLiteral("conClearAll"),
                           [&mainForm] { LaunchModal(std::make_unique<TClearConFilesForm>(*Program().DM, &mainForm)); });
    installTool<TClearYearsContribDataForm>(mainForm, "conClearYear");
    installTool<TReassignContribDataForm>(mainForm, "conReassign");
    // Sets moduleAfter to amScanAccountsDone for the account scan; the other tools use default
    // steps.
    LaunchSteps<TScanAccountsForm> scan;
    scan.moduleAfter = amScanAccountsDone;
    installTool<TScanAccountsForm>(mainForm, "conScanAccounts", scan);
    installTool<TFindBlankContribsForm>(mainForm, "conScanBlank");
    installTool<TFindOrphanedContribsForm>(mainForm, "conScanOrphaned");
    installTool<TClearConsWithNoSplitsForm>(mainForm, "conClearNoSplits");
}

} // namespace qel::contributions
