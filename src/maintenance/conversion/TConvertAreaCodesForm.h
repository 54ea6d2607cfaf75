#pragma once

// "Convert Area Codes": a new area code in the phones of the households of one city (or of all)
// and of their members, after showing how many phones change. Closes when the change is made.

#include "maintenance/frame/MaintenanceModule.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TConvertAreaCodesForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TConvertAreaCodesForm)

public:
    static inline const QString Caption = QStringLiteral("Convert Area Codes");
    static constexpr int HelpContext = 426;

    explicit TConvertAreaCodesForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QLineEdit* CityEdit = nullptr;
    QLineEdit* OldACEdit = nullptr;
    QLineEdit* NewACEdit = nullptr;
    QLabel* ConvertingLabel = nullptr;
    QProgressBar* ProgBar = nullptr;
    QPushButton* OKButton = nullptr;

    // Leaving an entry that holds something other than a whole number says so and stays there.
    void OldACEditExit();
    void NewACEditExit();
    void OKButtonClick();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    qel::db::Connection& connection_;
    MaintenanceModule module_;
};

} // namespace qel::maintenance
