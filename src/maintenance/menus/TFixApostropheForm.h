#pragma once

// "Remove apostrophe from menu field": takes the first apostrophe out of every stored value of one
// menu field that holds one (a second one waits for the next run), after showing how many values
// change. The field's pick list is shown for reference and stays as it is.

#include "maintenance/frame/MaintenanceModule.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TFixApostropheForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TFixApostropheForm)

public:
    static inline const QString Caption = QStringLiteral("Remove apostrophe from menu field");
    static constexpr int HelpContext = 438;

    explicit TFixApostropheForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QComboBox* FieldCombo = nullptr;
    QListWidget* MenuList = nullptr;
    QPushButton* OKButton = nullptr;

    // The user captions on their items, the first field chosen and its list shown.
    void FormActivate();
    void FillMenuList();
    void OKButtonClick();

private:
    qel::db::Connection& connection_;
    MaintenanceModule module_;
};

// The value without its first apostrophe (the value itself when it has none).
QString WithoutFirstApostrophe(const QString& value);

} // namespace qel::maintenance
