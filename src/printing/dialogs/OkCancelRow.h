#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace qel::printing {

// Adds a stretch, OK (the default button) and Cancel to `row`. OK runs `ok` and closes the dialog
// as accepted when it returns true; Cancel rejects. Returns the OK button.
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* row, std::function<bool()> ok,
                         const QString& okCaption = QStringLiteral("&OK"));

} // namespace qel::printing
