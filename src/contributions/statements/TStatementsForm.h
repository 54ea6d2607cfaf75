#pragma once

// "Print Contributions Statements": the choices of a statement run (type, dates, envelope and
// margins, return address, printer and font, messages, numbering, titles, the givers), saved for
// every workstation of the set in tStatementsPrintParms; "Refresh totals" mends the gifts' totals
// from their splits; "&Begin printing" hands the choices to the statement run. The window reads
// the set through queries of its own and leaves the data module's shared tables as they are.

#include "contributions/statements/StatementRunChoices.h"
#include "platform/ui/ActivatedDialog.h"

#include <QFont>
#include <QString>

namespace qel::widgets {
class PrintColumn;
}
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
class InchEdit;
}

namespace qel::contributions {

class tStatementsPrintParms;

class TStatementsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TStatementsForm)

public:
    static inline const QString Caption = QStringLiteral("Print Contributions Statements");
    TStatementsForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TStatementsForm() override;

    // Applies the saved choices and gets ready to print (once, when the window first shows).
    void FormShow() override;

    // The saved record and the window, both ways.
    void LoadStatementParms();
    void StatementParmsToForm(const tStatementsPrintParms& parms);
    void FormToStatementParms(tStatementsPrintParms& parms);
    // Saves the window's choices; a failure is shown and the old file kept.
    bool SaveStatementParms();

    void StatementsComboChange();
    void EnvTypeComboChange();
    void RetAddComboChange();
    // The margin fields into TopMargin and BottomMargin (also done when they lose the focus).
    void TakeMargins();
    // The message menu: 0 "&Don't use message", 1 "&Before financials", 2 "&After financials".
    void MessagePositionClick(int item);
    void EditStatementsMessageClick();
    void EditPledgeMessageClick();
    void RefreshTotalsButtonClick();
    void PrintButtonClick();

    const QFont& StatementFont() const;
    // The run's choices as the window shows them, with the program-wide ones beside it: the
    // return address lines, the accounts list, the pledge options and, for a run of picked
    // givers, the picks.
    StatementRunChoices Choices() const;

    ui::DateEdit* ReportDateEdit = nullptr;
    ui::DateEdit* FromEdit = nullptr;
    ui::DateEdit* ToEdit = nullptr;
    ui::DateEdit* PriorEdit = nullptr;
    QComboBox* StatementsCombo = nullptr;
    QComboBox* SortCombo = nullptr;
    QComboBox* RetAddCombo = nullptr;
    QComboBox* EnvTypeCombo = nullptr;
    ui::InchEdit* TopMarginEdit = nullptr;
    ui::InchEdit* BottomMarginEdit = nullptr;
    QPushButton* PledgeSetupButton = nullptr;
    QPushButton* StatementMessageButton = nullptr;
    QAction* DontUseMessageItem = nullptr;
    QAction* BeforeFinancialsItem = nullptr;
    QAction* AfterFinancialsItem = nullptr;
    QPushButton* RefreshTotalsButton = nullptr;
    QCheckBox* cbAutoNum = nullptr;
    QSpinBox* StatementStartEdit = nullptr;
    QLineEdit* IDTextEdit = nullptr;
    QCheckBox* cbUseTitles = nullptr;
    QCheckBox* cbIndividualStatement = nullptr;
    QCheckBox* cbPrintEnvNum = nullptr;
    QCheckBox* cbIncludeNonGivers = nullptr;
    QPushButton* SaveParmsButton = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

    // Inches, as saved.
    double TopMargin = 0.5;
    double BottomMargin = 0.7;
    double NameAddressTop = 2.55;
    // Where the message goes; none is set until the user or the saved record chooses.
    bool MessageBefore = false;
    bool MessageAfter = false;
    bool NoMessage = false;
    // The texts the statements print.
    QString MessageMemo;
    QString PledgeMessageMemo;

private:
    void buildLayout();
    void enableForType();
    void showTopMargin();
    void loadMessages();

    qel::db::Connection& connection_;
};

} // namespace qel::contributions
