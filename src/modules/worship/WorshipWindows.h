#pragma once

// The worship window that the main window opens: Tools > "&Worship planner" (also start-up
// function 13, and the one item of the "Worship Planner Only" group).

namespace qel::core {
class TQELMainForm;
}

namespace qel::modules {

void InstallWorshipWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::modules
