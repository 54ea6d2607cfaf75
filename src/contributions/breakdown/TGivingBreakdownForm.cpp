/*
 * A dialog for editing the giving amount ranges in place and running a breakdown of one period's
 * gift lines over them. The grid edits the shared ranges table directly. Save, each run and
 * closing the dialog all settle a pending edit first. BeginPrintingButtonClick commits any dates
 * still being typed, reads the gift lines, the ranges and the givers not on file, counts the lines
 * into the ranges in memory and writes the totals to the table once. It keeps the result as
 * runRanges_ and then shows the chart dialog or prints through the PrintColumn. The charts and
 * printouts use runRanges_, not the table, so they show exactly what this run counted.
 */
#include "contributions/breakdown/TGivingBreakdownForm.h"

#include "contributions/breakdown/GivingBreakdownReports.h"
#include "contributions/breakdown/TBreakdownChartForm.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "core/picklists/PickListNames.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FocusOnInsert.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;
using namespace qel::members;

using qel::ui::named;
using qel::ui::namedButton;

// Only references are stored, so the connection and the ranges table must outlive the form.
TGivingBreakdownForm::TGivingBreakdownForm(qel::db::Connection& connection, qel::db::Table& ranges, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , ranges_(ranges)
{
    setObjectName(QStringLiteral("GivingBreakdownForm"));
    setWindowTitle(Caption);
    buildLayout();
}

TGivingBreakdownForm::~TGivingBreakdownForm() = default;

void TGivingBreakdownForm::buildLayout()
{
    ReportDateEdit = named(new qel::ui::DateEdit(this), "ReportDateEdit");
    FromEdit = named(new qel::ui::DateEdit(this), "FromEdit");
    ToEdit = named(new qel::ui::DateEdit(this), "ToEdit");
    auto* period = new QHBoxLayout;
    period->addWidget(FromEdit);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(ToEdit);
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    dates->addRow(QStringLiteral("Report Period "), period);

    auto* amounts = new QGroupBox(QStringLiteral("Breakdown amounts"), this);
    wwDBGrid1 = named(new qel::ui::EditableGrid(amounts), "wwDBGrid1");
    wwDBGrid1->setCaption(Caption);
    DBNavigator1 = named(new QWidget(amounts), "DBNavigator1");
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    // Each navigator button is a child of DBNavigator1, carries its tooltip and is added to the
    // row in the order it is created.
    const auto navButton = [this, navigator](const char* name, const QString& text, const QString& tip) {
        QPushButton* button = namedButton(DBNavigator1, QString::fromLatin1(name), text);
        button->setToolTip(tip);
        navigator->addWidget(button);
        return button;
    };
    QPushButton* insert = navButton("NavInsert", QStringLiteral("+"), QStringLiteral("Insert a range"));
    QPushButton* remove = navButton("NavDelete", QStringLiteral("-"), QStringLiteral("Delete the range"));
    QPushButton* post = navButton("NavPost", QStringLiteral("Save"), QStringLiteral("Save the range"));
    QPushButton* cancel = navButton("NavCancel", QStringLiteral("Cancel"), QStringLiteral("Give up the changes"));
    navigator->addStretch(1);
    auto* amountsLayout = new QVBoxLayout(amounts);
    amountsLayout->addWidget(wwDBGrid1, 1);
    amountsLayout->addWidget(DBNavigator1);

    auto* basis = new QGroupBox(QStringLiteral("Breakdown based on:"), this);
    rbAllAccounts = named(new QRadioButton(QStringLiteral("All giving combined"), basis), "rbAllAccounts");
    rbAccount = named(new QRadioButton(QStringLiteral("Account"), basis), "rbAccount");
    AccountCombo = named(new QComboBox(basis), "AccountCombo");
    auto* basisLayout = new QFormLayout(basis);
    basisLayout->addRow(rbAllAccounts);
    basisLayout->addRow(rbAccount, AccountCombo);

    OutputFormCombo = named(new QComboBox(this), "OutputFormCombo");
    // The item order must match the OutputForm enum, because the current index is cast straight to
    // OutputForm when a run starts.
    OutputFormCombo->addItems({QStringLiteral("Numeric Summary "), QStringLiteral("Graph Summary"),
                               QStringLiteral("Breakdown with Names"), QStringLiteral("Breakdown with Names and Amount")});
    auto* outputForm = new QFormLayout;
    outputForm->addRow(QStringLiteral("Output Form"), OutputFormCombo);

    // The column supplies the printer box, the destination choice, a progress bar named "ProgBar",
    // a disk button and Begin. Its foot row is added to the dialog's layout below.
    Column = new PrintColumn(this, {.progressName = "ProgBar", .buttons = {.disk = true}});

    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addWidget(basis);
    left->addLayout(outputForm);
    left->addWidget(Column->Printer);
    left->addWidget(Column->Destination);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(amounts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(Column->MakeDialogFoot(this, HelpContext));

    connect(rbAllAccounts, &QRadioButton::clicked, this, &TGivingBreakdownForm::rbAllAccountsClick);
    connect(rbAccount, &QRadioButton::clicked, this, &TGivingBreakdownForm::rbAccountClick);
    connect(insert, &QPushButton::clicked, wwDBGrid1, &qel::ui::EditableGrid::InsertRow);
    qel::ui::focusOnInsert(ranges_, wwDBGrid1);
    connect(remove, &QPushButton::clicked, wwDBGrid1, &qel::ui::EditableGrid::DeleteRow);
    // Save goes through settleRanges, so a post that fails is handled by guarded instead of
    // escaping the click.
    connect(post, &QPushButton::clicked, this, &TGivingBreakdownForm::settleRanges);
    connect(cancel, &QPushButton::clicked, wwDBGrid1, &qel::ui::EditableGrid::CancelRow);
    connect(Column->Begin, &QPushButton::clicked, this, &TGivingBreakdownForm::BeginPrintingButtonClick);
}

void TGivingBreakdownForm::FormShow()
{
    const QDate today = QDate::currentDate();
    ReportDateEdit->setDate(today);
    FromEdit->setDate(today);
    ToEdit->setDate(today);
    AccountCombo->clear();
    // The account list is reloaded on every show, so accounts added since the last show appear in
    // the combo.
    AccountCombo->addItems(qel::core::ContribAccountsList);
    rbAllAccounts->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to disable and clear the
    // combo.
    rbAllAccountsClick();
    OutputFormCombo->setCurrentIndex(int(OutputForm::NumericSummary));
    Column->Destination->Choose(DestinationGroup::Choice::Screen);
    Column->Printer->ShowPrinter();
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    guarded([this] {
        // The index is set before the grid is bound, so the grid lists the ranges in FromVal
        // order. The table is shared and may already be open, so it is opened only if it is not.
        ranges_.setIndexName(QStringLiteral("FROMVAL ORDER"));
        if (!ranges_.isOpen())
            ranges_.open();
        wwDBGrid1->setTable(ranges_, {QStringLiteral("FromVal"), QStringLiteral("ToVal")},
                            {QStringLiteral("From (inclusive)"), QStringLiteral("To (inclusive)")});
        wwDBGrid1->setColumnWidthChars(QStringLiteral("FromVal"), 17);
        wwDBGrid1->setColumnWidthChars(QStringLiteral("ToVal"), 16);
    });
}

bool TGivingBreakdownForm::FormClose()
{
    // Returns whether the dialog may close. Unsaved changes to the ranges are first offered for
    // saving with the prompt text shown here.
    return qel::ui::SettleTypedRows(*this, {&ranges_}, Caption, QStringLiteral("Save the changes to the giving ranges?"));
}

bool TGivingBreakdownForm::settleRanges()
{
    return guarded([this] {
        // A post happens only while a row is being edited. Otherwise there is nothing to save, and
        // the result is true unless guarded reports a failure.
        if (ranges_.isOpen() && ranges_.isEditing())
            ranges_.post();
    });
}

void TGivingBreakdownForm::rbAllAccountsClick()
{
    AccountCombo->setEnabled(false);
    // Index -1 leaves no account selected, so currentText is empty until the user picks one.
    AccountCombo->setCurrentIndex(-1);
}

void TGivingBreakdownForm::rbAccountClick()
{
    AccountCombo->setEnabled(true);
    AccountCombo->setCurrentIndex(-1);
    // The popup opens only while the dialog is visible, so calling this handler before the dialog
    // shows opens no stray list.
    if (isVisible())
        AccountCombo->showPopup();
}

void TGivingBreakdownForm::showCount(int done, int total)
{
    QProgressBar* bar = Column->Status.progress;
    // The range starts at 1 and both ends are clamped to at least 1, so a count of zero still
    // gives a valid bar. For example, total 0 and done 0 give a bar at 1 of 1, while the count
    // text still shows 0.
    bar->setRange(1, std::max(1, total));
    bar->setValue(std::max(1, done));
    Column->Display().setCountText(QStringLiteral("  %1").arg(done));
}

void TGivingBreakdownForm::BeginPrintingButtonClick()
{
    // A date box holding typed text that has not been taken is committed first. The run stops at
    // the first box whose text will not commit, and the boxes after it are not checked.
    for (qel::ui::DateEdit* box : {ReportDateEdit, FromEdit, ToEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    // A pending range edit is posted first, so ReadGivingRanges sees it. If the post fails,
    // nothing is read.
    if (!settleRanges())
        return;
    // In account mode with nothing picked, the account is the combo's empty current text rather
    // than nullopt.
    const std::optional<QString> account
        = rbAccount->isChecked() ? std::optional(AccountCombo->currentText()) : std::nullopt;

    Column->Display().setStatusText(QStringLiteral("  Performing query..."));
    std::vector<GiftLine> lines;
    std::vector<GivingRange> ranges;
    QString notCounted;
    {
        // The hourglass lives only for the reading block and is restored before any prompt or
        // report appears.
        const qel::ui::HourglassCursor hourglass;
        // A failure in any of the three reads abandons the run, so lines and ranges are never used
        // half read.
        if (!guarded([&] {
                lines = BreakdownGiftLines(connection_, FromEdit->date(), ToEdit->date(), account);
                ranges = ReadGivingRanges(connection_);
                // The report counts the givers on file only: the rest is named under it.
                notCounted = GiversNotCountedLine(GiversNotOnFile(connection_, FromEdit->date(), ToEdit->date(), account));
            }))
            return;
    }
    Column->Display().setStatusText(QStringLiteral("  Compiling data..."));
    // With no gift lines, no totals are written and runRanges_ keeps the previous run's ranges.
    if (lines.empty()) {
        Column->Display().setStatusText(QStringLiteral("  Printing Status"));
        qel::ui::prompts().information(Caption, QStringLiteral("No contributions recorded for this period."));
        return;
    }
    // Counting happens in memory against the ranges just read. The progress callback updates the
    // bar and the count panel as lines are counted.
    GetNumericSummary(ranges, lines, [this](int done, int total) { showCount(done, total); });
    // The totals are written before any output. If the write fails, nothing is charted or printed
    // and runRanges_ is left unchanged.
    if (!guarded([&] { WriteRangeTotals(connection_, ranges); }))
        return;
    runRanges_ = ranges;
    // The table is refreshed so the grid shows the totals just written. A failure here does not
    // stop the output, which uses runRanges_.
    guarded([this] { ranges_.refresh(); });

    const auto form = OutputForm(OutputFormCombo->currentIndex());
    if (form == OutputForm::GraphSummary) {
        // The chart dialog is modal and gets its own copy of the ranges. Nothing is printed for
        // Graph Summary.
        TBreakdownChartForm charts(runRanges_, this);
        qel::ui::showModal(charts);
        Column->Display().setStatusText(QStringLiteral("  Finished."));
        return;
    }

    // For all giving combined, the heading gets an empty account name. The dates are formatted
    // once here, before the run.
    const BreakdownHeading heading{account.value_or(QString()), qel::text::shortDateText(FromEdit->date()),
                                   qel::text::shortDateText(ToEdit->date()),
                                   qel::text::shortDateText(ReportDateEdit->date()), notCounted};
    if (form != OutputForm::NumericSummary)
        Column->Display().setStatusText(QStringLiteral("  Printing breakdown..."));
    const QFont font = Column->Printer->Font();
    // The named breakdowns report progress per range printed rather than per gift line, so the
    // bar's total is the number of ranges.
    const int rangeCount = int(runRanges_.size());
    Column->Run({.caption = Caption,
                 .title = QStringLiteral("Contributions Breakdown Report Preview"),
                 .fileTitle = QStringLiteral("Contributions Breakdown")},
                [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    // The printer font chosen in the column is applied to the canvas before
                    // anything is drawn.
                    canvas.setFont(font.family(), font.pointSizeF());
                    if (form == OutputForm::NumericSummary) {
                        PrintNumericSummary(canvas, heading, runRanges_);
                        return;
                    }
                    SheetLoop loop;
                    // The loop asks the run whether to continue, which lets Abort stop a named
                    // breakdown between ranges.
                    loop.keepGoing = [&run] { return run.keepGoing(); };
                    loop.printed = [this, rangeCount](int done) { showCount(done, rangeCount); };
                    PrintBreakdownWithNames(canvas, heading, runRanges_, lines, form == OutputForm::WithNamesAndAmount, loop);
                });
    Column->ShowDelivered(QStringLiteral("  Finished."));
}

} // namespace qel::contributions
