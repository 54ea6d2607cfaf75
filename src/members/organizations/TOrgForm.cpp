/*
 * A three-page dialog for the organizations table, with pages for entry, comments and printing.
 * The entry and comments pages bind their boxes to the open table through one FieldBinder and move
 * through records with navigators and the lookup form. The print page turns its boxes into an
 * OrgCriteria, reads the matching rows, can drop the rows before a chosen start, and sends the
 * rest to the OrgOutputs printers or to the mail-merge file. The event filter locks the criteria
 * while Print all is ticked and drives the pick-list drop-downs. FormActivate prepares the table
 * and the print choices the first time the window shows.
 */
#include "members/organizations/TOrgForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/rules/RecordRules.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/TEnvelopePrintDefinition.h"
#include "members/organizations/TOrgLookupForm.h"
#include "members/organizations/TOrgNonTopForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatePicker.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/TypedRows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TabRound.h"
#include "widgets/PhoneBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Help context numbers of the entry page and the print page.
constexpr int EntryHelp = 351;
constexpr int PrintHelp = 353;
// Pick-list numbers handed to TEditMenusForm; they are stored on the entry page's drop-downs as
// the pickList property.
constexpr int OrganizationTypesList = 15;
constexpr int MembershipStatusList = 1;
const QString NoCriteriaMessage =
    QStringLiteral("You cannot use any other field as criteria\rwhen Print All Organizations is checked.");

// Creates a named line edit and binds it to a field of the organizations table, so its text
// follows the current record.
QLineEdit* boundEdit(QWidget* parent, const char* name, qel::ui::FieldBinder* binder, const char* field)
{
    auto* edit = named(new QLineEdit(parent), name);
    binder->bind(edit, QLatin1String(field));
    return edit;
}

QComboBox* pickListCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = named(new qel::ui::PickListComboBox(parent), name);
    combo->addItems(items);
    return combo;
}

// A criteria date box: an empty box means "not given".
std::optional<QDate> givenDate(const qel::ui::DateEdit* edit)
{
    // An invalid date, which is what a picker holds after ClearAllButtonClick sets QDate(), means
    // the criterion is not given.
    if (!edit->date().isValid())
        return std::nullopt;
    return edit->date();
}

// Index 0 (the positive wording) gives true, index 1 gives false, and no selection (-1) leaves the
// criterion unset.
std::optional<bool> yesNoChoice(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentIndex() == 0;
}

} // namespace

TOrgForm::TOrgForm(qel::db::Connection& connection, qel::db::Table& organizations, QWidget* parent)
    : QDialog(parent), connection_(connection), organizations_(organizations)
{
    setObjectName(QStringLiteral("OrgForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, EntryHelp);
    // Tab goes down each column of boxes as they stand.
    qel::ui::keepTabRoundsInScreenOrder();
    // The binder is created before the pages, since each page builder binds its boxes through it.
    binder_ = new qel::ui::FieldBinder(organizations_, this);

    Pages = named(new QTabWidget(this), "Pages");
    Pages->addTab(buildEntryPage(), QStringLiteral("Enter/Modify/Delete"));
    Pages->addTab(buildCommentsPage(), QStringLiteral("Comments"));
    Pages->addTab(buildPrintPage(), QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    resize(760, 560);
}

TOrgForm::~TOrgForm() = default;

// Whatever font the printer font box holds is the print font; FormActivate starts it at Times New
// Roman 12.
const QFont& TOrgForm::PrintFont() const
{
    return Column->Printer->Font();
}

QWidget* TOrgForm::buildEntryPage()
{
    auto* page = new QWidget(this);
    // Two columns of boxes, each gone down by Tab before the next, the check boxes last.
    auto* form = new QHBoxLayout;
    const std::array<QGridLayout*, 2> columns{new QGridLayout, new QGridLayout};
    for (QGridLayout* column : columns) {
        column->setColumnStretch(1, 1);
        form->addLayout(column, 1);
    }
    // row(r, c, …) puts a label and its box in row r of grid column c.
    const auto row = [&columns, page](int r, int c, const char* label, QWidget* box) {
        columns[c]->addWidget(new QLabel(QLatin1String(label), page), r, 0);
        columns[c]->addWidget(box, r, 1);
    };
    auto* typeEdit = pickListCombo(page, "OrgTypeEdit", Program().OrganizationsPickList);
    auto* statusEdit = pickListCombo(page, "OrgMemStatEdit", Program().MemStatPickList);
    binder_->bind(typeEdit, QStringLiteral("OrgType"), qel::ui::ComboValue::Text);
    binder_->bind(statusEdit, QStringLiteral("OrgMembershipStatus"), qel::ui::ComboValue::Text);
    QLineEdit* name = boundEdit(page, "OrgNameEdit", binder_, "OrgName");
    QLineEdit* state = boundEdit(page, "OrgStateEdit", binder_, "OrgState");
    QLineEdit* zip = boundEdit(page, "OrgZipEdit", binder_, "OrgZip");
    // State and zip are forced to upper case as they are typed.
    state->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, state));
    zip->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, zip));
    qel::ui::DateEdit* entry = DatePicker(page, "OrgEntryDateEdit");
    qel::ui::DateEdit* renewal = DatePicker(page, "OrgRenewalEdit");
    // An organization came in on a day behind: "3/5/45" is 1945, never a year still to come.
    entry->setCenturyStart(qel::text::pastCenturyStart());
    binder_->bind(entry, QStringLiteral("OrgEntryDate"));
    binder_->bind(renewal, QStringLiteral("OrgRenewalDate"));

    row(0, 0, "Organization Name", name);
    row(1, 0, "Contact Person", boundEdit(page, "OrgContactEdit", binder_, "OrgContact"));
    row(2, 0, "Type of Organization", typeEdit);
    row(3, 0, "Address", boundEdit(page, "OrgAddressEdit", binder_, "OrgAddress"));
    row(4, 0, "City", boundEdit(page, "OrgCityEdit", binder_, "OrgCity"));
    row(5, 0, "State", state);
    row(6, 0, "Zip", zip);
    row(7, 0, "EMail Address", boundEdit(page, "OrgEMailEdit", binder_, "OrgEMail"));
    QLineEdit* phone = boundEdit(page, "OrgPhoneEdit", binder_, "OrgPhone");
    QLineEdit* fax = boundEdit(page, "OrgFaxEdit", binder_, "OrgFax");
    for (QLineEdit* number : {phone, fax})
        qel::widgets::KeepPhoneWhole(number);
    row(0, 1, "Phone", phone);
    row(1, 1, "Fax", fax);
    row(2, 1, "Contact's Phone Extension", boundEdit(page, "OrgExtEdit", binder_, "OrgContactExtension"));
    row(3, 1, "Membership Status", statusEdit);
    row(4, 1, "Date of entry", entry);
    row(5, 1, "Renewal", renewal);
    row(6, 1, "DPBC", boundEdit(page, "OrgDPBCEdit", binder_, "OrgDPBC"));
    auto* checks = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        const char* field;
    } boxes[] = {{"cbGetsNews", "Gets newsletter", "OrgGetsNewsletter"},
                 {"cbEMailOK", "E-mail OK", "OrgEMailOK"},
                 {"cbIncludeInDir", "Include in directory", "OrgIncludeInDir"}};
    for (const auto& b : boxes) {
        auto* check = named(new QCheckBox(QLatin1String(b.caption), page), b.name);
        binder_->bind(check, QLatin1String(b.field));
        checks->addWidget(check);
    }
    // The three check boxes share row 7 of the second column, spanning its label and box cells.
    columns[1]->addLayout(checks, 7, 0, 1, 2);

    // An empty drop-down opens its list when entered; a double-click edits the pick list.
    for (QComboBox* combo : {typeEdit, statusEdit}) {
        // The filter goes on both the combo and its line edit, because focus lands on the line
        // edit; eventFilter finds the combo through the line edit's parent.
        combo->lineEdit()->installEventFilter(this);
        combo->installEventFilter(this);
    }
    // The pickList property marks these two combos for eventFilter and carries the list number for
    // the editor.
    typeEdit->setProperty("pickList", OrganizationTypesList);
    statusEdit->setProperty("pickList", MembershipStatusList);
    // After a new organization is inserted, focus moves to its name box.
    connect(&RuleRequests(), &RecordRulesNotifier::OrganizationInserted, name, [name] { name->setFocus(); });

    auto* navigator = new RecordNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setTable(&organizations_);
    QPushButton* findOrg = namedButton(page, QStringLiteral("FindOrgButton"), QStringLiteral("Find &organization"));
    QPushButton* findContact = namedButton(page, QStringLiteral("FindContactButton"), QStringLiteral("Find &contact"));
    // Button handlers run inside runShowingErrors under the dialog's caption.
    connect(findOrg, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { FindOrgButtonClick(); }); });
    connect(findContact, &QPushButton::clicked, this,
            [this] { qel::ui::runShowingErrors(Caption, [this] { FindContactButtonClick(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navigator);
    buttons->addStretch(1);
    buttons->addWidget(findOrg);
    buttons->addWidget(findContact);
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(EntryHelp); }, {.closeText = QStringLiteral("Close")});

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QWidget* TOrgForm::buildCommentsPage()
{
    auto* page = new QWidget(this);
    // Shows name and contact of the same record read-only, bound to the same fields as the entry
    // page.
    QLineEdit* name = boundEdit(page, "CommentsOrgName", binder_, "OrgName");
    QLineEdit* contact = boundEdit(page, "CommentsOrgContact", binder_, "OrgContact");
    name->setReadOnly(true);
    contact->setReadOnly(true);
    auto* memo = named(new QPlainTextEdit(page), "OrgCommentsMemo");
    binder_->bind(memo, QStringLiteral("OrgComments"));
    auto* navigator = new RecordNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator2"));
    navigator->setTable(&organizations_);
    // This navigator has no insert or delete button, so records can be added or removed only from
    // the entry page's navigator.
    navigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                  RecordNavigator::nbLast, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                  RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    QPushButton* findOrg = namedButton(page, QStringLiteral("FindOrgButton2"), QStringLiteral("Find &organization"));
    QPushButton* findContact = namedButton(page, QStringLiteral("FindContactButton2"), QStringLiteral("Find &contact"));
    connect(findOrg, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { FindOrgButtonClick(); }); });
    connect(findContact, &QPushButton::clicked, this,
            [this] { qel::ui::runShowingErrors(Caption, [this] { FindContactButtonClick(); }); });

    auto* heading = new QFormLayout;
    heading->addRow(QStringLiteral("Organization"), name);
    heading->addRow(QStringLiteral("Contact"), contact);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navigator);
    buttons->addStretch(1);
    buttons->addWidget(findOrg);
    buttons->addWidget(findContact);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(heading);
    layout->addWidget(memo, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* TOrgForm::buildPrintPage()
{
    auto* page = new QWidget(this);

    auto* selection = new QGroupBox(QStringLiteral(" Selection "), page);
    cbPrintAll = named(new QCheckBox(QStringLiteral("Print all organizations"), selection), "cbPrintAll");
    // Print all starts ticked, so a run with untouched boxes takes every organization.
    cbPrintAll->setChecked(true);
    CityEdit = named(new QLineEdit(selection), "CityEdit");
    CityEdit->setMaxLength(20);
    StateEdit = named(new QLineEdit(selection), "StateEdit");
    StateEdit->setMaxLength(4);
    StateEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, StateEdit));
    ZipEdit = named(new QLineEdit(selection), "ZipEdit");
    ZipEdit->setMaxLength(10);
    ZipEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, ZipEdit));
    OrgTypeCombo = named(new QComboBox(selection), "OrgTypeCombo");
    MemStatCombo = named(new QComboBox(selection), "MemStatCombo");
    GetNewsCombo = named(new QComboBox(selection), "GetNewsCombo");
    GetNewsCombo->addItems({QStringLiteral("Gets newsletter"), QStringLiteral("Doesn't get newsletter")});
    IncInDirCombo = named(new QComboBox(selection), "IncInDirCombo");
    IncInDirCombo->addItems({QStringLiteral("Included in directory"), QStringLiteral("Not included in directory")});
    EntryFromEdit = DatePicker(selection, "EntryFromEdit");
    EntryToEdit = DatePicker(selection, "EntryToEdit");
    // Entry dates read two-digit years as past years, as on the entry page; renewal dates keep the
    // picker's default.
    for (qel::ui::DateEdit* past : {EntryFromEdit, EntryToEdit})
        past->setCenturyStart(qel::text::pastCenturyStart());
    RenewalFromEdit = DatePicker(selection, "RenewalFromEdit");
    RenewalToEdit = DatePicker(selection, "RenewalToEdit");
    // criteria_ lists every box the Print all lock covers, and eventFilter checks watched objects
    // against this list.
    criteria_ = {CityEdit,     StateEdit,     ZipEdit,     OrgTypeCombo,    MemStatCombo, GetNewsCombo,
                 IncInDirCombo, EntryFromEdit, EntryToEdit, RenewalFromEdit, RenewalToEdit};
    for (QWidget* criterion : criteria_) {
        criterion->installEventFilter(this);
        // Date pickers also filter their inner line edit, which eventFilter matches through its
        // parent.
        if (auto* date = qobject_cast<qel::ui::DateEdit*>(criterion))
            date->lineEdit()->installEventFilter(this);
    }
    QPushButton* clearAll = namedButton(selection, QStringLiteral("ClearAllButton"), QStringLiteral("Clear all selections"));
    connect(clearAll, &QPushButton::clicked, this, &TOrgForm::ClearAllButtonClick);
    // Ticking Print all clears every criterion; unticking it leaves the boxes as they are.
    connect(cbPrintAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ClearAllButtonClick();
    });
    auto* criteriaGrid = new QGridLayout(selection);
    criteriaGrid->addWidget(cbPrintAll, 0, 0, 1, 2);
    criteriaGrid->addWidget(clearAll, 0, 2, 1, 2);
    const auto crit = [&](int r, int c, const char* label, QWidget* box) {
        criteriaGrid->addWidget(new QLabel(QLatin1String(label), selection), r, c);
        criteriaGrid->addWidget(box, r, c + 1);
    };
    crit(1, 0, "City", CityEdit);
    crit(2, 0, "State", StateEdit);
    crit(3, 0, "Zip", ZipEdit);
    crit(4, 0, "Type of Organ.", OrgTypeCombo);
    crit(1, 2, "Memb Status", MemStatCombo);
    crit(2, 2, "Gets News", GetNewsCombo);
    crit(3, 2, "Include in Dir", IncInDirCombo);
    auto* entryRange = new QHBoxLayout;
    entryRange->addWidget(EntryFromEdit);
    entryRange->addWidget(new QLabel(QStringLiteral("to"), selection));
    entryRange->addWidget(EntryToEdit);
    auto* renewalRange = new QHBoxLayout;
    renewalRange->addWidget(RenewalFromEdit);
    renewalRange->addWidget(new QLabel(QStringLiteral("to"), selection));
    renewalRange->addWidget(RenewalToEdit);
    criteriaGrid->addWidget(new QLabel(QStringLiteral("Date of Entry"), selection), 5, 0);
    criteriaGrid->addLayout(entryRange, 5, 1, 1, 3);
    criteriaGrid->addWidget(new QLabel(QStringLiteral("Renewal"), selection), 6, 0);
    criteriaGrid->addLayout(renewalRange, 6, 1, 1, 3);

    auto* control = new QGroupBox(QStringLiteral(" Print Control "), page);
    OutputFormCombo = named(new QComboBox(control), "OutputFormCombo");
    // The item order must match OutputForm, since PrintButtonClick and OutputFormComboChange cast
    // the index to it.
    OutputFormCombo->addItems({QStringLiteral("Mailing Labels - 2up"), QStringLiteral("Mailing Labels - 3 up"),
                               QStringLiteral("Mailing Labels - dot"), QStringLiteral("Address postcards"),
                               QStringLiteral("Response postcards"), QStringLiteral("Envelopes"),
                               QStringLiteral("Full information"), QStringLiteral("Mail-merge")});
    SortCombo = named(new QComboBox(control), "SortCombo");
    // The item order must match OrgSortOrder, since Criteria() casts the index to it.
    SortCombo->addItems({QStringLiteral("Organization name"), QStringLiteral("Date of Entry (ascending)"),
                         QStringLiteral("Date of Entry (descending)"), QStringLiteral("Date of Renewal (ascending)"),
                         QStringLiteral("Date of Renewal (descending)")});
    ReturnAddCombo = named(new QComboBox(control), "ReturnAddCombo");
    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, &TOrgForm::OutputFormComboChange);
    connect(ReturnAddCombo, &QComboBox::currentIndexChanged, this, &TOrgForm::ReturnAddComboChange);
    Column = new PrintColumn(page, {.progressName = "ProgressBar",
                                    .abortCaption = QStringLiteral("&Abort printing"),
                                    .beginName = "PrintButton",
                                    .beginCaption = QStringLiteral("Begin &printing"),
                                    .buttons = {.disk = true}});
    DestinationGroup* destination = Column->Destination;
    rbPrinter = destination->rbPrinter;
    rbScreen = destination->rbScreen;
    rbPdf = destination->rbPdf;
    rbDisk = destination->rbDisk;
    // When unticked, a run first asks at which row of the list to start.
    cbTopOfFile = named(new QCheckBox(QStringLiteral("Start at top of file"), control), "cbTopOfFile");
    cbTopOfFile->setChecked(true);
    PrintButton = Column->Begin;
    QPushButton* help = namedButton(control, QStringLiteral("PrintHelpButton"), QStringLiteral("&Help"));
    connect(PrintButton, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { PrintButtonClick(); }); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(PrintHelp); });
    auto* controlForm = new QFormLayout;
    controlForm->addRow(QStringLiteral("Output Form"), OutputFormCombo);
    controlForm->addRow(QStringLiteral("Sort Order"), SortCombo);
    controlForm->addRow(QStringLiteral("Return Address"), ReturnAddCombo);
    auto* controlButtons = new QHBoxLayout;
    controlButtons->addWidget(cbTopOfFile);
    controlButtons->addStretch(1);
    controlButtons->addWidget(PrintButton);
    controlButtons->addWidget(Column->Abort);
    controlButtons->addWidget(help);
    auto* controlLayout = new QVBoxLayout(control);
    controlLayout->addLayout(controlForm);
    controlLayout->addWidget(destination);
    controlLayout->addLayout(controlButtons);

    PrintStatusPanel = Column->Status.status;
    // The range stays 1..1 until PrintButtonClick sets it to 1..row count.
    Column->Status.progress->setRange(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(control);
    right->addWidget(Column->Printer);
    auto* columns = new QHBoxLayout;
    columns->addWidget(selection, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addStretch(1);
    layout->addLayout(Column->Status.layout);
    return page;
}

void TOrgForm::showEvent(QShowEvent* event)
{
    // The base event goes first, so the window is shown before FormActivate fills it.
    QDialog::showEvent(event);
    // Once when the window opens: its own dialogs and the preview leave the choices alone.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TOrgForm::done(int result)
{
    // Closing goes ahead only when SettleTypedRows returns true for the pending edits of the
    // organizations table; otherwise the dialog stays open.
    if (qel::ui::SettleTypedRows(*this, {&organizations_}, Caption, QStringLiteral("Save the changes to this organization?")))
        QDialog::done(result);
}

void TOrgForm::FormActivate()
{
    // The index is chosen before the table is opened, so the navigators walk the organizations in
    // name order.
    organizations_.setIndexName(QStringLiteral("Org Name Order"));
    if (!organizations_.isOpen())
        organizations_.open();
    // Fills the bound boxes from the current record.
    binder_->refresh();
    // The print-page type and status lists are reloaded from the program's current pick lists.
    for (QComboBox* combo : {OrgTypeCombo, MemStatCombo}) {
        combo->clear();
        combo->addItems(combo == OrgTypeCombo ? Program().OrganizationsPickList : Program().MemStatPickList);
    }
    // No criterion is chosen at the start; index -1 makes Criteria() and yesNoChoice treat each of
    // them as unset.
    for (QComboBox* combo : {OrgTypeCombo, MemStatCombo, GetNewsCombo, IncInDirCombo})
        combo->setCurrentIndex(-1);
    OutputFormCombo->setCurrentIndex(0);
    SortCombo->setCurrentIndex(0);
    ReturnAddCombo->clear();
    // Only slots whose first line holds text are offered, and each item carries its slot number.
    // With slot 0 empty and slots 1 and 2 set, items 0 and 1 carry 1 and 2.
    for (int address = 0; address < 3; ++address) {
        const QString name = Program().GlobalPreferences.ReturnAddresses(address, 0);
        if (!name.isEmpty())
            ReturnAddCombo->addItem(name, address);
    }
    ReturnAddCombo->setCurrentIndex(ReturnAddCombo->count() > 0 ? 0 : -1);
    // Called again so the shared return-address lines match the selection whether or not the combo
    // emitted a change.
    ReturnAddComboChange();
    Column->Printer->ShowPrinter();
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    // A failed envelope-definition load only shows a warning; the dialog keeps working.
    const SettingsResult loaded = Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);
    if (!loaded.message.isEmpty())
        qel::ui::prompts().warning(Caption, loaded.message);
}

bool TOrgForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Criteria cannot be touched while everything is printed.
    if ((type == QEvent::MouseButtonPress || type == QEvent::FocusIn) && cbPrintAll && cbPrintAll->isChecked()) {
        for (QWidget* criterion : criteria_) {
            // Comparing watched->parent() with the criterion catches a date picker's inner line
            // edit.
            if (watched == criterion || watched->parent() == criterion) {
                // A mouse press always shows the message. Focus given by a program call
                // (OtherFocusReason, the reason setFocus uses) passes through, so focus moves made
                // in code are not blocked. Returning true swallows the event.
                if (type == QEvent::MouseButtonPress || static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason) {
                    ShowPrintAllMessage();
                    return true;
                }
            }
        }
    }
    // The entry page's pick-list drop-downs.
    QComboBox* combo = qobject_cast<QComboBox*>(watched);
    if (!combo && watched->parent())
        combo = qobject_cast<QComboBox*>(watched->parent());
    if (combo && combo->property("pickList").isValid()) {
        // Entering by Tab or click counts. Focus returning with the window or from the closing
        // popup does not, so closing the list does not reopen it.
        const bool entered = type == QEvent::FocusIn
            && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        if (entered && combo->currentText().isEmpty() && combo->count() > 0) {
            // Queued so the popup opens after the focus event has finished.
            QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
        } else if (type == QEvent::MouseButtonDblClick) {
            const bool organizationTypes = combo->property("pickList").toInt() == OrganizationTypesList;
            {
                TEditMenusForm editor(this);
                editor.Execute(combo->property("pickList").toInt());
            }
            const QString text = combo->currentText();
            combo->clear();
            combo->addItems(organizationTypes ? Program().OrganizationsPickList : Program().MemStatPickList);
            // The text shown before editing is put back after the refill.
            combo->setCurrentText(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TOrgForm::ShowPrintAllMessage()
{
    if (!cbPrintAll->isChecked())
        return false;
    qel::ui::prompts().information(Caption, NoCriteriaMessage);
    cbPrintAll->setFocus();
    return true;
}

// Looks up by organization name; FindContactButtonClick uses the same lookup in contact mode.
void TOrgForm::FindOrgButtonClick()
{
    FindOrganization(false);
}

void TOrgForm::FindContactButtonClick()
{
    FindOrganization(true);
}

void TOrgForm::FindOrganization(bool contacts)
{
    // The current organization's ID, or 0 when the table is empty, lets the lookup start at that
    // organization.
    const qint32 current = organizations_.isEmpty() ? 0 : qint32(organizations_.value(QStringLiteral("Org ID Num")).toLongLong());
    TOrgLookupForm lookup(connection_, contacts ? TOrgLookupForm::Mode::Contact : TOrgLookupForm::Mode::Name, this);
    lookup.Prepare(current);
    // Cancel or a chosen ID of 0 leaves the table where it was.
    if (qel::ui::showModal(lookup) == QDialog::Rejected || lookup.ChosenOrgId() == 0)
        return;
    organizations_.locate({QStringLiteral("Org ID Num")}, {lookup.ChosenOrgId()});
}

OrgCriteria TOrgForm::Criteria() const
{
    // Reads every box even when Print all is ticked; BuildOrgSelection then ignores them.
    OrgCriteria c;
    c.printAll = cbPrintAll->isChecked();
    c.city = CityEdit->text();
    c.state = StateEdit->text();
    c.zip = ZipEdit->text();
    // An unchosen combo gives an empty text, which criteriaFilter skips.
    c.type = OrgTypeCombo->currentIndex() >= 0 ? OrgTypeCombo->currentText() : QString();
    c.membershipStatus = MemStatCombo->currentIndex() >= 0 ? MemStatCombo->currentText() : QString();
    c.getsNewsletter = yesNoChoice(GetNewsCombo);
    c.includeInDirectory = yesNoChoice(IncInDirCombo);
    c.entryFrom = givenDate(EntryFromEdit);
    c.entryTo = givenDate(EntryToEdit);
    c.renewalFrom = givenDate(RenewalFromEdit);
    c.renewalTo = givenDate(RenewalToEdit);
    // Index -1 falls back to sorting by name.
    c.sort = OrgSortOrder(qMax(0, SortCombo->currentIndex()));
    return c;
}

void TOrgForm::ClearAllButtonClick()
{
    // Signals are blocked so that ticking Print all here does not call this method again through
    // the toggled handler.
    const QSignalBlocker quiet(cbPrintAll);
    cbPrintAll->setChecked(true);
    for (QLineEdit* edit : {CityEdit, StateEdit, ZipEdit})
        edit->clear();
    for (qel::ui::DateEdit* edit : {EntryFromEdit, EntryToEdit, RenewalFromEdit, RenewalToEdit})
        edit->setDate(QDate());
    for (QComboBox* combo : {OrgTypeCombo, MemStatCombo, GetNewsCombo, IncInDirCombo})
        combo->setCurrentIndex(-1);
    // Focus moves to Print by a program call, which the criteria lock lets through.
    PrintButton->setFocus();
}

void TOrgForm::OutputFormComboChange()
{
    // Mail merge can go only to disk, and every other form can go anywhere but disk; other forms
    // default to the screen.
    const bool merge = OutputFormCombo->currentIndex() == int(OutputForm::MailMerge);
    rbDisk->setEnabled(merge);
    rbPrinter->setEnabled(!merge);
    rbScreen->setEnabled(!merge);
    rbPdf->setEnabled(!merge);
    (merge ? rbDisk : rbScreen)->setChecked(true);
}

void TOrgForm::ReturnAddComboChange()
{
    // The item's data is the return-address slot; with no item selected, the slot is -1 and all
    // four lines become blank.
    const int address = ReturnAddCombo->currentData().isValid() ? ReturnAddCombo->currentData().toInt() : -1;
    for (int line = 0; line < 4; ++line)
        Program().ReturnAddressLines[size_t(line)] = address < 0 ? QString() : Program().GlobalPreferences.ReturnAddresses(address, line);
}

TOrgForm::Destination TOrgForm::ChosenDestination() const
{
    return Column->Destination->Chosen();
}

void TOrgForm::SetDestination(Destination destination)
{
    Column->Destination->Choose(destination);
}

void TOrgForm::ShowPrinted(int printed, int total)
{
    Column->Display().setCountText(QStringLiteral("  %1").arg(printed));
    // The count text changes on every record, but the bar moves only every 20 records and at the
    // last. With 45 rows it moves at 20, 40 and 45. A count of 0 sets 1, the bar's minimum.
    if (printed % 20 == 0 || printed == total)
        Column->Display().setProgress(qMax(1, printed));
}

void TOrgForm::PrintButtonClick()
{
    // The combo index is taken as the OutputForm; -1 falls back to the first form.
    const auto form = OutputForm(qMax(0, OutputFormCombo->currentIndex()));
    // The count and status are reset before the query runs.
    Column->Status.count->setText(QStringLiteral("  0"));
    PrintStatusPanel->setText(QStringLiteral("  Gathering information..."));
    std::vector<OrgRow> rows;
    {
        // The hourglass lasts only while the query runs and the rows are read, and its scope ends
        // before any message box appears.
        const qel::ui::HourglassCursor busy;
        const OrgSelectionStatement statement = BuildOrgSelection(Criteria(), connection_.dialect());
        qel::db::Query selection(connection_);
        selection.setSql(statement.sql, statement.values);
        // Every field of the Organizations schema is declared, so ReadOrgRows finds each field by
        // name with its type.
        for (const qel::db::FieldDef& field : schema::findTable(QStringLiteral("Organizations"))->fields)
            selection.declareField(field);
        selection.open();
        rows = ReadOrgRows(selection);
    }
    // An empty selection ends the run as Empty without opening a printer.
    if (rows.empty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("Sorry. No Organizations fit the criteria you specified."));
        Column->Display().showRunEnd({qel::report::RunOutcome::Empty, QString(), 0, {}});
        return;
    }
    if (!cbTopOfFile->isChecked()) {
        TOrgNonTopForm start(rows, this);
        if (qel::ui::showModal(start) != QDialog::Accepted) {
            Column->Display().showRunEnd({qel::report::RunOutcome::Cancelled, QString(), 0, {}});
            return;
        }
        // Rows before the chosen start are dropped: a StartRow() of 3 removes rows 0 to 2.
        rows.erase(rows.begin(), rows.begin() + start.StartRow());
    }
    PrintStatusPanel->setText(QStringLiteral("  Printing List..."));
    // The bar now spans 1 to the row count, and ShowPrinted fills it.
    Column->Status.progress->setRange(1, int(rows.size()));
    Column->Status.progress->setValue(1);
    if (form == OutputForm::MailMerge)
        DoMailMerge(rows);
    else
        RunReport(form, rows);
}

void TOrgForm::DoMailMerge(const std::vector<OrgRow>& rows)
{
    // When no merge path is set, the save dialog starts in the home folder with a default file
    // name.
    const QString folder = Program().GlobalPreferences.MergePath().isEmpty() ? QDir::homePath() : Program().GlobalPreferences.MergePath();
    const auto path = qel::ui::prompts().chooseSaveFile(QStringLiteral("Save Organizations Merge File..."),
                                                        QDir(folder).filePath(QStringLiteral("QEL Organizations.txt")),
                                                        QStringLiteral("Text files (*.txt)"));
    if (!path) {
        Column->Display().showRunEnd({qel::report::RunOutcome::Cancelled, QString(), 0, {}});
        return;
    }
    QString file = *path;
    // A name typed without an extension gets .txt; a name with any extension is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    const qel::report::OutputResult written = WriteOrgMailMerge(file, rows);
    // On failure the run stops with the error text shown and no delivered count.
    if (!written.ok()) {
        qel::ui::prompts().error(Caption, written.message());
        PrintStatusPanel->setText(QStringLiteral(" Printing Aborted!"));
        return;
    }
    ShowPrinted(int(rows.size()), int(rows.size()));
    // On success the run shows the full count and the file that was written.
    Column->Display().showRunEnd({qel::report::RunOutcome::Delivered, QString(), int(rows.size()), file});
}

void TOrgForm::RunReport(OutputForm form, const std::vector<OrgRow>& rows)
{
    qel::report::PageSetup page;
    // Envelopes print landscape, and every other form portrait.
    page.orientation = form == OutputForm::Envelopes ? qel::report::Orientation::Landscape : qel::report::Orientation::Portrait;

    // Envelopes: the prompt once, before the run.
    bool singleFeed = false;
    bool useReturnAddress = false;
    // The envelope prompt is shown once, before the run. Its single-feed and return-address
    // answers are read after it closes and apply to every envelope.
    if (form == OutputForm::Envelopes) {
        TEnvelopePrintDefinition prompt(this);
        prompt.FormActivate();
        qel::ui::showModal(prompt);
        singleFeed = prompt.SingleFeed();
        useReturnAddress = prompt.UseReturnAddress();
    }
    const ReturnAddress church = ReturnAddressTexts();
    // Envelopes carry the return address only when the prompt asked for it, while postcards always
    // get it.
    const std::optional<ReturnAddress> envelopeReturn = useReturnAddress ? std::optional(church) : std::nullopt;

    PrintStatusPanel->setText(QStringLiteral("  Names Printed"));
    const int total = int(rows.size());
    // The body runs inside Column->Run with the canvas that the run sets up. It captures the rows
    // and the prompt answers by reference, and they stay alive for the whole call.
    const auto body = [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
        canvas.setFont(PrintFont().family(), PrintFont().pointSizeF());
        SheetLoop loop;
        // The loop stops when the run says so, and it reports each count to ShowPrinted.
        loop.keepGoing = [&r] { return r.keepGoing(); };
        loop.printed = [this, total](int printed) { ShowPrinted(printed, total); };
        const double left = Program().GlobalPreferences.LabelOffsetLeft();
        const double top = Program().GlobalPreferences.LabelOffsetTop();
        switch (form) {
        case OutputForm::Labels2Up: PrintOrgMailingLabels(canvas, rows, LabelStock::TwoUp, left, top, loop); break;
        case OutputForm::Labels3Up: PrintOrgMailingLabels(canvas, rows, LabelStock::ThreeUp, left, top, loop); break;
        case OutputForm::LabelsDot: PrintOrgMailingLabels(canvas, rows, LabelStock::DotMatrix, left, top, loop); break;
        case OutputForm::AddressPostcards: PrintOrgPostcards(canvas, rows, false, church, loop); break;
        case OutputForm::ResponsePostcards: PrintOrgPostcards(canvas, rows, true, church, loop); break;
        case OutputForm::Envelopes: {
            std::function<qel::ui::Answer(const OrgRow&)> ask;
            // Single feed asks before each envelope, naming the organization and offering Yes, No
            // and Cancel.
            if (singleFeed) {
                ask = [](const OrgRow& row) {
                    return qel::ui::prompts().confirm(Caption, QStringLiteral("Print envelope for ") + row.name,
                                                      qel::ui::Buttons::YesNoCancel);
                };
            }
            PrintOrgEnvelopes(canvas, rows, Program().GlobalEnvDef, envelopeReturn, ask, loop);
            break;
        }
        case OutputForm::FullInformation: PrintOrgFullInformation(canvas, rows, QDate::currentDate(), loop); break;
        // Mail merge never reaches this point, because PrintButtonClick sends it to DoMailMerge.
        case OutputForm::MailMerge: break;
        }
    };
    Column->Run({.caption = Caption,
                 .title = QStringLiteral("Organizations Report Preview"),
                 .fileTitle = QStringLiteral("Organizations"),
                 .page = page},
                body);
    // Shown once Column->Run returns.
    Column->ShowDelivered(QStringLiteral("  Finished."));
}

} // namespace qel::members
