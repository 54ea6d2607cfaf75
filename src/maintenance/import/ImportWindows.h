#pragma once

// The importer windows of earlier yearly data on the main window's Utilities > "&Import prior QEL
// data" submenu, and the handlers of the 2007 and 2001 importers, which no menu item calls.

namespace qel::core {
class TQELMainForm;
}

namespace qel::maintenance {

class TImportDataForm;
class TImport2001Form;

// The windows' program-wide variables: set while the window is up, nothing otherwise.
extern TImportDataForm* Import2008DataForm;
extern TImportDataForm* Import2007DataForm;
extern TImportDataForm* Import2006DataForm;
extern TImportDataForm* Import2005DataForm;
extern TImportDataForm* Import2004DataForm;
extern TImportDataForm* Import20022003DataForm;
extern TImport2001Form* Import2001Form;

void InstallImportWindows(qel::core::TQELMainForm& mainForm);

// Opens the 2007 importer as the menu's items open theirs, then refreshes the status bar.
void uImport2007DataClick(qel::core::TQELMainForm& mainForm);
void uConvert2001DataClick(qel::core::TQELMainForm& mainForm);

} // namespace qel::maintenance
