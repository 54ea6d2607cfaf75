#pragma once

// The giving reports of the Contributions menu: the account contributors list and the giving
// breakdown reports.

namespace qel::core {
class TQELMainForm;
}

namespace qel::contributions {

void InstallGivingReportWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::contributions
