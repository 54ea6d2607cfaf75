#pragma once

// "Contributions breakdown reports": the amount ranges (edited in place), and how the gift lines of
// a period spread over them, for all giving or one account: a numeric summary, the two pie charts,
// or the givers of each range with or without their amounts. Each run counts its own totals,
// writes them to the ranges once and prints and charts what it counted.

#include "contributions/breakdown/GivingRanges.h"
#include "platform/ui/ActivatedDialog.h"

namespace qel::widgets {
class PrintColumn;
}
class QComboBox;
class QRadioButton;

namespace qel::db {
class Connection;
class Table;
}
namespace qel::ui {
class DateEdit;
class EditableGrid;
}

namespace qel::contributions {

class TGivingBreakdownForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TGivingBreakdownForm)

public:
    static inline const QString Caption = QStringLiteral("Contributions breakdown reports");
    // The window has no help topic of its own: Help opens the contents.
    static constexpr int HelpContext = 1;
    // The items of the output-form list, in its order.
    enum class OutputForm { NumericSummary, GraphSummary, WithNames, WithNamesAndAmount };

    // `ranges` is the set's GivingBreakdown table (the data module's), edited by the grid.
    TGivingBreakdownForm(qel::db::Connection& connection, qel::db::Table& ranges, QWidget* parent = nullptr);
    ~TGivingBreakdownForm() override;

    // Today's dates, the accounts, the first output form, the printer and its font; the ranges in
    // "FromVal" order (once, when the window first shows).
    void FormShow() override;
    bool FormClose() override;

    void rbAllAccountsClick();
    void rbAccountClick();
    void BeginPrintingButtonClick();

    // The ranges and totals of the last run.
    const std::vector<GivingRange>& RunRanges() const { return runRanges_; }

    ui::DateEdit* ReportDateEdit = nullptr;
    ui::DateEdit* FromEdit = nullptr;
    ui::DateEdit* ToEdit = nullptr;
    ui::EditableGrid* wwDBGrid1 = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QRadioButton* rbAllAccounts = nullptr;
    QRadioButton* rbAccount = nullptr;
    QComboBox* AccountCombo = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

private:
    void buildLayout();
    // Saves a range being edited; false (and said) when it cannot be saved.
    bool settleRanges();
    // The gift lines or ranges done of all, on the count panel and the bar.
    void showCount(int done, int total);

    qel::db::Connection& connection_;
    qel::db::Table& ranges_;
    std::vector<GivingRange> runRanges_;
};

} // namespace qel::contributions
