#pragma once

// "Zip Code Inspect": runs the zip scan over every household and closes when it ends.

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TCassZipCheckForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCassZipCheckForm)

public:
    static inline const QString Caption = QStringLiteral("Zip Code Inspect");
    static constexpr int HelpContext = 439;

    explicit TCassZipCheckForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QProgressBar* ProgBar = nullptr;
    QPushButton* BeginScanButton = nullptr;

    void BeginScanButtonClick();

private:
    qel::db::Connection& connection_;
};

} // namespace qel::maintenance
