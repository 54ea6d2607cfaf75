#pragma once

// "Change Deposit ID": gives every contribution of one deposit identifier a new one, in one
// update after a question that says how many contributions change.

#include "platform/ui/ActivatedDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TChangeDepositIDForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TChangeDepositIDForm)

public:
    static inline const QString Caption = QStringLiteral("Change Deposit ID");
    explicit TChangeDepositIDForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override;
    void FillDepositList();
    void MakeChangeClick();

    QComboBox* cbCurrentDeposit = nullptr;
    QLineEdit* edNewDeposit = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnMakeChange = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

private:
    qel::db::Connection& connection_;
};

} // namespace qel::contributions
