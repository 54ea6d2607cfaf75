#pragma once

// The button rows that end many windows: Help and Close, or OK and Cancel.

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace qel::ui {

// Adds Help (running `help`) and Close (rejecting `window`) to `row`; returns the Close button.
QPushButton* addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help);

// Adds a stretch, OK (the default button) and Cancel to `row`. OK runs `ok` and closes the
// dialog as accepted when it returns true; Cancel rejects. Returns the OK button.
QPushButton* addOkCancel(QDialog& dialog, QBoxLayout& row, std::function<bool()> ok,
                         const QString& okCaption = QStringLiteral("&OK"));

} // namespace qel::ui
