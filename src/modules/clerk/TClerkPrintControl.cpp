/*
 * Runs the clerk's report and edits the joining data it reads. The first page collects the report
 * choices, the dates, the affiliation and the members list. The second page edits people in the
 * "Individuals" table, but only when the connection may post those fields. Showing the window
 * binds the fields, fills the boxes from the program's pick lists and applies the saved
 * parameters. Begin checks the members list and the date range, gathers the data into
 * LastGathering and hands it to ClerkReport through the print column. The constructor sets the
 * FindIndividual, ShowHotList, EditPreferences and EditPickList hooks, and the window calls only
 * those.
 */
#include "modules/clerk/TClerkPrintControl.h"

#include "modules/clerk/TSelectMembersListForm.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "core/ProgramState.h"
#include "core/users/SharedSettingsRights.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "members/hotlist/THotListForm.h"
#include "modules/printouts/PrintPageWidgets.h"
#include "platform/db/Permissions.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

// Used as the title only when no saved parameters load.
const QString DefaultTitle = QStringLiteral("Clerk's Membership Report");
const QString JoiningMethodField = QStringLiteral("Joining Method");

// True only when the connection may post to "Individuals", including the three joining fields and
// "Baptism"; FormShow uses the answer to bind page 2 or leave it disabled.
bool mayPostPeople(const qel::db::Connection& connection)
{
    return qel::db::MayPost(connection, QStringLiteral("Individuals"),
                            {JoiningMethodField, QStringLiteral("Joining Specifics"), QStringLiteral("Baptism"),
                             QStringLiteral("Joining")});
}

} // namespace

TClerkPrintControl::TClerkPrintControl(qel::db::Connection& connection, PickListStore& pickLists, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , pickLists_(pickLists)
    , tbClerkIndiv_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Individuals"))))
{
    setObjectName(QStringLiteral("ClerkPrintControl"));
    setWindowTitle(Caption);
    // The default lookup returns the chosen person's ID, or nothing on Cancel, so
    // FindIndividualsButtonClick then leaves the shown person as it is.
    FindIndividual = []() -> std::optional<qint32> {
        const auto chosen = ChooseIndividualInLookup();
        return chosen ? std::optional(chosen->IndivID) : std::nullopt;
    };
    ShowHotList = [](QWidget* owner) { OpenHotList(owner); };
    EditPreferences = [](QWidget* owner, int page) {
        TPreferencesForm preferences(owner);
        preferences.SetTag(page);
        qel::ui::showModal(preferences);
    };
    // Captures this to reach pickLists_; the editor exists only for the length of the call.
    EditPickList = [this](QWidget* owner, int listNumber) {
        TEditMenusForm editor(pickLists_, owner);
        editor.Execute(listNumber);
    };

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The print page must stay at index 0 and the update page at index 1, because FormShow enables
    // tab 1 and selects tab 0 by number.
    Pages->addTab(buildPrintPage(), QStringLiteral("Clerk Print Control"));
    Pages->addTab(buildUpdatePage(), QStringLiteral("Update Names for Clerk Report"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);

    // The binder is created here but binds nothing until FormShow finds that posting is allowed.
    binder_ = new qel::ui::FieldBinder(*tbClerkIndiv_, this);
    Navigator->setTable(tbClerkIndiv_.get());
    // Every change of a person carries the day it was made, as the records window's do.
    tbClerkIndiv_->events().beforePost = [](qel::db::Table& person, qel::db::Refusal&) {
        person.setValue(QStringLiteral("Last Update"), QDate::currentDate());
    };

    // After a move by the navigator's keys the typing goes on in the first box of the person.
    connect(tbClerkIndiv_.get(), &qel::db::Dataset::afterScroll, this, [this] {
        // Focus moves only while page 2 is visible. The zero-delay timer sets it after the
        // scroll's own handling, and MethodCombo as the context drops the call if the combo is
        // gone.
        if (Pages->currentWidget() == UpdatePage && isVisible())
            QTimer::singleShot(0, MethodCombo, [this] { MethodCombo->setFocus(); });
    });
    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboChange(); });
    connect(ChurchAffCombo, &QComboBox::currentIndexChanged, this, [this] { ChurchAffComboChange(); });
    connect(ReportAddressCombo, &QComboBox::currentIndexChanged, this, [this] { ReportAddressComboChange(); });
    connect(MembersListButton, &QPushButton::clicked, this, [this] { MembersListButtonClick(); });
    connect(HotListButton, &QPushButton::clicked, this, [this] { ShowHotList(this); });
    connect(SaveParametersButton, &QPushButton::clicked, this, [this] { SaveParametersButtonClick(); });
    // ViewAddressChanges may be left empty, and the button then does nothing.
    connect(AddressChangesButton, &QPushButton::clicked, this, [this] {
        if (ViewAddressChanges)
            ViewAddressChanges(this);
    });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    connect(FindIndividualsButton, &QPushButton::clicked, this, [this] { FindIndividualsButtonClick(); });
    resize(720, 640);
}

TClerkPrintControl::~TClerkPrintControl() = default;

bool TClerkPrintControl::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on one of three boxes opens the editor of the list or setting behind it, then
    // refreshes the box; every event still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ChurchAffCombo) {
            EditPickList(this, 8);
            // The refill blocks signals and leaves no item chosen. The unblocked setCurrentIndex
            // below then fires ChurchAffComboChange, which stores 0, or -1 when the pick list is
            // empty.
            fillAffiliationCombo();
            ChurchAffCombo->setCurrentIndex(Program().AffiliationPickList.isEmpty() ? -1 : 0);
        } else if (watched == ReportAddressCombo) {
            EditPreferences(this, TPreferencesForm::ReturnAddressPage);
            fillReportAddressCombo();
        } else if (watched == ShadeEdit) {
            EditPreferences(this, TPreferencesForm::LineShadingPage);
            // The shading is read back from the local preferences, since the editor may have
            // changed it.
            ShadeEdit->setValue(Program().GlobalLocalPreferences.LineShade());
        }
    }
    return ActivatedDialog::eventFilter(watched, event);
}

void TClerkPrintControl::FormShow()
{
    qel::db::Table& people = *tbClerkIndiv_;
    // The index is set before the table opens.
    people.setIndexName(schema::GoesByOrder);
    const bool mayPost = mayPostPeople(connection_);
    // A group that may not change people reads them only.
    if (mayPost) {
        binder_->bind(FirstNameEdit, QStringLiteral("First Name"));
        binder_->bind(LastNameEdit, QStringLiteral("Last Name"));
        binder_->bind(MethodCombo, JoiningMethodField, qel::ui::ComboValue::Text);
        binder_->bind(SpecificsEdit, QStringLiteral("Joining Specifics"));
        binder_->bind(BaptismEdit, QStringLiteral("Baptism"));
        binder_->bind(JoiningEdit, QStringLiteral("Joining"));
        people.open();
        people.first();
    }
    UpdatePage->setEnabled(mayPost);
    Pages->setTabEnabled(1, mayPost);

    fillAffiliationCombo();
    fillMembersCombo();
    {
        // Filling the list is no change of the person shown: the refresh shows the stored method.
        const QSignalBlocker quiet(MethodCombo);
        MethodCombo->clear();
        MethodCombo->addItems(Program().JoiningPickList);
    }
    binder_->refresh();
    // The stored choice is used only when it falls inside the list: a stored 5 with three items
    // gives -1. This change is not blocked, so ChurchAffComboChange writes the result back to
    // AffiliationChoiceIndex.
    ChurchAffCombo->setCurrentIndex(Program().AffiliationChoiceIndex >= 0 && Program().AffiliationChoiceIndex < Program().AffiliationPickList.size()
                                        ? Program().AffiliationChoiceIndex
                                        : -1);
    Column->Printer->ShowPrinter();
    // The default font is set before LoadClerkPrintParms, so a saved font replaces it through
    // ChooseSavedPrinting.
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    // The combo is filled before the parameters load, because ApplyParms checks the saved address
    // against the combo's item count.
    fillReportAddressCombo();
    LoadClerkPrintParms();
    ShadeEdit->setValue(Program().GlobalLocalPreferences.LineShade());
    Pages->setCurrentIndex(0);
    StartDateEdit->setFocus();
}

bool TClerkPrintControl::FormClose()
{
    // A change typed on page 2 is kept or given up as the user answers, not dropped with the window.
    if (!qel::ui::SettleTypedRows(*this, {tbClerkIndiv_.get()}, Caption,
                                  QStringLiteral("Save the changes to this person's joining data?")))
        return false;
    tbClerkIndiv_->close();
    return true;
}

void TClerkPrintControl::fillAffiliationCombo()
{
    // The blocker keeps clear() and the -1 below from overwriting the stored affiliation choice
    // through ChurchAffComboChange.
    const QSignalBlocker quiet(ChurchAffCombo);
    ChurchAffCombo->clear();
    ChurchAffCombo->addItems(Program().AffiliationPickList);
    ChurchAffCombo->setCurrentIndex(-1);
}

void TClerkPrintControl::fillMembersCombo()
{
    MembersCombo->clear();
    MembersCombo->addItems(MembersList);
    MembersCombo->setCurrentIndex(MembersList.isEmpty() ? -1 : 0);
}

void TClerkPrintControl::fillReportAddressCombo()
{
    const QSignalBlocker quiet(ReportAddressCombo);
    // The choice is remembered by its address number in the item data, not by its position,
    // because empty addresses are skipped.
    const int chosen = ReportAddressCombo->currentData().isValid() ? ReportAddressCombo->currentData().toInt() : -1;
    ReportAddressCombo->clear();
    // Each item keeps the number of its own return address, also where an earlier one is empty.
    for (int address = 0; address < 3; ++address) {
        const QString first = Program().GlobalPreferences.ReturnAddresses(address, 0);
        if (!first.isEmpty())
            ReportAddressCombo->addItem(first, address);
    }
    ReportAddressCombo->setCurrentIndex(ReportAddressCombo->findData(chosen));
}

void TClerkPrintControl::enableReportBoxes()
{
    // Only forms 0 and 1 use the four section boxes; every other form disables them but keeps
    // their checks.
    const bool basicForms = OutputFormCombo->currentIndex() <= 1;
    for (QCheckBox* box : {cbSummary, cbIncoming, cbOutgoing, cbAddressChange})
        box->setEnabled(basicForms);
}

void TClerkPrintControl::OutputFormComboChange()
{
    enableReportBoxes();
}

void TClerkPrintControl::ChurchAffComboChange()
{
    // The choice is kept in the program state, so the next FormShow restores it.
    Program().AffiliationChoiceIndex = ChurchAffCombo->currentIndex();
}

void TClerkPrintControl::ReportAddressComboChange()
{
    // With no item chosen, reportAddress_ keeps the lines it already held.
    const QVariant address = ReportAddressCombo->currentData();
    if (!address.isValid())
        return;
    // Copies all four lines of the chosen return address, empty lines included.
    for (int line = 0; line < 4; ++line)
        reportAddress_[size_t(line)] = Program().GlobalPreferences.ReturnAddresses(address.toInt(), line);
}

void TClerkPrintControl::MembersListButtonClick()
{
    TSelectMembersListForm select(pickLists_, this);
    qel::ui::showModal(select);
    fillMembersCombo();
}

void TClerkPrintControl::FindIndividualsButtonClick()
{
    const std::optional<qint32> chosen = FindIndividual();
    if (!chosen)
        return;
    guarded([&] {
        // The index switches to ID order so locate can search by ID, and it stays in that order
        // afterwards.
        tbClerkIndiv_->setIndexName(schema::IndivIdOrder);
        tbClerkIndiv_->locate({schema::IndivIdField}, {*chosen});
    });
}

// ---- settings

void TClerkPrintControl::ApplyParms(const tClerkPrintParms& parms)
{
    // A stored form outside the combo becomes the nearest end: a negative value becomes 0, and one
    // too large becomes the last item.
    OutputFormCombo->setCurrentIndex(std::clamp<int>(parms.OutputForm(), 0, OutputFormCombo->count() - 1));
    ReportTitleEdit->setText(parms.ReportTitle());
    // The saved value is the combo position stored by ParmsFromWindow, not an address number.
    ReportAddressCombo->setCurrentIndex(parms.ReportAddress() < ReportAddressCombo->count() ? parms.ReportAddress() : -1);
    // Called directly because no signal fires when the index is already the saved one, and the
    // address lines must still be copied.
    ReportAddressComboChange();
    // Enables the section boxes before their checks are set.
    enableReportBoxes();
    cbSummary->setChecked(parms.Summary());
    cbIncoming->setChecked(parms.Incoming());
    cbOutgoing->setChecked(parms.Outgoing());
    cbAddressChange->setChecked(parms.AddressChanges());
    cbInvertName->setChecked(parms.LastNameFirst());
    Column->ChooseSavedPrinting(parms.Destination(), parms.FontName(), parms.FontSize());
}

void TClerkPrintControl::LoadClerkPrintParms()
{
    // Load reads from the data folder. When it succeeds, any damaged values come back at their
    // defaults with a message, and the loaded values are applied.
    if (const qel::core::ParmsLoadResult loaded = parms_.Load(QString(Program().DataPath)); loaded.loaded()) {
        // Damaged values came back at the defaults: told.
        if (!loaded.message.isEmpty())
            qel::ui::prompts().warning(Caption, loaded.message);
        ApplyParms(parms_);
        return;
    }
    // The defaults serve in memory; the file is written only by "Save parameters".
    OutputFormCombo->setCurrentIndex(0);
    ReportTitleEdit->setText(DefaultTitle);
    ReportAddressCombo->setCurrentIndex(-1);
    StartDateEdit->setDate(QDate());
    EndDateEdit->setDate(QDate());
    for (QCheckBox* box : {cbSummary, cbIncoming, cbOutgoing, cbAddressChange})
        box->setChecked(true);
    cbInvertName->setChecked(false);
    Column->Destination->Choose(DestinationGroup::Choice::Printer);
    enableReportBoxes();
}

tClerkPrintParms TClerkPrintControl::ParmsFromWindow() const
{
    // Starts from parms_, so values this window does not show keep their loaded contents.
    tClerkPrintParms parms = parms_;
    parms.setOutputForm(qint16(OutputFormCombo->currentIndex()));
    parms.setReportTitle(ReportTitleEdit->text());
    parms.setReportAddress(qint16(ReportAddressCombo->currentIndex()));
    parms.setSummary(cbSummary->isChecked());
    parms.setIncoming(cbIncoming->isChecked());
    parms.setOutgoing(cbOutgoing->isChecked());
    parms.setAddressChanges(cbAddressChange->isChecked());
    parms.setLastNameFirst(cbInvertName->isChecked());
    Column->SavePrinting(parms);
    return parms;
}

void TClerkPrintControl::SaveParametersButtonClick()
{
    parms_ = ParmsFromWindow();
    // The save goes to the shared settings folder, while loading reads from the data path.
    const qel::core::ParmsSaveResult saved = parms_.Save(SharedSettingsFolder());
    // A choice another workstation changed meanwhile keeps its stored value: shown again.
    if (saved.refused)
        ApplyParms(parms_);
    // An error is shown after the refused values have been applied, so the window matches what was
    // stored.
    if (!saved)
        qel::ui::prompts().error(Caption, saved.message);
}

// ---- a run

ClerkPeriod TClerkPrintControl::Period() const
{
    ClerkPeriod period{StartDateEdit->date(), EndDateEdit->date(), std::nullopt};
    // The affiliation filters the period only when an item is chosen and its text is not
    // NoSelection.
    if (ChurchAffCombo->currentIndex() >= 0 && ChurchAffCombo->currentText() != NoSelection)
        period.affiliation = ChurchAffCombo->currentText();
    return period;
}

ClerkReportChoices TClerkPrintControl::Choices() const
{
    ClerkReportChoices c;
    // The combo's item order must match the ClerkOutputForm values, since the index is cast
    // straight to the enum.
    c.form = ClerkOutputForm(OutputFormCombo->currentIndex());
    c.title = ReportTitleEdit->text();
    c.reportAddressText = ReportAddressCombo->currentText();
    c.reportAddress = reportAddress_;
    c.summary = cbSummary->isChecked();
    c.incoming = cbIncoming->isChecked();
    c.outgoing = cbOutgoing->isChecked();
    c.addressChanges = cbAddressChange->isChecked();
    c.lastNameFirst = cbInvertName->isChecked();
    c.shadePercent = ShadeEdit->value();
    c.start = StartDateEdit->date();
    c.end = EndDateEdit->date();
    // The font comes from the printer box as it stands, not from the saved parameters.
    c.fontName = Column->Printer->Font().family();
    c.fontSize = Column->Printer->Font().pointSizeF();
    return c;
}

void TClerkPrintControl::BeginPrintingButtonClick()
{
    // An empty members list stops the run before the dates are checked or anything is gathered.
    if (MembersList.isEmpty()) {
        qel::ui::prompts().information(
            Caption, QStringLiteral("You have not yet selected the items from the\rMembership Status field that designate "
                                    "members.\rThese items must be selected before you can print\ra clerk report.\r\r"
                                    "Click the Select button beside the Members List\rdrop-down combo box to select members "
                                    "from the\rMembership Status list."));
        return;
    }
    if (!qel::modules::TakeDateRange(StartDateEdit, EndDateEdit, Caption,
                                     QStringLiteral("You must select a date range for this report!")))
        return;
    const ClerkReportChoices choices = Choices();
    // The status row is reset before gathering, so a second run does not start from the previous
    // count.
    Column->Display().setCountText(QStringLiteral("  0"));
    Column->Display().setStatusText(QStringLiteral("  Gathering information..."));
    ClerkGathering data;
    {
        // The busy cursor lasts only for the gathering; its scope ends before any message is
        // shown.
        const qel::ui::HourglassCursor busy;
        // When guarded reports failure the run ends and LastGathering keeps its earlier value.
        if (!guarded([&] { data = GatherClerkReport(connection_, Period(), MembersList, Program().JoiningPickList, Program().ArchivePickList); }))
            return;
    }
    LastGathering = data;
    // For example, 10 incoming names with only 8 methods listed shows the note, and the report
    // still prints. The Incoming Name Preview form skips the note because it lists those very
    // names.
    if (choices.form != ClerkOutputForm::IncomingPreview && data.listedMethodCount != data.incomingCount)
        qel::ui::prompts().information(
            Caption, QStringLiteral("There are some names who came in to your church during\rthe time period you specified "
                                    "for whom there is no entry\rin their Joining Method field.\r\rYou can see the list "
                                    "of the names you should update by\rselecting and printing the \"Incoming Name "
                                    "Preview\"\rOutput Form."));
    Column->Display().setStatusText(QStringLiteral("  Printing List..."));
    runReport(data, choices);
}

void TClerkPrintControl::runReport(const ClerkGathering& data, const ClerkReportChoices& choices)
{
    qel::report::PageSetup page;
    // Only the Denominational form prints in landscape.
    page.orientation = choices.form == ClerkOutputForm::Denominational ? qel::report::Orientation::Landscape
                                                                       : qel::report::Orientation::Portrait;
    // The report's file is offered in the data folder, beside the clerk's settings.
    const QString dataFolder = qel::core::Program().DataPath.str();
    // Falls back to the bare name "Clerk" when the data path is empty or is not a folder.
    const QString fileTitle = dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir()
                                  ? QStringLiteral("Clerk")
                                  : QDir(dataFolder).filePath(QStringLiteral("Clerk"));
    Column->Run({.caption = Caption, .title = QStringLiteral("QEL Clerk Report Preview"), .fileTitle = fileTitle, .page = page},
                [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    // The lambda captures data and choices by reference, which is safe because Run
                    // calls it before runReport returns; progress goes to the column's display.
                    ClerkReport report(canvas, run, data, choices, Column->Display());
                    report.Print();
                });
}

} // namespace qel::modules
