#pragma once

// The date minder's windows that the main window opens: Tools > "&Date minder" (also start-up
// function 14) and Preferences > "&Date minder prefs".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallDateMinderWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
