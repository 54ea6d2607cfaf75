#pragma once

// The print column of the treasurer's report dialogs (the deposit register and the general system
// reports): "&Begin printing" (BeginButton, the default button) and "&Abort printing", the
// progress bar "ProgressBar" without its text, and "PDF file" and the disabled "Disk" beside
// "Printer" and "Screen".

namespace qel::widgets {
class PrintColumn;
}
class QDialog;
class QVBoxLayout;

namespace qel::contributions {

// The column under the dialog's choices in `layout`: the printer, the destination, then the status
// row and the buttons with "Help" (the help's contents: the dialogs have no topic of their own)
// and "Close".
widgets::PrintColumn* AddTreasurerColumn(QDialog* dialog, QVBoxLayout* layout);

} // namespace qel::contributions
