/*
 * Lists who gave to one contribution account in a chosen period and prints them as a name list, a
 * name-and-amount list, mailing labels, postcards or envelopes. The constructor builds the
 * controls and sets defaults. FormShow brings in the saved choices and the envelope layout. The
 * change handlers keep the notebook page, printer font, return address and shared preferences in
 * step with the controls. BeginPrintingButtonClick checks the input, keeps the choices where the
 * group may, and hands printChosenForm to the print column; printChosenForm queries the data and
 * passes it to one printing function per form.
 */
#include "contributions/accountcontrib/TAccountContribForm.h"

#include "contributions/accountcontrib/AccountContribLists.h"
#include "contributions/accountcontrib/AccountContributors.h"
#include "contributions/giving/ContribDates.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/state/WindowParms.h"
#include "contributions/state/tAccConPrintParms.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/AddressSheets.h"
#include "members/envelopes/ReturnAddressList.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

TAccountContribForm::TAccountContribForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("AccountContribForm"));
    setWindowTitle(Caption);
    // Every control pointer stays null until buildLayout creates it, so this call must come before
    // any of the settings below.
    buildLayout();

    const QDate today = QDate::currentDate();
    ReportDateEdit->setDate(today);
    FromEdit->setDate(FirstOfThisMonth(today));
    ToEdit->setDate(LastOfThisMonth(today));
    // setCurrentIndex does not emit QComboBox::activated, so OutputFormComboChange does not run
    // here; showFormPage at the end shows the page, and the font is set directly below.
    OutputFormCombo->setCurrentIndex(int(OutputForm::NameOnly));
    showPreferences();
    Column->Printer->ShowPrinter();
    // A starting font only: FormShow replaces it, either from the saved choices or through
    // ChangeFonts when none load.
    Column->Printer->SetFont(QFont(QStringLiteral("Courier New"), 12));
    TopMarginEdit->setInches(0.5);
    BottomMarginEdit->setInches(0.5);
    // An empty accounts list leaves the box empty; printing then asks for an account.
    AccountCombo->addItems(ContribAccountsList);
    AccountCombo->setCurrentIndex(AccountCombo->count() > 0 ? 0 : -1);
    // RetAddCombo is already connected to currentIndexChanged, but the explicit call below makes
    // sure returnAddress_ and the program's return address lines are set even when filling the
    // list emits no change.
    FillReturnAddressList(*RetAddCombo);
    RetAddComboChange();
    // Each page's radio buttons belong to their own group box, so one check per page sets that
    // page's default without clearing the others.
    rbLabels3Up->setChecked(true);
    rbNormal->setChecked(true);
    rbContinuous->setChecked(true);
    Column->Destination->Choose(DestinationGroup::Choice::Screen);
    // Shows page 0 for the Name Only default, and turns "Use titles" off and disables it.
    showFormPage();
}

TAccountContribForm::~TAccountContribForm() = default;

// The font of the printer box, which printChosenForm sets on the canvas before drawing.
const QFont& TAccountContribForm::PrintFont() const
{
    return Column->Printer->Font();
}

// Clamps the combo index into the enum range. For example, index -1 (no current item) gives
// NameOnly, and an index above 4 gives Envelopes.
TAccountContribForm::OutputForm TAccountContribForm::ChosenForm() const
{
    return OutputForm(std::clamp(OutputFormCombo->currentIndex(), int(OutputForm::NameOnly), int(OutputForm::Envelopes)));
}

void TAccountContribForm::FormShow()
{
    // Nothing saved: the font of the output form.
    if (!LoadAccConParms())
        ChangeFonts();
    // A message from loading the layout is shown only as a warning; the window carries on with
    // whatever GlobalEnvDef then holds.
    const SettingsResult layout = Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);
    if (!layout.message.isEmpty())
        qel::ui::prompts().warning(Caption, layout.message);
    // The envelope "Print return address" box follows the layout, not the saved choices;
    // FormToAccConParms never stores it.
    cbEnvRetAdd->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
    Column->Begin->setFocus(Qt::OtherFocusReason);
}

bool TAccountContribForm::LoadAccConParms()
{
    // The current choices are gathered and handed over with the stored record; stored choices
    // reach the controls only through the callback.
    tAccConPrintParms shown;
    FormToAccConParms(shown);
    return LoadWindowParms(Contributions().AccConPrintParms, shown, Caption,
                           [this](const tAccConPrintParms& parms) { AccConParmsToForm(parms); });
}

void TAccountContribForm::AccConParmsToForm(const tAccConPrintParms& parms)
{
    // findText gives -1 for an account no longer in the list; the combo is editable, so
    // setEditText still shows the saved name, and printing then queries that name.
    AccountCombo->setCurrentIndex(AccountCombo->findText(parms.Account()));
    AccountCombo->setEditText(parms.Account());
    // The stored number is clamped like ChosenForm; a stored 7, for example, opens as Envelopes.
    OutputFormCombo->setCurrentIndex(std::clamp<int>(parms.OutputForm(), int(OutputForm::NameOnly), int(OutputForm::Envelopes)));
    cbUseTitles->setChecked(parms.UseTitles());
    // "Disk" has no target here: a saved run to disk opens as a run to the printer.
    Column->ChooseSavedPrinting(parms.Destination() == 1 ? 1 : 0, parms.FontName(), parms.FontSize());
    (parms.LabelType() == 0 ? rbLabels2Up : parms.LabelType() == 2 ? rbDotMatrix : rbLabels3Up)->setChecked(true);
    (parms.EnvelopeFeed() == 0 ? rbSingle : rbContinuous)->setChecked(true);
    (parms.PostcardStyle() == 1 ? rbInverted : rbNormal)->setChecked(true);
    // The margins are written as stored; the boxes apply no range of their own here.
    TopMarginEdit->setInches(parms.TopMargin());
    BottomMarginEdit->setInches(parms.BottomMargin());
    // Needed because setting the combo above emits no activated signal; this also unchecks "Use
    // titles" for the two list forms, whatever was saved.
    showFormPage();
}

void TAccountContribForm::FormToAccConParms(tAccConPrintParms& parms) const
{
    parms.setAccount(AccountCombo->currentText());
    // The clamped form is stored, not the raw combo index, so -1 is stored as 0.
    parms.setOutputForm(qint16(ChosenForm()));
    parms.setUseTitles(cbUseTitles->isChecked());
    Column->SavePrinting(parms);
    // Label type numbers are 0 for two-up, 1 for three-up and 2 for dot-matrix. When reading, any
    // other stored number opens as three-up. Feed 0 is single and 1 continuous; postcard style 1
    // is the response card.
    parms.setLabelType(rbLabels2Up->isChecked() ? 0 : rbDotMatrix->isChecked() ? 2 : 1);
    parms.setEnvelopeFeed(rbSingle->isChecked() ? 0 : 1);
    parms.setPostcardStyle(rbInverted->isChecked() ? 1 : 0);
    parms.setTopMargin(TopMarginEdit->value());
    parms.setBottomMargin(BottomMarginEdit->value());
}

bool TAccountContribForm::SaveAccConParms()
{
    // The window's choices replace the shared in-memory record before SaveWindowParms writes it.
    FormToAccConParms(Contributions().AccConPrintParms);
    return SaveWindowParms(Contributions().AccConPrintParms, Caption,
                           [this](const tAccConPrintParms& parms) { AccConParmsToForm(parms); });
}

void TAccountContribForm::showFormPage()
{
    const OutputForm form = ChosenForm();
    // The two list forms need no extra choices, and printing ignores titles for them.
    const bool list = form == OutputForm::NameOnly || form == OutputForm::NameAndAmount;
    cbUseTitles->setEnabled(!list);
    if (list)
        cbUseTitles->setChecked(false);
    // The notebook pages are the no-choices page, then labels, postcards and envelopes. Both list
    // forms map to 0; MailingLabels (2) maps to 1, Postcards (3) to 2 and Envelopes (4) to 3.
    Notebook->setCurrentIndex(list ? 0 : int(form) - 1);
}

void TAccountContribForm::OutputFormComboChange()
{
    showFormPage();
    // Runs on each user choice of form, so a font picked by hand in the printer box is replaced.
    ChangeFonts();
}

void TAccountContribForm::ChangeFonts()
{
    Column->Printer->SetFont(ChosenForm() == OutputForm::NameAndAmount ? QFont(QStringLiteral("Courier New"), 12)
                                                      : QFont(QStringLiteral("Times New Roman"), 12));
}

void TAccountContribForm::RetAddComboChange()
{
    // The chosen address is also copied line by line into the program-wide return address lines.
    // Entries past the address's last line keep what they held.
    returnAddress_ = ReturnAddressOf(RetAddCombo->currentIndex());
    for (size_t line = 0; line < returnAddress_.size(); ++line)
        Program().ReturnAddressLines[line] = returnAddress_[line];
}

void TAccountContribForm::showPreferences()
{
    // Blocks the combo's signals while it is set from the preferences, so showing them is not
    // taken as a user change.
    const QSignalBlocker quiet(NameFormalityCombo);
    NameFormalityCombo->setCurrentIndex(
        Program().GlobalPreferences.InformalByOutput(TPreferences::ioContributionsStatements) ? 1 : 0);
    FromLeftEdit->setInches(Program().GlobalPreferences.LabelOffsetLeft());
    FromTopEdit->setInches(Program().GlobalPreferences.LabelOffsetTop());
}

void TAccountContribForm::savePreferences(const TPreferences& shown)
{
    // The caller has already changed GlobalPreferences; `shown` is the copy taken before that
    // change.
    if (const SettingsResult saved = Program().GlobalPreferences.SavePreferences(shown, SharedSettingsFolder()); !saved) {
        // Not written: what was in use before. Refused: what is stored now.
        if (!saved.refused)
            Program().GlobalPreferences = shown;
        // In both failure cases the combo and offset boxes are shown again from what
        // GlobalPreferences holds after the failed save.
        showPreferences();
        qel::ui::prompts().error(Caption, saved.message);
    }
}

void TAccountContribForm::NameFormalityComboChange()
{
    // The preference changes in place first; the copy lets savePreferences restore it when the
    // save is not written.
    const TPreferences before = Program().GlobalPreferences;
    Program().GlobalPreferences.setInformalByOutput(TPreferences::ioContributionsStatements,
                                          NameFormalityCombo->currentIndex() == 1);
    savePreferences(before);
}

void TAccountContribForm::SaveOffsetsButtonClick()
{
    const std::optional<double> left = FromLeftEdit->inches();
    const std::optional<double> top = FromTopEdit->inches();
    // Both offsets are checked before the preferences are touched. When both are invalid, the left
    // box's text is the one named.
    if (!left || !top) {
        const QString bad = left ? FromTopEdit->text() : FromLeftEdit->text();
        qel::ui::prompts().error(Caption, QStringLiteral("'%1' is not a valid floating point value").arg(bad));
        return;
    }
    const TPreferences before = Program().GlobalPreferences;
    Program().GlobalPreferences.setLabelOffsetLeft(*left);
    Program().GlobalPreferences.setLabelOffsetTop(*top);
    savePreferences(before);
}

void TAccountContribForm::EnvDefButtonClick()
{
    // The editor runs modally to its end, so the layout read below sees whatever it left stored.
    TEnvelopeDefinitionForm editor(this);
    qel::ui::showModal(editor);
    // Only the layout is read again; the window's other choices stay as they are.
    const SettingsResult layout = Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);
    if (!layout.message.isEmpty())
        qel::ui::prompts().warning(Caption, layout.message);
    cbEnvRetAdd->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
}

void TAccountContribForm::showCount(int printed, int total)
{
    // The count text shows the real number, which can be 0.
    Column->Display().setCountText(QStringLiteral("   %1").arg(printed));
    // Both bounds are raised to at least 1 so the bar stays valid. With total 0 the range is 1..1;
    // with printed 0 the value is 1, not below the minimum.
    Column->Status.progress->setRange(1, std::max(1, total));
    Column->Status.progress->setValue(std::max(1, printed));
}

void TAccountContribForm::BeginPrintingButtonClick()
{
    // The account is typed or picked in an editable combo, so only its text is checked; a name not
    // in the list is accepted.
    if (AccountCombo->currentText().trimmed().isEmpty()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("You must select an Account!"));
        return;
    }
    // A date box still holding typed text is committed first; if that fails, printing stops here
    // with no further message.
    for (qel::ui::DateEdit* box : {ReportDateEdit, FromEdit, ToEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    // Only the period must be set; the report date is not checked.
    if (FromEdit->date().isNull() || ToEdit->date().isNull()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("You must enter the report period!"));
        return;
    }
    // The choices of a print are kept for the next one where the group may change the shared
    // settings; for another the print goes on and the saved choices stay.
    if (MayChangeSharedSettings())
        SaveAccConParms();

    Column->Display().setStatusText(QStringLiteral("  Printing List..."));
    // Envelopes print on the page described by the envelope layout; every other form uses the
    // default PageSetup. printChosenForm is handed to Run as the drawing step.
    Column->Run({.caption = Caption,
                 .title = QStringLiteral("Account Contributors List Screen Preview"),
                 .fileTitle = Caption,
                 .page = ChosenForm() == OutputForm::Envelopes ? EnvelopePage(Program().GlobalEnvDef) : qel::report::PageSetup()},
                [this](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    printChosenForm(canvas, run);
                });
    // Every form, the address forms too, ends with the count of the names printed.
    Column->ShowDelivered(QStringLiteral("  Names printed:"));
}

void TAccountContribForm::printChosenForm(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run)
{
    // The canvas gets the printer box's family and point size, so a font picked after ChangeFonts
    // is the one used.
    canvas.setFont(PrintFont().family(), PrintFont().pointSizeF());
    const QString account = AccountCombo->currentText();
    const QDate from = FromEdit->date();
    const QDate to = ToEdit->date();
    const OutputForm form = ChosenForm();

    // The heading carries the dates as short date text and the margins in inches.
    const AccConListHeading heading{account,
                                    qel::text::shortDateText(from),
                                    qel::text::shortDateText(to),
                                    qel::text::shortDateText(ReportDateEdit->date()),
                                    TopMarginEdit->value(),
                                    BottomMarginEdit->value()};
    std::vector<AccConLine> lines;
    std::vector<AccConGiver> givers;
    QString notCounted;
    if (form == OutputForm::NameAndAmount) {
        lines = AccountContributionLines(connection_, account, from, to);
        // The list counts the givers on file only: the rest is named under its totals.
        notCounted = GiversNotCountedLine(GiversNotOnFile(connection_, FirstOfYearOf(from), to, account),
                                          GiversNotOnFile(connection_, from, to, account));
        // Only this form stops on empty data: the run is cancelled before the message. The other
        // forms go on with whatever list AccountContributors returns, even an empty one.
        if (lines.empty()) {
            run.cancel();
            qel::ui::prompts().information(Caption, QStringLiteral("No contributions made for ") + account
                                                        + QStringLiteral("\rduring the time period you specified."));
            return;
        }
    } else {
        givers = AccountContributors(connection_, account, from, to);
    }

    // Names printed, page and gauge start again for each run.
    const int total = int(form == OutputForm::NameAndAmount ? lines.size() : givers.size());
    Column->Display().setStatusText(QStringLiteral("  Printing..."));
    Column->Display().setCountText(QStringLiteral("  0"));
    Column->Status.progress->setRange(1, std::max(1, total));
    Column->Status.progress->setValue(1);
    // The loop links the printing functions to this run: keepGoing asks the run whether to go on,
    // and printed passes the running count to showCount.
    SheetLoop loop;
    loop.keepGoing = [&run] { return run.keepGoing(); };
    loop.printed = [this, total](int printed) { showCount(printed, total); };

    if (form == OutputForm::NameOnly) {
        PrintAccConNameList(canvas, heading, givers, loop);
        return;
    }
    if (form == OutputForm::NameAndAmount) {
        PrintAccConNameAndAmountList(canvas, heading, lines, from, loop, notCounted);
        return;
    }

    // Only the address forms reach this point. Each giver becomes one address block built from the
    // giver records, with titles as chosen; postcards get their own block layout through the last
    // flag.
    const bool withTitles = cbUseTitles->isChecked();
    const GiverRecords records(connection_);
    std::vector<QStringList> blocks;
    blocks.reserve(givers.size());
    for (const AccConGiver& giver : givers)
        blocks.push_back(AccConAddressBlock(records, giver.IndivID, withTitles, form == OutputForm::Postcards));

    switch (form) {
    case OutputForm::MailingLabels: {
        // The radio choice maps onto the label stock; three-up is the fallback when neither of the
        // others is checked.
        const LabelStock stock = rbLabels2Up->isChecked()   ? LabelStock::TwoUp
                                 : rbDotMatrix->isChecked() ? LabelStock::DotMatrix
                                                            : LabelStock::ThreeUp;
        // The offsets come from the shared preferences, not the boxes, so a value typed but not
        // saved with Save is not used.
        PrintAddressLabels(canvas, blocks, stock, Program().GlobalPreferences.LabelOffsetLeft(), Program().GlobalPreferences.LabelOffsetTop(),
                           loop);
        break;
    }
    case OutputForm::Postcards: {
        // "Response postcard" (rbInverted) selects the response card, which swaps the delivery and
        // return addresses.
        const bool response = rbInverted->isChecked();
        // A response card always carries the return address.
        const std::optional<ReturnAddress> church
            = response || cbPCRetAdd->isChecked() ? std::optional(returnAddress_) : std::nullopt;
        PrintAddressPostcards(canvas, blocks, response, church, loop);
        break;
    }
    case OutputForm::Envelopes: {
        // For continuous feed, ask stays empty. For single feed, each envelope asks Yes/No/Cancel,
        // naming the block's first line, or an empty string when the block has no lines.
        std::function<qel::ui::Answer(const QStringList&)> ask;
        if (rbSingle->isChecked())
            ask = [](const QStringList& block) {
                return qel::ui::prompts().confirm(Caption, QStringLiteral("Print envelope for ") + block.value(0) + QStringLiteral("?"),
                                                  qel::ui::Buttons::YesNoCancel);
            };
        // For envelopes the return address depends only on the layout-driven box.
        const std::optional<ReturnAddress> church
            = cbEnvRetAdd->isChecked() ? std::optional(returnAddress_) : std::nullopt;
        PrintAddressEnvelopes(canvas, blocks, Program().GlobalEnvDef, church, ask, loop);
        break;
    }
    // Not reached: NameOnly and NameAndAmount returned above, and the other three forms have their
    // own cases.
    default: break;
    }
    // Fills the gauge once an address form finishes, whatever count it reached.
    Column->Status.progress->setValue(Column->Status.progress->maximum());
}

} // namespace qel::contributions
