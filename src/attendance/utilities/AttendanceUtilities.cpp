/*
 * Registers the three clean-up windows with the main form under their action names. Each launch
 * builds a fresh form over the main form's database and hands it to LaunchModal.
 */
#include "attendance/utilities/AttendanceUtilities.h"

#include "attendance/utilities/TAttElimDupesForm.h"
#include "attendance/utilities/TChangeAttEventNameForm.h"
#include "attendance/utilities/TRemoveAttOrphansForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

using namespace qel::core;

namespace qel::attendance {

void InstallAttendanceUtilities(TQELMainForm& mainForm)
{
    // mainForm is captured by reference, so it must outlive the installed callbacks.
    mainForm.InstallWindow(QStringLiteral("aChangeEvent"), [&mainForm] {
        LaunchModal(std::make_unique<TChangeAttEventNameForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("aElimDupes"), [&mainForm] {
        LaunchModal(std::make_unique<TAttElimDupesForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("aRemoveOrphans"), [&mainForm] {
        LaunchModal(std::make_unique<TRemoveAttOrphansForm>(mainForm.QELDatabase(), &mainForm));
    });
}

} // namespace qel::attendance
