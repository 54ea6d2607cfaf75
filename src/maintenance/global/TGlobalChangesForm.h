#pragma once

// "Global Field Changes Utility": checks or unchecks one yes/no field for every family or every
// person, after showing how many rows the change touches.

#include "maintenance/frame/MaintenanceModule.h"
#include "platform/ui/ActivatedDialog.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TGlobalChangesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TGlobalChangesForm)

public:
    static inline const QString Caption = QStringLiteral("Global Field Changes Utility");
    static constexpr int HelpContext = 432;

    explicit TGlobalChangesForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QComboBox* FieldCombo = nullptr;
    QRadioButton* rbCheck = nullptr;
    QRadioButton* rbUncheck = nullptr;
    QPushButton* MakeChangesButton = nullptr;
    QProgressBar* ProgBar = nullptr;

    // Selects the first field.
    void FormShow() override;
    void MakeChangesButtonClick();

private:
    qel::db::Connection& connection_;
    MaintenanceModule module_;
};

} // namespace qel::maintenance
