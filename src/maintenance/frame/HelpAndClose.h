#pragma once

// The Help and Close buttons that end the button row of a Utilities window.

class QBoxLayout;
class QDialog;
class QPushButton;

namespace qel::maintenance {

// Adds "Help" (opening `helpContext`) and "Close" to `row`; returns the Close button.
QPushButton* AddHelpAndClose(QDialog& window, QBoxLayout& row, int helpContext);

} // namespace qel::maintenance
