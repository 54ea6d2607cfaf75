#pragma once

// The attendance windows that the main window's Attendance menu opens (and start-up function 5,
// which runs "&Enter attendance").

class TAttendanceUpdateForm;
class TVisitorAttendanceForm;
class TPrintAttTotalsForm;
class TAttendanceForms;

namespace qel::core {
class TQELMainForm;
}

// The windows' program-wide variables: set while the window is up, nothing otherwise.
extern TAttendanceUpdateForm* AttendanceUpdateForm;
extern TVisitorAttendanceForm* VisitorAttendanceForm;
extern TPrintAttTotalsForm* PrintAttTotalsForm;
extern TAttendanceForms* AttendanceForms;

void InstallAttendanceWindows(qel::core::TQELMainForm& mainForm);
