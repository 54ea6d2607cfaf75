/*
 * Registers a launcher for each attendance action name on the main window. Each launcher builds
 * its form over the main window's database, with the main window as parent, and opens it through
 * LaunchModal, handing over the form's slot in Attendance() as the launch variable. The attendance
 * utilities then add their own actions through their own install function.
 */
#include "attendance/AttendanceWindows.h"

#include "attendance/AttendanceState.h"
#include "attendance/entry/TAttendanceUpdateForm.h"
#include "attendance/forms/TAttendanceForms.h"
#include "attendance/reports/TPrintAttTotalsForm.h"
#include "attendance/utilities/AttendanceUtilities.h"
#include "attendance/visitors/TVisitorAttendanceForm.h"
#include "core/ProgramState.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"

using namespace qel::core;

namespace qel::attendance {

void InstallAttendanceWindows(TQELMainForm& mainForm)
{
    // The launchers hold `mainForm` by reference, so the main window must still exist whenever one
    // of these actions runs.
    mainForm.InstallWindow(QStringLiteral("aEnterAtt"), [&mainForm] {
        LaunchSteps<TAttendanceUpdateForm> steps;
        steps.variable = &Attendance().AttendanceUpdateForm;
        // The first list is already narrowed to the affiliation chosen last.
        steps.before = [&mainForm](TAttendanceUpdateForm& form) {
            // The user name is passed on only after a login; otherwise LoggedInUser keeps whatever
            // the form gave it.
            if (qel::core::Program().LoggedIn)
                form.LoggedInUser = mainForm.UserName();
            // PresetAffiliation runs before SetForAllNames, so the all-names list is read with the
            // remembered affiliation already applied.
            form.PresetAffiliation();
            form.SetForAllNames();
        };
        LaunchModal(std::make_unique<TAttendanceUpdateForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("aVisitorAtt"), [&mainForm] {
        LaunchSteps<TVisitorAttendanceForm> steps;
        steps.variable = &Attendance().VisitorAttendanceForm;
        LaunchModal(std::make_unique<TVisitorAttendanceForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("aPrintTotals"), [&mainForm] {
        LaunchSteps<TPrintAttTotalsForm> steps;
        steps.variable = &Attendance().PrintAttTotalsForm;
        LaunchModal(std::make_unique<TPrintAttTotalsForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("aPrintForms"), [&mainForm] {
        LaunchSteps<TAttendanceForms> steps;
        steps.variable = &Attendance().AttendanceForms;
        LaunchModal(std::make_unique<TAttendanceForms>(mainForm.QELDatabase(), &mainForm), steps);
    });
    InstallAttendanceUtilities(mainForm);
}

} // namespace qel::attendance
