#pragma once

// The attendance library's program-wide values, in one place.

namespace qel::attendance {

class TAttendanceUpdateForm;
class TVisitorAttendanceForm;
class TPrintAttTotalsForm;
class TAttendanceForms;

struct AttendanceState {
    // The windows' program-wide variables: set while the window is up, nothing otherwise.
    TAttendanceUpdateForm* AttendanceUpdateForm = nullptr;
    TVisitorAttendanceForm* VisitorAttendanceForm = nullptr;
    TPrintAttTotalsForm* PrintAttTotalsForm = nullptr;
    TAttendanceForms* AttendanceForms = nullptr;
};

// The running program's one copy; each case of a test program starts with a fresh one.
AttendanceState& Attendance();

} // namespace qel::attendance
