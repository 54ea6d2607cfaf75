/*
 * Builds a one-person entry dialog and saves the person either into a new household or into an
 * existing household chosen first. Execute checks that the logged-in group may post, then runs
 * PrepareNewFamily or PrepareExistingFamily, which set familyId_, the heading, the household boxes
 * and the person defaults, before showing the dialog modally. SaveButtonClick gathers the boxes
 * through Entry, checks the names, saves with SaveQuickEntry using familyId_ (empty for a new
 * household), re-reads the shared family and person tables and accepts. The five list-only combo
 * boxes are watched by eventFilter so that they can drop down when they get focus.
 */
#include "members/household/TQuickNameEntryForm.h"

#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/family/RecordFieldRules.h"
#include "members/household/QuickEntryRows.h"
#include "members/lookup/NameLookups.h"
#include "platform/db/Connection.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StoredForm.h"
#include "widgets/PhoneBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedEdit;

namespace {

// The box is not editable, so its value is one of its items or nothing at all.
QComboBox* listOnly(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(false);
    return box;
}

// Selects the item of that text; a list-only box leaves a text its list lacks empty.
void showItem(QComboBox* box, const QString& text)
{
    // Matching uses findText's default flags, so the text must equal an item exactly, case
    // included.
    box->setCurrentIndex(box->findText(text));
}

} // namespace

TQuickNameEntryForm::TQuickNameEntryForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("QuickNameEntryForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    // Execute calls this chooser only in the existing-household mode, and treats an empty result
    // or an empty function as a cancel.
    ChooseFamily = [] { return ChooseFamilyInLookup(); };
    // The lists drop down as their boxes are entered: the keys typed meanwhile stay with the box.
    qel::ui::GuardDropDownLists();

    ALabel = named(new QLabel(this), "ALabel");
    QFont heading = ALabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    ALabel->setFont(heading);

    TitlesEdit = named(new qel::ui::PickListComboBox(this), "TitlesEdit");
    // The titles box is editable, so its 10-character limit goes on its line edit rather than on
    // the box.
    TitlesEdit->lineEdit()->setMaxLength(10);
    FirstNameEdit = namedEdit(this, "FirstNameEdit", 20);
    MiddleNameEdit = namedEdit(this, "MiddleNameEdit", 20);
    LastNameEdit = namedEdit(this, "LastNameEdit", 20);
    SuffixEdit = namedEdit(this, "SuffixEdit", 6);
    GoesByEdit = namedEdit(this, "GoesByEdit", 20);
    Address1Edit = namedEdit(this, "Address1Edit", 40);
    Address2Edit = namedEdit(this, "Address2Edit", 40);
    CityEdit = namedEdit(this, "CityEdit", 20);
    StateEdit = namedEdit(this, "StateEdit", 4);
    // State and zip get an upper-case validator owned by the edit itself.
    StateEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, StateEdit));
    ZipEdit = namedEdit(this, "ZipEdit", 10);
    ZipEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, ZipEdit));
    HomePhoneEdit = namedEdit(this, "HomePhoneEdit", 20);
    WorkPhoneEdit = namedEdit(this, "WorkPhoneEdit", 20);
    CellPhoneEdit = namedEdit(this, "CellPhoneEdit", 20);
    // Each phone box gets KeepPhoneWhole; Entry later reads them through storedForm rather than as
    // raw text.
    for (QLineEdit* phone : {HomePhoneEdit, WorkPhoneEdit, CellPhoneEdit})
        qel::widgets::KeepPhoneWhole(phone);
    EMailEdit = namedEdit(this, "EMailEdit", 40);
    MemStatEdit = listOnly(this, "MemStatEdit");
    AffEdit = listOnly(this, "AffEdit");
    MarStatEdit = listOnly(this, "MarStatEdit");
    FamStatEdit = listOnly(this, "FamStatEdit");
    // Family status items come from the member kinds in kind order, not from a pick list, and the
    // box starts with nothing selected.
    for (int kind = 0; kind < MemberKindCount; ++kind)
        FamStatEdit->addItem(MemberStatusOfKind(kind));
    FamStatEdit->setCurrentIndex(-1);
    GenderEdit = listOnly(this, "GenderEdit");
    GenderEdit->addItems(GenderList);
    cbMemberHousehold = named(new QCheckBox(QStringLiteral("Member household"), this), "cbMemberHousehold");
    cbIncludeFamInDir =
        named(new QCheckBox(QStringLiteral("Include family in church directory"), this), "cbIncludeFamInDir");
    cbIncludeIndivInDir = named(new QCheckBox(QStringLiteral("Include this person in the church directory"), this),
                                "cbIncludeIndivInDir");
    cbGetsNews = named(new QCheckBox(QStringLiteral("Gets newsletter"), this), "cbGetsNews");
    cbRegularAttender = named(new QCheckBox(QStringLiteral("Regular attender"), this), "cbRegularAttender");

    auto* grid = new QGridLayout;
    // Each call puts a buddy label in column c and its box in column c+1 spanning span columns;
    // e.g. Address at (2, 0) with span 5 fills columns 1 to 5.
    const auto row = [&](int r, int c, const QString& caption, QWidget* box, int span = 1) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        grid->addWidget(label, r, c);
        grid->addWidget(box, r, c + 1, 1, span);
    };
    row(0, 0, QStringLiteral("Title"), TitlesEdit);
    row(0, 2, QStringLiteral("First name"), FirstNameEdit);
    row(0, 4, QStringLiteral("Middle"), MiddleNameEdit);
    row(1, 0, QStringLiteral("Last name"), LastNameEdit);
    row(1, 2, QStringLiteral("Suffix"), SuffixEdit);
    row(1, 4, QStringLiteral("Goes By"), GoesByEdit);
    row(2, 0, QStringLiteral("Address"), Address1Edit, 5);
    // The second address line has no label and sits under the first, across the same five columns.
    grid->addWidget(Address2Edit, 3, 1, 1, 5);
    row(4, 0, QStringLiteral("City"), CityEdit);
    row(4, 2, QStringLiteral("State"), StateEdit);
    row(4, 4, QStringLiteral("Zip"), ZipEdit);
    row(5, 0, QStringLiteral("Home Phone"), HomePhoneEdit);
    row(5, 2, QStringLiteral("Work Phone"), WorkPhoneEdit);
    row(5, 4, QStringLiteral("Cell"), CellPhoneEdit);
    row(6, 0, QStringLiteral("E-Mail"), EMailEdit, 5);
    row(7, 0, QStringLiteral("Membership Status"), MemStatEdit, 3);
    row(8, 0, QStringLiteral("Affiliation"), AffEdit, 3);
    row(9, 0, QStringLiteral("Marital Status"), MarStatEdit, 3);
    row(10, 0, QStringLiteral("Family Status"), FamStatEdit, 3);
    row(11, 0, QStringLiteral("Gender"), GenderEdit, 3);
    // Only the box columns 1, 3 and 5 stretch, so the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    auto* flags = new QGridLayout;
    flags->addWidget(cbMemberHousehold, 0, 0);
    flags->addWidget(cbIncludeFamInDir, 1, 0);
    flags->addWidget(cbIncludeIndivInDir, 2, 0);
    flags->addWidget(cbGetsNews, 0, 1);
    flags->addWidget(cbRegularAttender, 1, 1);

    auto* buttons = new QHBoxLayout;
    // SaveButtonClick calls accept itself only after a successful save, so a refused or failed
    // save keeps the dialog open.
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, qel::ui::ClosesItself{[this] { SaveButtonClick(); }},
        {.okName = QStringLiteral("SaveButton"),
         .okText = QStringLiteral("&Save"),
         .buttons = qel::ui::OkCancelHelp},
        [] { ShowHelpContext(HelpContext); });
    SaveButton = made.ok;
    CancelButton = made.cancel;
    HelpButton = made.help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ALabel);
    layout->addLayout(grid);
    layout->addLayout(flags);
    layout->addLayout(buttons);

    // eventFilter reacts to focus on these five list-only boxes.
    for (QComboBox* box : {MemStatEdit, AffEdit, MarStatEdit, FamStatEdit, GenderEdit})
        box->installEventFilter(this);
    // The lists are filled here once; the person defaults are chosen later by the Prepare methods,
    // after the items exist.
    fillLists();
}

TQuickNameEntryForm::~TQuickNameEntryForm() = default;

void TQuickNameEntryForm::fillLists()
{
    TitlesEdit->addItems(PickListItems(PickListId::Titles));
    // addItems selects the first item of an empty box, so both the index and the edit text are
    // cleared to leave the title blank.
    TitlesEdit->setCurrentIndex(-1);
    TitlesEdit->setEditText(QString());
    MemStatEdit->addItems(PickListItems(PickListId::MemStat));
    AffEdit->addItems(PickListItems(PickListId::Affiliation));
    MarStatEdit->addItems(PickListItems(PickListId::MarStat));
}

void TQuickNameEntryForm::setPersonDefaults()
{
    // Each default comes from the global preferences; showItem leaves a box blank when the
    // preferred value is not in its list. The newsletter box always starts unticked.
    showItem(MemStatEdit, Program().GlobalPreferences.NewMembershipStatus());
    showItem(AffEdit, Program().GlobalPreferences.NewAffiliation());
    showItem(MarStatEdit, Program().GlobalPreferences.NewMaritalStatus());
    showItem(GenderEdit, Program().GlobalPreferences.NewGender());
    cbIncludeIndivInDir->setChecked(Program().GlobalPreferences.NewIncludeInDirectory());
    cbRegularAttender->setChecked(Program().GlobalPreferences.NewRegularAttender());
    cbGetsNews->setChecked(false);
}

void TQuickNameEntryForm::setFamilyBoxesEnabled(bool enabled)
{
    // An existing household's address and flags are only shown: the person joins the household as it is.
    for (QLineEdit* edit : {Address1Edit, Address2Edit, CityEdit, StateEdit, ZipEdit, HomePhoneEdit})
        edit->setReadOnly(!enabled);
    // Disabled household checkboxes keep their ticks, and Entry still reads them.
    cbMemberHousehold->setEnabled(enabled);
    cbIncludeFamInDir->setEnabled(enabled);
}

void TQuickNameEntryForm::PrepareNewFamily()
{
    // An empty familyId_ makes SaveButtonClick check the family-name length and pass no household
    // to SaveQuickEntry.
    familyId_.reset();
    ALabel->setText(QStringLiteral("Add a name to a new family"));
    setFamilyBoxesEnabled(true);
    setPersonDefaults();
    // The household flags get preference defaults only here; an existing household shows its own
    // stored flags instead.
    cbMemberHousehold->setChecked(Program().GlobalPreferences.NewMemberHousehold());
    cbIncludeFamInDir->setChecked(Program().GlobalPreferences.NewIncludeFamilyInDirectory());
}

bool TQuickNameEntryForm::PrepareExistingFamily(qint32 familyId)
{
    std::optional<QVariantMap> family;
    // A read failure or a missing row returns false before familyId_ or any box is changed, so
    // Execute shows nothing.
    try {
        auto families = OpenOwnTable(connection_, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
        family = ReadRowByKey(*families, familyId);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(Caption, error);
        return false;
    }
    if (!family) {
        qel::ui::prompts().information(Caption, QStringLiteral("This family is no longer in the data file."));
        return false;
    }
    familyId_ = familyId;
    // Fields are read by name as text; a field absent from the row gives an empty string.
    const auto text = [&](const char* field) { return family->value(QString::fromLatin1(field)).toString(); };
    ALabel->setText(QStringLiteral("Add a new name to the ") + text("Family Name") + QStringLiteral(" family..."));
    Address1Edit->setText(text("resAddress1"));
    Address2Edit->setText(text("resAddress2"));
    CityEdit->setText(text("resCity"));
    StateEdit->setText(text("resState"));
    ZipEdit->setText(text("resZip"));
    HomePhoneEdit->setText(text("Home Phone"));
    cbMemberHousehold->setChecked(family->value(QStringLiteral("Member Household")).toBool());
    cbIncludeFamInDir->setChecked(family->value(QStringLiteral("Include Family in Directory")).toBool());
    // The boxes are filled before being made read-only; read-only only stops the user from typing.
    setFamilyBoxesEnabled(false);
    setPersonDefaults();
    return true;
}

std::optional<QString> TQuickNameEntryForm::AddRefusal(const qel::db::Connection& connection, bool newFamily)
{
    // The person table is checked first, so its refusal is the one reported; the household table
    // is only checked when a new household would be made.
    if (std::optional<QString> refused = qel::db::RefusalToPost(connection, schema::PersonTable, {schema::LastNameField}))
        return refused;
    return newFamily ? qel::db::RefusalToPost(connection, schema::FamilyTable, {schema::FamilyNameField})
                     : std::nullopt;
}

qint32 TQuickNameEntryForm::Execute(bool NewFamily)
{
    if (const std::optional<QString> refused = AddRefusal(connection_, NewFamily)) {
        qel::ui::prompts().refusal(Caption, *refused);
        // NewIndivID is returned unchanged here, which is 0 on a window not yet shown.
        return NewIndivID;
    }
    if (NewFamily) {
        PrepareNewFamily();
    } else {
        // An empty ChooseFamily counts as a cancelled lookup.
        const std::optional<qint32> chosen = ChooseFamily ? ChooseFamily() : std::nullopt;
        if (!chosen || !PrepareExistingFamily(*chosen))
            return NewIndivID;
    }
    // -1 marks a shown dialog with nothing saved; a successful save replaces it with the new ID,
    // so a cancel returns -1.
    NewIndivID = -1;
    qel::ui::showModal(*this);
    return NewIndivID;
}

void TQuickNameEntryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus starts on the title, and its list is dropped down once it has focus.
    TitlesEdit->setFocus();
    qel::ui::DropDownOnceFocused(TitlesEdit);
}

bool TQuickNameEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Each watched box is paired with its kind; DropsDownOnEnter decides from the kind, the
        // box's current text and the preferences whether it drops down.
        const std::array<std::pair<QComboBox*, PickBox>, 5> pickBoxes{{
            {MemStatEdit, PickBox::MembershipStatus},
            {AffEdit, PickBox::Affiliation},
            {MarStatEdit, PickBox::MaritalStatus},
            {FamStatEdit, PickBox::FamilyStatus},
            {GenderEdit, PickBox::Gender},
        }};
        for (const auto& [box, kind] : pickBoxes)
            if (watched == box && DropsDownOnEnter(kind, box->currentText(), Program().GlobalPreferences))
                qel::ui::DropDownOnceFocused(box);
    }
    // The event is handed on to the base filter rather than consumed here, so the box still
    // receives its focus.
    return QDialog::eventFilter(watched, event);
}

QuickEntry TQuickNameEntryForm::Entry() const
{
    QuickEntry e;
    e.title = TitlesEdit->currentText();
    e.firstName = FirstNameEdit->text();
    e.middleName = MiddleNameEdit->text();
    e.lastName = LastNameEdit->text();
    e.suffix = SuffixEdit->text();
    e.goesBy = GoesByEdit->text();
    e.address1 = Address1Edit->text();
    e.address2 = Address2Edit->text();
    e.city = CityEdit->text();
    e.state = StateEdit->text();
    e.zip = ZipEdit->text();
    // Phones are taken through storedForm with each box's own text, not as displayed.
    e.homePhone = qel::ui::storedForm(*HomePhoneEdit, HomePhoneEdit->text());
    e.workPhone = qel::ui::storedForm(*WorkPhoneEdit, WorkPhoneEdit->text());
    e.cell = qel::ui::storedForm(*CellPhoneEdit, CellPhoneEdit->text());
    e.email = EMailEdit->text();
    e.membershipStatus = MemStatEdit->currentText();
    e.affiliation = AffEdit->currentText();
    e.maritalStatus = MarStatEdit->currentText();
    e.familyStatus = FamStatEdit->currentText();
    e.gender = GenderEdit->currentText();
    e.memberHousehold = cbMemberHousehold->isChecked();
    e.includeFamilyInDirectory = cbIncludeFamInDir->isChecked();
    e.includeInDirectory = cbIncludeIndivInDir->isChecked();
    e.getsNewsletter = cbGetsNews->isChecked();
    e.regularAttender = cbRegularAttender->isChecked();
    return e;
}

bool TQuickNameEntryForm::SaveButtonClick()
{
    const QuickEntry entry = Entry();
    // A refused entry sends focus back to the first name and keeps the dialog open.
    if (!QuickEntryHasNames(entry)) {
        qel::ui::prompts().warning(Caption, QuickEntryNamesMessage);
        FirstNameEdit->setFocus();
        return false;
    }
    // Only a new household is named from the entry, so only then is the name length checked;
    // cancelling the warning returns focus to the first name.
    if (!familyId_ && !FamilyNameFits(entry.lastName, entry.firstName)
        && !qel::ui::prompts().askOkCancel(Caption, FamilyNameShortenedMessage(entry.lastName, entry.firstName),
                                           qel::ui::MessageKind::Warning)) {
        FirstNameEdit->setFocus();
        return false;
    }
    if (GoesByEdit->text().isEmpty())
        GoesByEdit->setText(FirstNameEdit->text());
    try {
        // A thrown error leaves NewIndivID at -1 and the dialog open.
        NewIndivID = SaveQuickEntry(connection_, entry, familyId_, Program().GlobalPreferences);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(Caption, error);
        return false;
    }
    // The shared family and person tables are re-read only when the data module exists.
    if (Program().DM)
        RefreshSharedTables({Program().DM->tbFamilyInfo, Program().DM->tbIndivInfo});
    accept();
    return true;
}

} // namespace qel::members
