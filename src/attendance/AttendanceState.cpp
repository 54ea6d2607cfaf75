/*
 * Holds the attendance library's single state object and registers a ProcessState that resets it
 * to defaults.
 */
#include "attendance/AttendanceState.h"

#include "platform/text/ProcessState.h"

namespace qel::attendance {

AttendanceState& Attendance()
{
    static AttendanceState state;
    return state;
}

namespace {
const qel::text::ProcessState attendanceState("Attendance()", [] { Attendance() = AttendanceState{}; });
} // namespace

} // namespace qel::attendance
