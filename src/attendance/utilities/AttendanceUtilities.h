#pragma once

// The clean-up tools of the Attendance > Utilities menu.

namespace qel::core {
class TQELMainForm;
}

namespace qel::attendance {

void InstallAttendanceUtilities(qel::core::TQELMainForm& mainForm);

} // namespace qel::attendance
