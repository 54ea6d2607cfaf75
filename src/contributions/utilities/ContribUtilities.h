#pragma once

// The repair tools of the Contributions > Utilities menu.

namespace qel::core {
class TQELMainForm;
}

void InstallContributionUtilities(qel::core::TQELMainForm& mainForm);
