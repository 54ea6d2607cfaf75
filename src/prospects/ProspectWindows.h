#pragma once

// The interest-file window that the main window opens: Tools > "&Interest file", its tool-bar
// button and start-up function 6 (the item "tInterestFile").

namespace qel::core {
class TQELMainForm;
}

namespace qel::prospects {

void InstallProspectWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::prospects
