#pragma once

// The importer windows of earlier yearly data on the main window's Utilities > "&Import prior QEL
// data" submenu, and the handlers of the 2007 and 2001 importers, which no menu item calls.

namespace qel::core {
class TQELMainForm;
}

namespace qel::maintenance {

void InstallImportWindows(qel::core::TQELMainForm& mainForm);

// Opens the 2007 importer as the menu's items open theirs, then refreshes the status bar.
void uImport2007DataClick(qel::core::TQELMainForm& mainForm);
void uConvert2001DataClick(qel::core::TQELMainForm& mainForm);

} // namespace qel::maintenance
