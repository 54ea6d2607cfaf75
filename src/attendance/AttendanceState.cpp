#include "attendance/AttendanceState.h"

namespace qel::attendance {

AttendanceState& Attendance()
{
    static AttendanceState state;
    return state;
}

} // namespace qel::attendance
