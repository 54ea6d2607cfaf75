/*
 * Builds the deposit register dialog and runs one print of it. The constructor lays out the
 * deposit, date, report type, sort and margin choices above the treasurer print column, and
 * FormShow gives them their starting values. Changing the report type resizes the printer font and
 * reloads the sort choices for that type. Begin printing opens a DepositGifts reader for the
 * chosen deposit and sort, then hands Column->Run a drawing callback that pulls gifts one at a
 * time and reports progress. Only when ShowDelivered returns true is the print recorded in the
 * backup table.
 */
#include "contributions/deposit/TDepositRegisterForm.h"

#include "contributions/deposit/DepositGifts.h"
#include "contributions/deposit/DepositList.h"
#include "contributions/deposit/TreasurerColumn.h"
#include "core/backup/BackupInfoRecord.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListNames.h"
#include "widgets/MarginBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WorkingSigns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::ProgressStep;
using qel::ui::named;
using qel::ui::namedButton;

TDepositRegisterForm::TDepositRegisterForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("DepositRegisterForm"));
    setWindowTitle(Caption);

    DepositCombo = named(new QComboBox(this), "DepositCombo");
    DepositCombo->setMinimumContentsLength(16);
    RefreshButton = namedButton(this, QStringLiteral("RefreshButton"), QStringLiteral("&Refresh deposit list"));
    auto* deposit = new QHBoxLayout;
    deposit->addWidget(DepositCombo, 1);
    deposit->addWidget(RefreshButton);
    ReportDateEdit = named(new qel::ui::DateEdit(this), "ReportDateEdit");
    ReportTypeCombo = named(new QComboBox(this), "ReportTypeCombo");
    ReportTypeCombo->addItems(DepositReportTypeTexts());
    SortCombo = named(new QComboBox(this), "SortCombo");
    TopMarginEdit = MakeMarginBox(this, "TopMarginEdit");
    BottomMarginEdit = MakeMarginBox(this, "BottomMarginEdit");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Deposit to Print"), deposit);
    form->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    form->addRow(QStringLiteral("Report Type"), ReportTypeCombo);
    form->addRow(QStringLiteral("Sort Order"), SortCombo);
    form->addRow(QStringLiteral("Top Margin "), TopMarginEdit);
    form->addRow(QStringLiteral("Bottom Margin "), BottomMarginEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    Column = AddTreasurerColumn(this, layout);

    connect(RefreshButton, &QPushButton::clicked, this, [this] { RefreshDepositListClick(); });
    // Fires on every index change, including the setCurrentIndex call in FormShow when the index
    // actually moves.
    connect(ReportTypeCombo, &QComboBox::currentIndexChanged, this, [this] { ReportTypeChange(); });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
}

TDepositRegisterForm::~TDepositRegisterForm() = default;

void TDepositRegisterForm::FormShow()
{
    fillDepositList();
    ReportDateEdit->setDate(QDate::currentDate());
    Column->Printer->ShowPrinter();
    TopMarginEdit->setInches(0.5);
    BottomMarginEdit->setInches(0.75);
    // The face and size are set here first; ReportTypeChange then changes only the point size.
    Column->Printer->SetFont(QFont(QStringLiteral("Courier New"), 12));
    ReportTypeCombo->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when the combo is already at 0,
    // which would leave the font size and sort list unset.
    ReportTypeChange();
    DepositCombo->setFocus();
}

bool TDepositRegisterForm::fillDepositList()
{
    QStringList deposits;
    // When guarded reports a failure, the combo keeps its previous entries and the caller is told
    // false.
    if (!guarded([&] { deposits = DepositList(connection_); }))
        return false;
    DepositCombo->clear();
    DepositCombo->addItems(deposits);
    // An empty list leaves no selection (-1), which BeginPrintingButtonClick takes as nothing to
    // print.
    DepositCombo->setCurrentIndex(deposits.isEmpty() ? -1 : 0);
    return !deposits.isEmpty();
}

void TDepositRegisterForm::RefreshDepositListClick()
{
    // The popup opens only after a successful read that found deposits, and only on a shown
    // window.
    if (fillDepositList() && isVisible()) {
        DepositCombo->setFocus();
        DepositCombo->showPopup();
    }
}

tDepositReportType TDepositRegisterForm::ReportType() const
{
    // A combo with no selection (-1) is read as index 0, the first report type.
    return tDepositReportType(qMax(0, ReportTypeCombo->currentIndex()));
}

void TDepositRegisterForm::ReportTypeChange()
{
    // Only the size follows the type: a face chosen with "&Fonts" stays.
    QFont font = Column->Printer->Font();
    // WithCheckInfo prints at 11 points and every other type at 12, whatever face is chosen.
    font.setPointSize(ReportType() == tDepositReportType::WithCheckInfo ? 11 : 12);
    Column->Printer->SetFont(font);
    SortCombo->clear();
    // The sort index chosen here is passed as is to DepositGifts, so these choices must stay in
    // the order that reader expects for each type.
    SortCombo->addItems(DepositSortChoices(ReportType()));
    SortCombo->setCurrentIndex(0);
}

tDepositPrint TDepositRegisterForm::PrintSettings() const
{
    tDepositPrint print;
    print.Type = ReportType();
    print.Deposit = DepositCombo->currentText();
    print.ReportDate = qel::text::shortDateText(ReportDateEdit->date());
    print.Accounts = qel::core::ContribAccountsList;
    print.FontName = Column->Printer->Font().family();
    print.FontSize = Column->Printer->Font().pointSizeF();
    print.TopMargin = TopMarginEdit->value();
    print.BottomMargin = BottomMarginEdit->value();
    return print;
}

void TDepositRegisterForm::BeginPrintingButtonClick()
{
    // Typed date text that has not been taken is committed first; if the commit is refused,
    // nothing is printed.
    if (ReportDateEdit->holdsUntakenText() && !ReportDateEdit->commit())
        return;
    // No deposit is chosen, for example when the list was empty.
    if (DepositCombo->currentIndex() < 0)
        return;
    const tDepositPrint print = PrintSettings();
    PrintStatusWidgets& display = Column->Display();
    display.setStatusText(QStringLiteral("  Printing List..."));
    // The first gifts are read here; the rest as the register reaches them, the preview showing.
    std::optional<DepositGifts> gifts;
    int count = 0;
    bool gathered = false;
    {
        // The hourglass lasts only while the first gifts are read, not during the run.
        const qel::ui::HourglassCursor hourglass;
        gathered = guarded([&] {
            // The reader is built as WalkedFrom only for the screen preview, and as NeverWalked
            // for every other destination.
            const bool toScreen = Column->Destination->Chosen() == qel::widgets::DestinationGroup::Choice::Screen;
            gifts.emplace(connection_, print.Deposit, print.Type, SortCombo->currentIndex(),
                          qel::db::RowsByKey::BatchSize, toScreen ? DepositGifts::WalkedFrom : DepositGifts::NeverWalked);
            count = gifts->count();
        });
    }
    if (!gathered) {
        // A failed read puts back the idle status text and stops before any run.
        display.setStatusText(QStringLiteral("  Printing Status"));
        return;
    }

    const bool accounts = print.Type == tDepositReportType::AccountRegister;
    // Kept at least 1, so a deposit with no gifts still gets a valid range.
    display.setProgressMaximum(qMax(1, count));
    display.setProgress(0);
    display.setStatusText(accounts ? QStringLiteral("  Finding accounts...") : QStringLiteral("  Processing..."));
    Column->Run({.caption = Caption,
                 .title = QStringLiteral("Session Information Preview"),
                 .fileTitle = QStringLiteral("Deposit Register"),
                 .nothingPrinted = QStringLiteral("No gifts were found in the deposit you selected.\r"
                                                  "Choose another to print.")},
                [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    int printed = 0;
                    // The gifts reader stays alive until Run returns because it is a local of this
                    // method, and the callback holds it by reference.
                    DrawDepositRegister(canvas, print, [&] { return gifts->next(); }, [&](int done) {
                        printed = done;
                        display.setCountText(QStringLiteral("  %1").arg(done));
                        // The bar moves every ProgressStep gifts and on the last one; if
                        // ProgressStep were 10 and count 25, it would move at 10, 20 and 25.
                        if (done % ProgressStep == 0 || done == count)
                            display.setProgress(done);
                        // The result of run.keepGoing() tells DrawDepositRegister whether to draw
                        // more gifts.
                        return run.keepGoing();
                    });
                    // Reports the last count passed to the progress callback, or 0 if no gift was
                    // drawn.
                    run.countPrinted(printed);
                });
    // The backup reminder counts a register that reached the printer, the screen or a file, not
    // one that failed or was cancelled.
    if (Column->ShowDelivered(QStringLiteral("  Finished.")))
        guarded([] { qel::core::RecordDepositPrinted(*qel::core::Program().DM->tbBackup); });
}

} // namespace qel::contributions
