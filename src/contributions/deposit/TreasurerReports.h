#pragma once

// The treasurer's lists of the Contributions menu: the deposit register, the envelope numbers
// list and the pledgers list.

namespace qel::core {
class TQELMainForm;
}

namespace qel::contributions {

void InstallTreasurerReports(qel::core::TQELMainForm& mainForm);

} // namespace qel::contributions
