#pragma once

// The clean-up tools of the Attendance > Utilities menu.

namespace qel::core {
class TQELMainForm;
}

void InstallAttendanceUtilities(qel::core::TQELMainForm& mainForm);
