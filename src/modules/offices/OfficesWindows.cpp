/*
 * Registers two windows on the main form under their names. When opened, each one builds its
 * dialog on the main form's database and runs it modally through LaunchModal. The office-terms
 * launch is also given the module-state slot for that form.
 */
#include "modules/offices/OfficesWindows.h"

#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "modules/state/ModulesState.h"

namespace qel::modules {

using namespace qel::core;

void InstallOfficesWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("tOfficeTerms"), [&mainForm] {
        LaunchSteps<TOfficesAndNomComForm> steps;
        steps.variable = &Modules().OfficesAndNomComForm;
        LaunchModal(std::make_unique<TOfficesAndNomComForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("uAddNamesToMenuField"), [&mainForm] {
        LaunchModal(std::make_unique<TAddNamesToMenuFieldForm>(mainForm.QELDatabase(), &mainForm));
    });
}

} // namespace qel::modules
