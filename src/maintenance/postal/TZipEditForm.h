#pragma once

// "Zip Code Edit": one zip code of a household that is not acceptable, shown for correcting.
// Created once for a scan and shown for each such code.

#include "maintenance/postal/ZipScan.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TZipEditForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TZipEditForm)

public:
    // The modal result of "&Abort".
    static constexpr int AbortResult = 3;

    explicit TZipEditForm(QWidget* parent = nullptr);

    QLineEdit* NameEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QPushButton* ContinueButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* AbortButton = nullptr;

    // Shows the code of the household and returns what the user did; Save carries the typed code.
    ZipAnswer Execute(const QString& familyName, const QString& zip);

    void FormActivate();
    void SaveAndContinueButtonClick();

private:
    QString familyName_;
    QString zip_;
    bool saved_ = false;
};

// The zip scan with this window as its editor, created for the scan and freed after it, moving
// `progress`; a failure is shown under `caption`. False when it failed.
bool RunZipScan(QWidget* owner, qel::db::Connection& connection, QProgressBar& progress, const QString& caption);

} // namespace qel::maintenance
