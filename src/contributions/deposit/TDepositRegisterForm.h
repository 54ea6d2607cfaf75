#pragma once

// "Print Deposit Register": for one deposit, the register that goes to the bank and the registers
// the office keeps (the five report types), to the printer, the preview or a PDF file. A run
// that delivered its pages marks in BackupInfo that a deposit record was printed, for the backup
// reminder.
//
// The window reads the deposit with queries of its own and leaves the shared tables as it found
// them.

#include "contributions/deposit/DepositRegister.h"
#include "platform/ui/ActivatedDialog.h"

namespace qel::widgets {
class PrintColumn;
}
class QComboBox;
class QPushButton;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
class InchEdit;
}

namespace qel::contributions {

class TDepositRegisterForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TDepositRegisterForm)

public:
    static inline const QString Caption = QStringLiteral("Print Deposit Register");

    explicit TDepositRegisterForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TDepositRegisterForm() override;

    // The deposit list with its newest deposit chosen, today's date, the first report type,
    // Courier New 12 and the margins 0.5 and 0.75.
    void FormShow() override;
    // Reads the deposit list again, chooses its first entry and opens it.
    void RefreshDepositListClick();
    void ReportTypeChange();
    void BeginPrintingButtonClick();

    tDepositReportType ReportType() const;
    tDepositPrint PrintSettings() const;

    QComboBox* DepositCombo = nullptr;
    QPushButton* RefreshButton = nullptr;
    ui::DateEdit* ReportDateEdit = nullptr;
    QComboBox* ReportTypeCombo = nullptr;
    QComboBox* SortCombo = nullptr;
    ui::InchEdit* TopMarginEdit = nullptr;
    ui::InchEdit* BottomMarginEdit = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

private:
    // False when there is no deposit (or the list could not be read).
    bool fillDepositList();

    qel::db::Connection& connection_;
};

} // namespace qel::contributions
