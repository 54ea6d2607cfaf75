#pragma once

// "Case conversion": rewrites the ticked name and address fields of every household and person as
// capitalised words, and e-mail addresses in small letters, after showing how many households and
// people change. Closes when the change is made.

#include "maintenance/frame/MaintenanceModule.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TCaseConversionForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCaseConversionForm)

public:
    static inline const QString Caption = QStringLiteral("Case conversion");
    explicit TCaseConversionForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QCheckBox* cbFamilyName = nullptr;
    QCheckBox* cbAddress = nullptr;
    QCheckBox* cbIndivNames = nullptr;
    QCheckBox* cbEmail = nullptr;
    QCheckBox* cbQuickComments = nullptr;
    QCheckBox* cbOccupation = nullptr;
    QProgressBar* ProgBar = nullptr;
    QLabel* ProgressLabel = nullptr;
    QPushButton* ConvertButton = nullptr;

    void ConvertButtonClick();

private:
    qel::db::Connection& connection_;
    MaintenanceModule module_;
};

} // namespace qel::maintenance
