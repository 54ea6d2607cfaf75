/*
 * Dialog that gathers the choices of a multi-year pledge run and prints it into its print column.
 * The constructor fills defaults (this year to two years on, the period ending on the last day of
 * this month, the first account) and loads the saved message. Choices() turns the controls, the
 * taken margins, the message place and the message into MultiYearChoices, and PrintButtonClick
 * runs PrintMultiYearPledges through RunStatementColumn. InstallMultiYearPledges registers the
 * window with the main form.
 */
#include "contributions/multiyear/TMultiYearPledgesForm.h"

#include "contributions/giving/ContribDates.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementColumnRun.h"
#include "contributions/statements/StatementControls.h"
#include "contributions/statements/TEditMessageForm.h"
#include "core/ProgramState.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/picklists/PickListNames.h"
#include "members/envelopes/ReturnAddressList.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::members;

TMultiYearPledgesForm::TMultiYearPledgesForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("MultiYearPledgesForm"));
    setWindowTitle(Caption);
    buildLayout();

    const QDate today = QDate::currentDate();
    ReportDateEdit->setDate(today);
    PeriodEndEdit->setDate(LastOfThisMonth(today));
    PledgePeriodStart->setValue(today.year());
    PledgePeriodEnd->setValue(today.year() + 2);
    AccountCombo->addItems(ContribAccountsList);
    // Selects the first account, or none when the list is empty, which PrintButtonClick then
    // refuses.
    AccountCombo->setCurrentIndex(AccountCombo->count() > 0 ? 0 : -1);
    TopMarginEdit->setInches(TopMargin);
    BottomMarginEdit->setInches(BottomMargin);
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    FillReturnAddressList(*RetAddCombo);
    // Applies the return address shown at start; item 0 starts with no message.
    RetAddComboChange();
    MessagePositionClick(0);

    QString error;
    // On a failed read the memo keeps its value and the error is shown.
    if (const std::optional<QString> text = ReadStatementMessage(Program().DataPath.str(), StatementMessage::MultiYearPledge, &error))
        MultiYearMessageMemo = *text;
    else
        qel::ui::prompts().error(Caption, error);
}

TMultiYearPledgesForm::~TMultiYearPledgesForm() = default;

void TMultiYearPledgesForm::FormShow()
{
    Column->Begin->setFocus(Qt::OtherFocusReason);
}

void TMultiYearPledgesForm::RetAddComboChange()
{
    ChooseReturnAddress(RetAddCombo->currentIndex());
}

void TMultiYearPledgesForm::TakeMargins()
{
    // Copies the edits into TopMargin and BottomMargin, which Choices() reads.
    TakeMargin(*TopMarginEdit, TopMargin);
    TakeMargin(*BottomMarginEdit, BottomMargin);
}

void TMultiYearPledgesForm::MessagePositionClick(int item)
{
    CheckOneOf({DontUseMessageItem, BeforeFinancialsItem, AfterFinancialsItem}, item);
    // One flag is set per item: 0 no message, 1 before the figures, 2 after them.
    NoMessage = item == 0;
    MessageBefore = item == 1;
    MessageAfter = item == 2;
}

void TMultiYearPledgesForm::EditMessageClick()
{
    // An empty result leaves the message as it was.
    if (const std::optional<QString> text = EditStatementMessage(StatementMessage::MultiYearPledge, connection_, this))
        MultiYearMessageMemo = *text;
}

MultiYearChoices TMultiYearPledgesForm::Choices() const
{
    MultiYearChoices c;
    // The combo index follows the enum's order; anything outside 0 to 2 is clamped, so -1 gives
    // SummaryStatements.
    c.report = MultiYearReport(std::clamp(ReportCombo->currentIndex(), 0, 2));
    c.reportDate = ReportDateEdit->date();
    c.range = {AccountCombo->currentText().trimmed(), PledgePeriodStart->value(), PledgePeriodEnd->value(),
               PeriodEndEdit->date()};
    c.envelopeType = EnvelopeOfItem(EnvTypeCombo->currentIndex());
    c.returnAddress = ReturnAddressTexts();
    c.topMargin = TopMargin;
    c.bottomMargin = BottomMargin;
    c.fontName = Column->Printer->Font().family();
    c.fontSize = Column->Printer->Font().pointSize();
    c.useTitles = cbUseTitles->isChecked();
    c.showCumulativeDue = cbShowCumulativeDue->isChecked();
    c.cumulativeDueText = CumulativeDueEdit->text();
    c.messagePlace = MessagePlaceOf(MessageBefore, MessageAfter);
    c.message = MultiYearMessageMemo;
    return c;
}

void TMultiYearPledgesForm::PrintButtonClick()
{
    // Margins are taken first, even when the run then stops for a missing account.
    TakeMargins();
    if (AccountCombo->currentText().trimmed().isEmpty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("Choose the pledge account first."));
        return;
    }
    const MultiYearChoices choices = Choices();
    // Resets the status display before the run's hooks update it.
    Column->Status.progress->setRange(0, 1);
    Column->Status.progress->setValue(0);
    Column->Display().setStatusText(QStringLiteral("  Printing..."));
    Column->Status.count->clear();
    const StatementRunResult printed = RunStatementColumn(
        *Column, {.caption = Caption, .title = Caption},
        [&](qel::report::ReportCanvas& canvas, const StatementRunHooks& hooks) {
            return PrintMultiYearPledges(canvas, connection_, choices, hooks);
        });
    // "Finished." shows for every run not stopped, including one that found nobody.
    if (!printed.stopped)
        Column->ShowDelivered(QStringLiteral("  Finished."));
}

void InstallMultiYearPledges(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("conMultiYearPledges"), [&mainForm] {
        // Each launch makes a new dialog on the main form's database.
        LaunchModal(std::make_unique<TMultiYearPledgesForm>(mainForm.QELDatabase(), &mainForm));
    });
}

} // namespace qel::contributions
