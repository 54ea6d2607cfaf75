#pragma once

// The repair tools of the Contributions > Utilities menu.

namespace qel::core {
class TQELMainForm;
}

namespace qel::contributions {

void InstallContributionUtilities(qel::core::TQELMainForm& mainForm);

} // namespace qel::contributions
