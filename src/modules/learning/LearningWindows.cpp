/*
 * Registers the learning window with the main form and opens it modally, either on no person
 * through the main form's database or on one person through the data module's database.
 */
#include "modules/learning/LearningWindows.h"

#include "modules/learning/TLearningForm.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "modules/state/ModulesState.h"

namespace qel::modules {

using namespace qel::core;

namespace {

void launch(qel::db::Connection& connection, qint32 indivId, QWidget* owner)
{
    LaunchSteps<TLearningForm> steps;
    steps.variable = &Modules().LearningForm;
    LaunchModal(std::make_unique<TLearningForm>(connection, indivId, owner), steps);
}

} // namespace

void InstallLearningWindows(TQELMainForm& mainForm)
{
    // The lambda captures mainForm by reference, so the main form must outlive the installed
    // window entry.
    mainForm.InstallWindow(QStringLiteral("tChristianLearning"),
                           [&mainForm] { launch(mainForm.QELDatabase(), 0, &mainForm); });
}

void OpenLearningOnPerson(QWidget* owner, qint32 indivId)
{
    launch(Program().DM->QELDatabase(), indivId, owner);
}

} // namespace qel::modules
