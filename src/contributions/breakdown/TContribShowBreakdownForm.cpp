/*
 * Lists what one giver gave to each account over the period chosen with three radio buttons,
 * largest amount first, with the sum in a footer. Each button calls Calculate when it turns on.
 * FormShow makes sure the current-year figures are calculated on every show, either directly or
 * through that signal. Calculate reads the lines from GiverBreakdown for the giver given to the
 * constructor, sorts them, refills the grid and totals the same lines for the footer. When the
 * read fails, the grid and footer show no lines rather than the previous period's rows.
 */
#include "contributions/breakdown/TContribShowBreakdownForm.h"

#include "core/DateTexts.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::contributions {

using namespace qel::core;
using qel::db::Currency;
using qel::ui::named;
using qel::ui::namedButton;

const QString TContribShowBreakdownForm::Caption = QStringLiteral("Contributions Total/Breakdown");

namespace {

// "$###,###,##0.00"
QString amountText(Currency amount)
{
    return QStringLiteral("$") + amount.toString(true);
}

} // namespace

TContribShowBreakdownForm::TContribShowBreakdownForm(qint32 indivID, QWidget* parent)
    : ActivatedDialog(parent), indivID_(indivID)
{
    setObjectName(QStringLiteral("ContribShowBreakdownForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    // Two read-only columns, account and amount. Calculate sets the row count each time it runs.
    RepGrid = named(new QTableWidget(0, 2, this), "RepGrid");
    RepGrid->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Amount")});
    RepGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    RepGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    RepGrid->verticalHeader()->hide();
    RepGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RepGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RepGrid->setMinimumWidth(360);
    RepGridFooter = named(new QLabel(this), "RepGridFooter");
    RepGridFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RepGridFooter->setFrameShape(QFrame::Panel);
    RepGridFooter->setFrameShadow(QFrame::Sunken);

    auto* period = new QGroupBox(QStringLiteral(" Data for display "), this);
    CurrentYearButton = named(new QRadioButton(QStringLiteral("&Current year's donations"), period), "CurrentYearButton");
    LastYearButton = named(new QRadioButton(QStringLiteral("&Last year's donations"), period), "LastYearButton");
    AllDataButton = named(new QRadioButton(QStringLiteral("&All donations"), period), "AllDataButton");
    auto* periodLayout = new QVBoxLayout(period);
    for (QRadioButton* b : {CurrentYearButton, LastYearButton, AllDataButton})
        periodLayout->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addWidget(period);
    right->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(*this, *right, {}, qel::ui::closeAloneRow()).close;
    auto* left = new QVBoxLayout;
    left->addWidget(RepGrid, 1);
    left->addWidget(RepGridFooter);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // The buttons share a parent, so they are mutually exclusive. A click emits toggled(true) on
    // the new button and toggled(false) on the old one; only the first calculates, so one click
    // gives one calculation.
    const auto choose = [this](QRadioButton* button, tBreakdownPeriod chosen) {
        connect(button, &QRadioButton::toggled, this, [this, chosen](bool on) {
            if (on)
                Calculate(chosen);
        });
    };
    choose(CurrentYearButton, tBreakdownPeriod::CurrentYear);
    choose(LastYearButton, tBreakdownPeriod::LastYear);
    choose(AllDataButton, tBreakdownPeriod::AllData);
}

TContribShowBreakdownForm::~TContribShowBreakdownForm() = default;

void TContribShowBreakdownForm::FormShow()
{
    // If the button is already checked, setChecked(true) would emit no toggled signal, so the
    // calculation is run directly. Otherwise checking it fires the connected lambda, which
    // calculates exactly once.
    if (CurrentYearButton->isChecked())
        Calculate(tBreakdownPeriod::CurrentYear);
    else
        CurrentYearButton->setChecked(true);
    CloseButton->setFocus();
}

void TContribShowBreakdownForm::Calculate(tBreakdownPeriod period)
{
    QList<tAccountTotal> lines;
    // If guarded reports a failure, any lines assigned before the failure are dropped, and the
    // grid is cleared to show an empty period.
    if (!guarded([&] { lines = GiverBreakdown(Program().DM->QELDatabase(), indivID_, ContribAccountsList, period); }))
        lines.clear();
    // A stable sort keeps GiverBreakdown's order among equal amounts. For example, two accounts of
    // $50.00 stay in the order they were read, below any larger amount.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const tAccountTotal& a, const tAccountTotal& b) { return a.Amount > b.Amount; });
    // Setting the count to zero first drops every old item, so no cell from the previous period
    // survives into the rows that are reused.
    RepGrid->setRowCount(0);
    RepGrid->setRowCount(int(lines.size()));
    // The total is summed from the lines shown in the grid, so the footer always matches the rows
    // above it.
    Currency total;
    for (int row = 0; row < lines.size(); ++row) {
        RepGrid->setItem(row, 0, new QTableWidgetItem(lines.at(row).Account));
        auto* amount = new QTableWidgetItem(amountText(lines.at(row).Amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RepGrid->setItem(row, 1, amount);
        total += lines.at(row).Amount;
    }
    RepGridFooter->setText(QStringLiteral("Total  ") + amountText(total));
}

} // namespace qel::contributions
