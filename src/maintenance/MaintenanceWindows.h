#pragma once

// The Utilities windows of data maintenance that the main window's menu opens.

namespace qel::core {
class TQELMainForm;
}

namespace qel::maintenance {

void InstallMaintenanceWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::maintenance
