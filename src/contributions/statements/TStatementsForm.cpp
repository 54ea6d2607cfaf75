/*
 * The statement-run window. The constructor fills in defaults: today's month and year dates, the
 * font, the margins, printer output and the pledge options in Contributions(). It also reads both
 * message files. FormShow then lays the saved tStatementsPrintParms over these defaults.
 * StatementParmsToForm and FormToStatementParms copy between the record and the window in each
 * direction; the pledge options travel through Contributions() rather than through widgets.
 * Choices gathers widgets, margins, messages and shared state into a StatementRunChoices, which
 * PrintButtonClick passes to PrintStatements through RunStatementColumn.
 */
#include "contributions/statements/TStatementsForm.h"

#include "contributions/giving/ContribDates.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/WindowParms.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "contributions/statements/ContributionRun.h"
#include "contributions/statements/StatementColumnRun.h"
#include "contributions/statements/StatementControls.h"
#include "contributions/statements/RefreshTotals.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/TEditMessageForm.h"
#include "contributions/statements/TSelectIndivsForConPrintingForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "members/envelopes/ReturnAddressList.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

TStatementsForm::TStatementsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("StatementsForm"));
    setWindowTitle(Caption);
    buildLayout();

    const QDate today = QDate::currentDate();
    ReportDateEdit->setDate(today);
    FromEdit->setDate(FirstOfThisMonth(today));
    ToEdit->setDate(LastOfThisMonth(today));
    PriorEdit->setDate(FirstOfThisYear(today));
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    StatementsCombo->setCurrentIndex(0);
    SortCombo->setCurrentIndex(0);
    EnvTypeCombo->setCurrentIndex(0);
    TopMarginEdit->setInches(TopMargin);
    BottomMarginEdit->setInches(BottomMargin);
    Column->Destination->Choose(DestinationGroup::Choice::Printer);
    IDTextEdit->setText(QStringLiteral("Statement #"));

    // These pledge options are reset program-wide on every construction, and the saved record
    // overrides them in FormShow. UnpaidBalanceWording is not reset here.
    Contributions().PledgerMode = 0;
    Contributions().NonPledgerAlternative = 2;
    Contributions().ShowNonPledgeGiving = false;

    FillReturnAddressList(*RetAddCombo);
    // Called directly so the chosen return address matches the combo's starting item.
    RetAddComboChange();
    // A message file that cannot be read is reported, and its text stays empty.
    loadMessages();
}

TStatementsForm::~TStatementsForm() = default;

const QFont& TStatementsForm::StatementFont() const
{
    return Column->Printer->Font();
}

StatementRunChoices TStatementsForm::Choices() const
{
    StatementRunChoices c;
    c.statementType = StatementTypeOfItem(StatementsCombo->currentIndex());
    c.reportDate = ReportDateEdit->date();
    c.periodStart = FromEdit->date();
    c.periodEnd = ToEdit->date();
    c.priorStart = PriorEdit->date();
    c.envelopeType = EnvelopeOfItem(EnvTypeCombo->currentIndex());
    c.topMargin = TopMargin;
    c.bottomMargin = BottomMargin;
    c.nameAddressTop = NameAddressTop;
    c.fontName = StatementFont().family();
    c.fontSize = StatementFont().pointSize();
    c.returnAddress = ReturnAddressTexts();
    c.autoNumber = cbAutoNum->isChecked();
    c.startingNumber = StatementStartEdit->value();
    c.idText = IDTextEdit->text();
    c.useTitles = cbUseTitles->isChecked();
    c.printEnvelopeNumber = cbPrintEnvNum->isChecked();
    c.includeNonGivers = cbIncludeNonGivers->isChecked();
    c.messagePlace = MessagePlaceOf(MessageBefore, MessageAfter);
    c.message = MessageMemo;
    // Picks go into the run only when individual statements are ticked; otherwise pickedGivers
    // keeps its default.
    if (cbIndividualStatement->isChecked())
        c.pickedGivers = Contributions().SelectedIndividualIDs;
    c.accounts = ContribAccountsList;
    // Any PledgerMode other than 1, including values out of range, runs as pledge-only.
    c.pledgerMode = Contributions().PledgerMode == 1 ? PledgerStatements::PledgeAndAlternative
                                                   : PledgerStatements::PledgeOnly;
    c.nonPledgerAlternative = NonPledgerAlternativeOf(Contributions().NonPledgerAlternative);
    c.showNonPledgeGiving = Contributions().ShowNonPledgeGiving;
    c.unpaidBalanceWording = Contributions().UnpaidBalanceWording;
    c.pledgeMessage = PledgeMessageMemo;
    return c;
}

void TStatementsForm::loadMessages()
{
    // Each pair holds a message kind and the member string to fill, so one loop reads both files.
    // A failed read reports the error under Caption and leaves that string as it was.
    for (auto [message, text] : {std::pair{StatementMessage::Contribution, &MessageMemo},
                                 std::pair{StatementMessage::Pledge, &PledgeMessageMemo}}) {
        QString error;
        if (const std::optional<QString> read = ReadStatementMessage(Program().DataPath.str(), message, &error))
            *text = *read;
        else
            qel::ui::prompts().error(Caption, error);
    }
}

void TStatementsForm::FormShow()
{
    // The saved record is applied before enabling because StatementParmsToForm blocks the combo's
    // change handler. enableForType then has to catch up with the saved type.
    LoadStatementParms();
    enableForType();
    Column->Begin->setFocus(Qt::OtherFocusReason);
}

void TStatementsForm::LoadStatementParms()
{
    // The window's current choices are filled in and handed to LoadWindowParms along with the
    // shared saved record.
    tStatementsPrintParms shown;
    FormToStatementParms(shown);
    LoadWindowParms(Contributions().StatementsPrintParms, shown, Caption,
                    [this](const tStatementsPrintParms& parms) { StatementParmsToForm(parms); });
}

void TStatementsForm::StatementParmsToForm(const tStatementsPrintParms& parms)
{
    {
        // The saved font size stands, not that of the type's rule.
        const QSignalBlocker quiet(StatementsCombo);
        // Out-of-range saved indexes are clamped to the list. With four items, a saved 9 picks
        // item 3 and a saved -1 picks item 0.
        StatementsCombo->setCurrentIndex(std::clamp<int>(parms.StatementType(), 0, StatementsCombo->count() - 1));
    }
    Contributions().PledgerMode = parms.PledgerMode();
    Contributions().NonPledgerAlternative = parms.NonPledgerAlternative();
    Contributions().ShowNonPledgeGiving = parms.ShowNonPledgeGiving();
    Contributions().UnpaidBalanceWording = parms.UnpaidBalanceWording();
    SortCombo->setCurrentIndex(std::clamp<int>(parms.SortOrder(), 0, SortCombo->count() - 1));
    {
        // The saved margins stand, not those of the envelope's rule.
        const QSignalBlocker quiet(EnvTypeCombo);
        // Blocked so EnvTypeComboChange does not replace the margins that are read just below.
        EnvTypeCombo->setCurrentIndex(std::clamp<int>(parms.EnvelopeType(), 0, EnvTypeCombo->count() - 1));
    }
    cbIndividualStatement->setChecked(parms.IndividualStatements());
    cbPrintEnvNum->setChecked(parms.PrintEnvelopeNumber());
    TopMargin = parms.TopMargin();
    BottomMargin = parms.BottomMargin();
    NameAddressTop = parms.NameAddressTop();
    // The edits are refreshed here because the blocked change handler did not do it.
    TopMarginEdit->setInches(TopMargin);
    BottomMarginEdit->setInches(BottomMargin);
    // A negative item means the saved position is unknown, and the three message flags keep their
    // present values.
    if (const int item = MessageMenuItemOf(parms.MessagePosition()); item >= 0)
        MessagePositionClick(item);
    // A run to disk has no target here: it opens as a run to the printer.
    Column->ChooseSavedPrinting(parms.Destination() == 1 ? 1 : 0, parms.FontName(), parms.FontSize());
}

void TStatementsForm::FormToStatementParms(tStatementsPrintParms& parms)
{
    // Margins are taken first, so text typed into a margin field that still has focus is saved
    // too.
    TakeMargins();
    parms.setStatementType(qint16(StatementsCombo->currentIndex()));
    parms.setPledgerMode(quint8(Contributions().PledgerMode));
    parms.setNonPledgerAlternative(quint8(Contributions().NonPledgerAlternative));
    parms.setShowNonPledgeGiving(Contributions().ShowNonPledgeGiving);
    parms.setUnpaidBalanceWording(Contributions().UnpaidBalanceWording);
    parms.setSortOrder(qint16(SortCombo->currentIndex()));
    parms.setEnvelopeType(qint16(EnvTypeCombo->currentIndex()));
    parms.setIndividualStatements(cbIndividualStatement->isChecked());
    parms.setPrintEnvelopeNumber(cbPrintEnvNum->isChecked());
    // The position is written only once a flag is set: before maps to 0, after to 1 and none to 2.
    // With no flag set, the record keeps whatever position it already held.
    if (MessageBefore || MessageAfter || NoMessage)
        parms.setMessagePosition(MessageBefore ? 0 : MessageAfter ? 1 : 2);
    Column->SavePrinting(parms);
    parms.setTopMargin(TopMargin);
    parms.setBottomMargin(BottomMargin);
    parms.setNameAddressTop(NameAddressTop);
}

bool TStatementsForm::SaveStatementParms()
{
    // Writes straight into the shared record in Contributions(), then saves it with the same
    // callback that LoadStatementParms uses.
    FormToStatementParms(Contributions().StatementsPrintParms);
    return SaveWindowParms(Contributions().StatementsPrintParms, Caption,
                           [this](const tStatementsPrintParms& parms) { StatementParmsToForm(parms); });
}

void TStatementsForm::enableForType()
{
    const StatementTypeEffects effects = EffectsOfStatementType(StatementTypeOfItem(StatementsCombo->currentIndex()));
    PledgeSetupButton->setEnabled(effects.pledgeOptions);
    cbIncludeNonGivers->setEnabled(effects.includeNonGivers);
}

void TStatementsForm::StatementsComboChange()
{
    enableForType();
    // For types that need a smaller font, only the point size changes and the family is kept. This
    // runs on a user's change, never during StatementParmsToForm.
    if (EffectsOfStatementType(StatementTypeOfItem(StatementsCombo->currentIndex())).smallFont) {
        QFont font = Column->Printer->Font();
        font.setPointSize(PledgeStatementFontSize);
        Column->Printer->SetFont(font);
    }
}

void TStatementsForm::EnvTypeComboChange()
{
    // The envelope sets the top margin and the name-and-address top; the bottom margin is left
    // alone.
    const EnvelopePlacement placement = PlacementOfEnvelope(EnvelopeOfItem(EnvTypeCombo->currentIndex()));
    TopMargin = placement.topMargin;
    NameAddressTop = placement.nameAddressTop;
    showTopMargin();
}

void TStatementsForm::showTopMargin()
{
    TopMarginEdit->setInches(TopMargin);
}

void TStatementsForm::RetAddComboChange()
{
    ChooseReturnAddress(RetAddCombo->currentIndex());
}

void TStatementsForm::TakeMargins()
{
    TakeMargin(*TopMarginEdit, TopMargin);
    TakeMargin(*BottomMarginEdit, BottomMargin);
}

void TStatementsForm::MessagePositionClick(int item)
{
    // Exactly one of items 0, 1 and 2 sets its flag. Any other item clears all three.
    CheckOneOf({DontUseMessageItem, BeforeFinancialsItem, AfterFinancialsItem}, item);
    NoMessage = item == 0;
    MessageBefore = item == 1;
    MessageAfter = item == 2;
}

void TStatementsForm::EditStatementsMessageClick()
{
    // An empty result means the file could not be read, so the current text stays. Otherwise the
    // editor's text replaces it, even when the editor was closed without saving.
    if (const std::optional<QString> text = EditStatementMessage(StatementMessage::Contribution, connection_, this))
        MessageMemo = *text;
}

void TStatementsForm::EditPledgeMessageClick()
{
    if (const std::optional<QString> text = EditStatementMessage(StatementMessage::Pledge, connection_, this))
        PledgeMessageMemo = *text;
}

void TStatementsForm::RefreshTotalsButtonClick()
{
    // The count is cleared and the bar starts at zero. Each progress callback sets the maximum to
    // the total and pumps events while excluding user input, so the bar repaints but clicks cannot
    // start another action.
    QProgressBar* bar = Column->Status.progress;
    Column->Status.count->clear();
    bar->setValue(0);
    std::optional<RefreshTotalsResult> result;
    // If the refresh fails, the error is shown, result stays empty and no summary follows.
    qel::ui::runShowingErrors(Caption, [this, bar, &result] {
        result = RefreshGiftTotals(connection_, [bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    bar->setValue(0);
    if (result)
        qel::ui::prompts().information(Caption, RefreshTotalsText(*result));
}

void TStatementsForm::PrintButtonClick()
{
    TakeMargins();
    // The prior-start check comes before picking givers, so a bad date never opens the chooser,
    // and focus moves to the prior date for correction.
    if (const std::optional<QString> refusal = Choices().priorStartRefusal()) {
        qel::ui::prompts().warning(Caption, *refusal);
        PriorEdit->setFocus();
        return;
    }
    if (cbIndividualStatement->isChecked()) {
        bool chosen = false;
        qel::ui::runShowingErrors(Caption, [&] { chosen = ChooseStatementGivers(connection_, this); });
        // A cancelled chooser or an empty pick abandons the run.
        if (!chosen)
            return;
    }
    // Choices are read after the chooser returns so that pickedGivers holds the new picks; the
    // shared list is then cleared.
    const StatementRunChoices choices = Choices();
    // The picks are the run's to take, whether it prints them or not.
    Contributions().SelectedIndividualIDs.clear();
    // A one-to-one range set to 1 shows a full bar while names are counted.
    Column->Status.progress->setRange(1, 1);
    Column->Status.progress->setValue(1);
    Column->Display().setStatusText(QStringLiteral("  Names Printed"));
    Column->Display().setCountText(QStringLiteral("  0"));
    RunStatementColumn(*Column,
                       {.caption = Caption,
                        .title = QStringLiteral("Contributions Statements Preview"),
                        .fileTitle = QStringLiteral("Contributions Statements")},
                       [&](qel::report::ReportCanvas& canvas, const StatementRunHooks& hooks) {
                           return PrintStatements(canvas, connection_, choices, hooks);
                       });
}

} // namespace qel::contributions
