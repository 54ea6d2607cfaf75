#pragma once

// "CASS Address Update": one address block with a second line, where the user may swap or
// correct the lines before the exchange file is written.

#include "maintenance/postal/AddressTest.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qel::maintenance {

class TCassAddressUpdateForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCassAddressUpdateForm)

public:
    static constexpr int AbortResult = 3;

    explicit TCassAddressUpdateForm(QWidget* parent = nullptr);

    QLabel* FamilyNameLabel = nullptr;
    QLabel* BlockLabel = nullptr;
    QLineEdit* Address1 = nullptr;
    QLineEdit* Address2 = nullptr;
    QLineEdit* City = nullptr;
    QLineEdit* State = nullptr;
    QLineEdit* Zip = nullptr;
    QPushButton* AbortButton = nullptr;
    QPushButton* RecordOKButton = nullptr;
    QPushButton* SwapButton = nullptr;
    QPushButton* SaveButton = nullptr;

    // Shows the block and returns what the user did; Save carries the edited values.
    BlockAnswer Execute(const QString& familyName, size_t block, const BlockValues& values);

    void FormActivate();
    void SwapButtonClick();

private:
    bool saved_ = false;
};

// The address test with this window as its editor, moving `progress`; true when it ran through
// (aborted or not), a failure shown under `caption`.
bool RunAddressTest(QWidget* owner, qel::db::Connection& connection, QProgressBar& progress,
                    const QString& caption, AddressTestOutcome& outcome);

} // namespace qel::maintenance
