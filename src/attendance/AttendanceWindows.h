#pragma once

// The attendance windows that the main window's Attendance menu opens (and start-up function 5,
// which runs "&Enter attendance").

namespace qel::core {
class TQELMainForm;
}

namespace qel::attendance {

void InstallAttendanceWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::attendance
