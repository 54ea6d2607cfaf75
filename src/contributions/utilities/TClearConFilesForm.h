#pragma once

// "Clear contributions data": empties the ticked contribution tables and people's fields in one
// transaction, with the contribution tables held exclusively, after a question that counts them.

#include "platform/ui/ActivatedDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qel::core {
class TDM;
}

namespace qel::contributions {

class TClearConFilesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TClearConFilesForm)

public:
    static inline const QString Caption = QStringLiteral("Clear contributions data");
    explicit TClearConFilesForm(qel::core::TDM& dataModule, QWidget* parent = nullptr);

    void FormShow() override {}
    void ClearClick();

    QCheckBox* cbContributions = nullptr;
    QCheckBox* cbEnvelopes = nullptr;
    QCheckBox* cbPledges = nullptr;
    QCheckBox* cbAddressees = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

private:
    qel::core::TDM& dm_;
};

} // namespace qel::contributions
