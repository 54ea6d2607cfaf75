/*
 * Registers three Contributions windows on the main form under their window keys. Each installed
 * callback builds a new dialog on the main form's database connection, parented to the main form,
 * and hands ownership of it to LaunchModal.
 */
#include "contributions/deposit/TreasurerReports.h"

#include "contributions/deposit/TDepositRegisterForm.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "contributions/pledgers/TPledgersListForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

namespace qel::contributions {

using namespace qel::core;

void InstallTreasurerReports(TQELMainForm& mainForm)
{
    // The callbacks hold the main form by reference, so it must outlive them.
    mainForm.InstallWindow(QStringLiteral("conDepositRegister"), [&mainForm] {
        LaunchModal(std::make_unique<TDepositRegisterForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("conEnvNumbers"), [&mainForm] {
        LaunchModal(std::make_unique<TListEnvNumsForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("conPledgers"), [&mainForm] {
        LaunchModal(std::make_unique<TPledgersListForm>(mainForm.QELDatabase(), &mainForm));
    });
}

} // namespace qel::contributions
