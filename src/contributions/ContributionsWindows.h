#pragma once

// The windows of contributions that the main window's menu opens.

namespace qel::core {
class TQELMainForm;
}

namespace qel::contributions {

void InstallContributionsWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::contributions
