#pragma once

// The office windows that the main window opens: Tools > "Church office &terms" (also start-up
// function 12) and Utilities > "&Add names to a menu field".

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallOfficesWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
