#pragma once

// "Member Household Field Setup": sets "Member Household" of every family to ticked, to unticked,
// or as its "Include Family in Directory", after showing how many families change. A finished run
// closes the window.

#include "maintenance/frame/MaintenanceModule.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TMemberHouseholdSetupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMemberHouseholdSetupForm)

public:
    static inline const QString Caption = QStringLiteral("Member Household Field Setup");
    static constexpr int HelpContext = 436;

    explicit TMemberHouseholdSetupForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QRadioButton* rbSetAsIncludeInDir = nullptr;
    QRadioButton* rbCheckAll = nullptr;
    QRadioButton* rbUncheckAll = nullptr;
    QPushButton* SetButton = nullptr;
    QLabel* Label1 = nullptr;

    void SetButtonClick();

private:
    qel::db::Connection& connection_;
    MaintenanceModule module_;
};

} // namespace qel::maintenance
