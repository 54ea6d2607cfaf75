/*
 * Builds the General System Reports dialog and runs it from the Begin button. FormShow resets
 * every box to this month's defaults and clears gatheredFor_, so the first Begin after showing
 * gathers afresh. BeginPrintingButtonClick checks the three dates, then calls GatherTotals only
 * when they differ from gatheredFor_. GatherTotals fills totals_ through GatherGenSysTotals and
 * records the dates it used. Every run then draws totals_ with the tGenSysPrint that PrintSettings
 * builds from the boxes and the printer column's font, so other choices reprint without reading
 * the database.
 */
#include "contributions/reports/TGenSysRepsForm.h"

#include "contributions/deposit/TreasurerColumn.h"
#include "contributions/giving/ContribDates.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "core/picklists/PickListNames.h"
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
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::named;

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
    // The order matters: PrintSettings takes index 1 as all accounts and any other index as
    // non-zero accounts only.
    AccountsCombo->addItems({QStringLiteral("Non-zero accounts"), QStringLiteral("All accounts")});
    FormCombo = named(new QComboBox(this), "FormCombo");
    // Kept in the order of tGenSysForm, since PrintSettings casts the index straight to it: index
    // 2 gives YearToDateOnly.
    FormCombo->addItems({QStringLiteral("Year To Date General Summary"), QStringLiteral("Report Period Only"),
                         QStringLiteral("Year To Date Only")});
    HeadlineEdit = named(new QLineEdit(this), "HeadlineEdit");
    HeadlineEdit->setMaxLength(40);
    LineShadingEdit = named(new QSpinBox(this), "LineShadingEdit");
    LineShadingEdit->setRange(0, 100);
    LineShadingEdit->setSuffix(QStringLiteral(" %"));
    FrequencyEdit = named(new QSpinBox(this), "FrequencyEdit");
    // A frequency of 0 turns shading off, whatever the percentage.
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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    Column = AddTreasurerColumn(this, layout);
    // The row's second panel tells the state of the run.
    named(Column->Status.status, "StatusPanel");
    named(Column->Status.count, "StatePanel");

    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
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
    Column->Printer->ShowPrinter();
    Column->Printer->SetFont(QFont(QStringLiteral("Courier New"), 12));
    HeadlineEdit->clear();
    // The stored preference is bounded to the box's range before it is set; a stored 150 shows as
    // 100.
    LineShadingEdit->setValue(qBound(0, int(qel::core::Program().GlobalPreferences.LineShade()), 100));
    FrequencyEdit->setValue(0);
    TopMarginEdit->setInches(0.5);
    BottomMarginEdit->setInches(0.75);
    // GatherTotals reads the accounts through this pointer, so it has to be set before the first
    // Begin.
    Contributions().ReportAccountsList = &qel::core::ContribAccountsList;
    // Clearing it makes the next Begin gather again, even when the dates are the same as last
    // time.
    gatheredFor_.reset();
    FromEdit->setFocus();
}

tGenSysPrint TGenSysRepsForm::PrintSettings() const
{
    tGenSysPrint print;
    // currentIndex is -1 when the combo has no current item; qMax turns that into 0, the
    // year-to-date summary.
    print.Form = static_cast<tGenSysForm>(qMax(0, FormCombo->currentIndex()));
    print.AllAccounts = AccountsCombo->currentIndex() == 1;
    print.Headline = HeadlineEdit->text();
    print.LineShading = LineShadingEdit->value();
    print.Frequency = FrequencyEdit->value();
    print.TopMargin = TopMarginEdit->value();
    print.BottomMargin = BottomMarginEdit->value();
    const QFont& font = Column->Printer->Font();
    print.FontName = font.family();
    print.FontSize = font.pointSizeF();
    print.Bold = font.bold();
    print.Italic = font.italic();
    print.Underline = font.underline();
    return print;
}

bool TGenSysRepsForm::GatherTotals()
{
    Column->Display().setCountText(QStringLiteral("  Processing..."));
    bool gathered = false;
    {
        // Scoped to the gathering alone, so the normal cursor is back before the account messages
        // are shown.
        const qel::ui::HourglassCursor hourglass;
        gathered = guarded([this] {
            totals_ = GatherGenSysTotals(connection_, *Contributions().ReportAccountsList, PriorStartEdit->date(),
                                         FromEdit->date(), ToEdit->date());
        });
    }
    if (!gathered) {
        Column->Display().setCountText(QStringLiteral("  Idle"));
        return false;
    }
    // Recorded only after a gathering succeeds, so a failed one is tried again on the next Begin.
    gatheredFor_ = {PriorStartEdit->date(), FromEdit->date(), ToEdit->date()};
    // These messages come once per gathering; a reprint from the kept totals repeats none of them.
    for (const QString& message : GenSysAccountMessages(totals_))
        qel::ui::prompts().information(Caption, message);
    return true;
}

void TGenSysRepsForm::BeginPrintingButtonClick()
{
    // Text typed into a box but not yet taken is committed first, so the checks below use the
    // dates on screen; a refused commit ends the click.
    for (qel::ui::DateEdit* box : {FromEdit, ToEdit, PriorStartEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    if (FromEdit->date().isNull() || ToEdit->date().isNull() || PriorStartEdit->date().isNull()) {
        qel::ui::prompts().information(Caption, QStringLiteral("You must enter the report period and the prior period start!"));
        return;
    }
    // A refusal is shown as a warning, and focus goes back to Prior Period Start so the user can
    // correct it.
    if (const std::optional<QString> refusal = PriorStartRefusal(PriorStartEdit->date(), FromEdit->date())) {
        qel::ui::prompts().warning(Caption, *refusal);
        PriorStartEdit->setFocus();
        return;
    }
    // Built in the same order GatherTotals records gatheredFor_; an empty gatheredFor_ never
    // equals it, so the totals are gathered.
    const std::array<QDate, 3> dates{PriorStartEdit->date(), FromEdit->date(), ToEdit->date()};
    if (gatheredFor_ != dates && !GatherTotals())
        return;

    // Read fresh on every click, after any gathering, so a changed form, shading or font applies
    // to the kept totals.
    const tGenSysPrint print = PrintSettings();
    Column->Display().setCountText(QStringLiteral("  Printing..."));
    const ReportRequest request{.caption = Caption,
                                .title = QStringLiteral("General System Reports Preview"),
                                .fileTitle = QStringLiteral("GenSysReps")};
    const qel::report::RunResult result
        = Column->Run(request, [this, &print](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
              // totals_ is shared by every run and is replaced only by GatherTotals.
              DrawGenSysReport(canvas, totals_, print);
          });
    if (result.outcome == qel::report::RunOutcome::Delivered)
        Column->Display().setCountText(QStringLiteral("  Done."));
}

} // namespace qel::contributions
