#pragma once

// The places windows that the main window opens: Tools > Schedule > "Places" (speed button
// "Schedule places") and Preferences > "Church information".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallPlacesWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
