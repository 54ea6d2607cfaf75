#pragma once

// "Clear specific year's contributions data": deletes the contributions dated in one year with
// their splits, and that year's pledges, in one transaction after a question that counts them.
// The list offers the years the contributions and pledges hold.

#include "platform/ui/ActivatedDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TClearYearsContribDataForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TClearYearsContribDataForm)

public:
    static inline const QString Caption = QStringLiteral("Clear specific year's contributions data");
    explicit TClearYearsContribDataForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override;
    void ClearDataClick();

    QComboBox* cbYear = nullptr;
    QLabel* lblScanning = nullptr;
    QLabel* lblScanDate = nullptr;
    QPushButton* btnClearData = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    qel::db::Connection& connection_;
};

} // namespace qel::contributions
