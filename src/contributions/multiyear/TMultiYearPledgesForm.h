#pragma once

// "Multi-year pledge reports": the pledges to one account over a range of pledge years against
// what the pledgers gave, as a summary or a detail statement per pledger or one summary report of
// all of them, to the printer, the screen or a PDF file. The window reads the set through queries
// of its own.

#include "contributions/multiyear/MultiYearReports.h"
#include "platform/ui/ActivatedDialog.h"

#include <QFont>

namespace qel::widgets {
class PrintColumn;
}
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qel::core {
class TQELMainForm;
}
namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
class InchEdit;
}

namespace qel::contributions {

class TMultiYearPledgesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMultiYearPledgesForm)

public:
    static inline const QString Caption = QStringLiteral("Multi-year pledge reports");
    explicit TMultiYearPledgesForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TMultiYearPledgesForm() override;

    void FormShow() override;

    void RetAddComboChange();
    void TakeMargins();
    // The message menu: 0 "&Don't use message", 1 "&Before financials", 2 "&After financials".
    void MessagePositionClick(int item);
    void EditMessageClick();
    void PrintButtonClick();

    // The run's choices as the window shows them.
    MultiYearChoices Choices() const;

    ui::DateEdit* ReportDateEdit = nullptr;
    ui::DateEdit* PeriodEndEdit = nullptr;
    QComboBox* ReportCombo = nullptr;
    QComboBox* AccountCombo = nullptr;
    QSpinBox* PledgePeriodStart = nullptr;
    QSpinBox* PledgePeriodEnd = nullptr;
    QComboBox* EnvTypeCombo = nullptr;
    QComboBox* RetAddCombo = nullptr;
    ui::InchEdit* TopMarginEdit = nullptr;
    ui::InchEdit* BottomMarginEdit = nullptr;
    QCheckBox* cbUseTitles = nullptr;
    QCheckBox* cbShowCumulativeDue = nullptr;
    QLineEdit* CumulativeDueEdit = nullptr;
    QPushButton* StatementMessageButton = nullptr;
    QAction* DontUseMessageItem = nullptr;
    QAction* BeforeFinancialsItem = nullptr;
    QAction* AfterFinancialsItem = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

    double TopMargin = 0.5;
    double BottomMargin = 0.7;
    bool NoMessage = true;
    bool MessageBefore = false;
    bool MessageAfter = false;
    QString MultiYearMessageMemo;

private:
    void buildLayout();

    qel::db::Connection& connection_;
};

// Contributions > "Print &multi-year pledge statements" opens the window modally.
void InstallMultiYearPledges(qel::core::TQELMainForm& mainForm);

} // namespace qel::contributions
