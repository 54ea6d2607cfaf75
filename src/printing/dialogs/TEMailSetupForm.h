#pragma once

#include <QDialog>

class QComboBox;
class QWidget;

namespace qel::printing {

// "E-Mail setup": where the e-mail addresses a run collects go (the mail program, or the
// clipboard joined by ", " or "; "), kept in the workstation's local preferences.
class TEMailSetupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TEMailSetupForm)

public:
    explicit TEMailSetupForm(QWidget* parent = nullptr);

    // The stored choice in the combo.
    void FormActivate();
    // "&Save": stores the choice and writes the preferences file. A failed write is told; the
    // choice still holds for the rest of the session.
    void SaveButtonClick();

private:
    QComboBox* combo_ = nullptr;
};

// Shows "E-Mail setup" modally; every window with an e-mail box opens it this way.
void OpenEMailSetup(QWidget* parent);

} // namespace qel::printing
