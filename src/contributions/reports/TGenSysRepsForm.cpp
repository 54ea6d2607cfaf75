#include "contributions/reports/TGenSysRepsForm.h"

#include "contributions/library/ContribLibrary.h"
#include "core/picklists/PickListNames.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/settings/TPreferences.h"
#include "widgets/MarginBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The help's contents page: the window has no topic of its own.
constexpr int HelpContents = 1;

} // namespace

TGenSysRepsForm::TGenSysRepsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("GenSysRepsForm"));
    setWindowTitle(Caption);

    ReportDateEdit = named(new qel::ui::DateEdit(this), "ReportDateEdit");
    FromEdit = named(new qel::ui::DateEdit(this), "FromEdit");
    ToEdit = named(new qel::ui::DateEdit(this), "ToEdit");
    PriorStartEdit = named(new qel::ui::DateEdit(this), "PriorStartEdit");
    auto* period = new QHBoxLayout;
    period->addWidget(FromEdit);
    period->addWidget(new QLabel(QStringLiteral("to"), this));
    period->addWidget(ToEdit);

    AccountsCombo = named(new QComboBox(this), "AccountsCombo");
    AccountsCombo->addItems({QStringLiteral("Non-zero accounts"), QStringLiteral("All accounts")});
    FormCombo = named(new QComboBox(this), "FormCombo");
    FormCombo->addItems({QStringLiteral("Year To Date General Summary"), QStringLiteral("Report Period Only"),
                         QStringLiteral("Year To Date Only")});
    HeadlineEdit = named(new QLineEdit(this), "HeadlineEdit");
    HeadlineEdit->setMaxLength(40);
    LineShadingEdit = named(new QSpinBox(this), "LineShadingEdit");
    LineShadingEdit->setRange(0, 100);
    LineShadingEdit->setSuffix(QStringLiteral(" %"));
    FrequencyEdit = named(new QSpinBox(this), "FrequencyEdit");
    FrequencyEdit->setRange(0, 10);
    auto* shading = new QHBoxLayout;
    shading->addWidget(LineShadingEdit);
    shading->addWidget(new QLabel(QStringLiteral("Frequency"), this));
    shading->addWidget(FrequencyEdit);
    TopMarginEdit = MakeMarginBox(this, "TopMarginEdit");
    BottomMarginEdit = MakeMarginBox(this, "BottomMarginEdit");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    form->addRow(QStringLiteral("Report Period"), period);
    form->addRow(QStringLiteral("Prior Period Start"), PriorStartEdit);
    form->addRow(QStringLiteral("Accounts to Print"), AccountsCombo);
    form->addRow(QStringLiteral("Report Form"), FormCombo);
    form->addRow(QStringLiteral("Headline"), HeadlineEdit);
    form->addRow(QStringLiteral("Line Shading"), shading);
    form->addRow(QStringLiteral("Top Margin"), TopMarginEdit);
    form->addRow(QStringLiteral("Bottom Margin"), BottomMarginEdit);

    Column = new PrintColumn(this, {.progressName = "ProgressBar",
                                    .abortCaption = QStringLiteral("&Abort printing"),
                                    .beginName = "BeginButton",
                                    .beginCaption = QStringLiteral("&Begin printing"),
                                    .buttons = {.pdf = true, .disk = true}});
    printer_ = Column->Printer;
    PrinterEdit = printer_->PrinterEdit;
    FontEdit = printer_->FontEdit;
    rbPrinter = Column->Destination->rbPrinter;
    rbScreen = Column->Destination->rbScreen;
    rbDisk = Column->Destination->rbDisk;
    // The row's second panel tells the state of the run.
    StatusPanel = named(Column->Status.status, "StatusPanel");
    StatePanel = named(Column->Status.count, "StatePanel");
    ProgressBar = Column->Status.progress;
    ProgressBar->setTextVisible(false);
    BeginButton = Column->Begin;
    BeginButton->setDefault(true);
    QPushButton* help = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    CloseButton = namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(printer_);
    layout->addWidget(Column->Destination);
    layout->addLayout(Column->MakeFoot({help, CloseButton}));

    connect(BeginButton, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    connect(help, &QPushButton::clicked, this, [] { qel::core::ShowHelpContext(HelpContents); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

TGenSysRepsForm::~TGenSysRepsForm() = default;

void TGenSysRepsForm::FormShow()
{
    const QDate today = QDate::currentDate();
    ReportDateEdit->setDate(today);
    FromEdit->setDate(FirstOfThisMonth(today));
    ToEdit->setDate(LastOfThisMonth(today));
    PriorStartEdit->setDate(FirstOfThisYear(today));
    AccountsCombo->setCurrentIndex(0);
    FormCombo->setCurrentIndex(0);
    printer_->ShowPrinter();
    printer_->SetFont(QFont(QStringLiteral("Courier New"), 12));
    HeadlineEdit->clear();
    LineShadingEdit->setValue(qBound(0, int(qel::core::GlobalPreferences.LineShade()), 100));
    FrequencyEdit->setValue(0);
    TopMarginEdit->setInches(0.5);
    BottomMarginEdit->setInches(0.75);
    ReportAccountsList = &qel::core::ContribAccountsList;
    gatheredFor_.reset();
    FromEdit->setFocus();
}

tGenSysPrint TGenSysRepsForm::PrintSettings() const
{
    tGenSysPrint print;
    print.Form = static_cast<tGenSysForm>(qMax(0, FormCombo->currentIndex()));
    print.AllAccounts = AccountsCombo->currentIndex() == 1;
    print.Headline = HeadlineEdit->text();
    print.LineShading = LineShadingEdit->value();
    print.Frequency = FrequencyEdit->value();
    print.TopMargin = TopMarginEdit->value();
    print.BottomMargin = BottomMarginEdit->value();
    const QFont& font = printer_->Font();
    print.FontName = font.family();
    print.FontSize = font.pointSizeF();
    print.Bold = font.bold();
    print.Italic = font.italic();
    print.Underline = font.underline();
    return print;
}

bool TGenSysRepsForm::GatherTotals()
{
    StatePanel->setText(QStringLiteral("  Processing..."));
    bool gathered = false;
    {
        const qel::ui::HourglassCursor hourglass;
        gathered = guarded([this] {
            totals_ = GatherGenSysTotals(connection_, *ReportAccountsList, PriorStartEdit->date(), FromEdit->date(),
                                         ToEdit->date());
        });
    }
    if (!gathered) {
        StatePanel->setText(QStringLiteral("  Idle"));
        return false;
    }
    gatheredFor_ = {PriorStartEdit->date(), FromEdit->date(), ToEdit->date()};
    for (const QString& message : GenSysAccountMessages(totals_))
        qel::ui::prompts().information(Caption, message);
    return true;
}

void TGenSysRepsForm::BeginPrintingButtonClick()
{
    for (qel::ui::DateEdit* box : {FromEdit, ToEdit, PriorStartEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    if (FromEdit->date().isNull() || ToEdit->date().isNull() || PriorStartEdit->date().isNull()) {
        qel::ui::prompts().information(Caption, QStringLiteral("You must enter the report period and the prior period start!"));
        return;
    }
    const std::array<QDate, 3> dates{PriorStartEdit->date(), FromEdit->date(), ToEdit->date()};
    if (gatheredFor_ != dates && !GatherTotals())
        return;

    const tGenSysPrint print = PrintSettings();
    StatePanel->setText(QStringLiteral("  Printing..."));
    const qel::report::RunResult result = Column->Run({.caption = Caption,
                                                       .title = QStringLiteral("General System Reports Preview"),
                                                       .fileTitle = QStringLiteral("GenSysReps")},
                                                      [this, &print](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                                                          DrawGenSysReport(canvas, totals_, print);
                                                      });
    if (result.outcome == qel::report::RunOutcome::Delivered)
        StatePanel->setText(QStringLiteral("  Done."));
}
