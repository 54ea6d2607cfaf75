/*
 * Registers four commands on the main form, each building a fresh dialog when it runs and handing
 * it to LaunchModal with the module-state slot for that dialog. Tables are taken from the
 * program's data module when the command runs, not when it is installed. The lambdas capture the
 * main form by reference, so they depend on it outliving its installed windows.
 */
#include "modules/clerk/ClerkWindows.h"

#include "modules/clerk/TAddChangesForm.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/TClerkPrintControl.h"
#include "modules/clerk/TSelectMembersListForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/picklists/PickListsTableStore.h"
#include "modules/state/ModulesState.h"

namespace qel::modules {

using namespace qel::core;

void InstallClerkWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("cClerkReports"), [&mainForm] {
        // The pick-list store is made on each launch and wraps the data module's pick-list table
        // as it is at that moment.
        PickListsTableStore pickLists(*Program().DM->tbPickLists);
        LaunchSteps<TClerkPrintControl> steps;
        steps.variable = &Modules().ClerkPrintControl;
        // The before step sets the print control's ViewAddressChanges hook, so the print control's
        // address-change view opens through OpenAddressChanges.
        steps.before = [](TClerkPrintControl& form) { form.ViewAddressChanges = OpenAddressChanges; };
        LaunchModal(std::make_unique<TClerkPrintControl>(mainForm.QELDatabase(), pickLists, &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("cAddressChanges"), [&mainForm] {
        LaunchSteps<TAddChangesForm> steps;
        steps.variable = &Modules().AddChangesForm;
        LaunchModal(std::make_unique<TAddChangesForm>(*Program().DM->tbAddChanges, mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("cArchiveFile"), [&mainForm] {
        LaunchSteps<TArchiveNamesForm> steps;
        steps.variable = &Modules().ArchiveNamesForm;
        LaunchModal(std::make_unique<TArchiveNamesForm>(*Program().DM->tbArchive, mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("pMembersList"), [&mainForm] {
        // This is the same per-launch pick-list store as the clerk reports command uses.
        PickListsTableStore pickLists(*Program().DM->tbPickLists);
        LaunchSteps<TSelectMembersListForm> steps;
        steps.variable = &Modules().SelectMembersListForm;
        LaunchModal(std::make_unique<TSelectMembersListForm>(pickLists, &mainForm), steps);
    });
}

} // namespace qel::modules
