/*
 * Runs the front-desk main window. The constructor adds the calculated phone fields and record
 * rules to the family and individual tables, then builds the widgets. FormActivate loads settings,
 * opens the tables and logs in. After login, SetDataPath chooses one of two phone modes: the boxes
 * are either bound to the stored fields, or unbound and filled by showFamilyPhones and
 * showMemberPhones from the shown copies. A family post is checked in familyBeforePost against the
 * address copy taken in familyScrolled, and familyPosted records city and state history and logs
 * an address change. Pending edits are settled by asking on a user's logout and by dropping them
 * on an idle logout.
 */
#include "companions/frontdesk/TFrontDeskMainForm.h"

#include "companions/CompanionCommands.h"
#include "companions/CompanionEnvelope.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "companions/TLogoutTimerForm.h"
#include "companions/frontdesk/FrontDeskPhones.h"
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/picklists/PickLists.h"
#include "core/rules/RuleMessages.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace qel::core;
using qel::db::Table;

namespace qel::companions {

namespace {

using schema::FamilyIdField;
using schema::IndivIdField;
using schema::FamilyNameOrder;
// Compared exactly with Program().UserGroup, and only when logins are required.
const QString LimitedGroup = QStringLiteral("Front Desk Limited Access");

} // namespace

TFrontDeskMainForm::TFrontDeskMainForm(TQELLoginForm* loginForm, QWidget* parent)
    : CompanionMainWindow(qel::db::OpenMode::ReadWrite, loginForm, Caption, QStringLiteral("QELFrontDesk2009"), parent)
{
    setObjectName(QStringLiteral("FrontDeskMainForm"));
    setProperty(TUseHTMLHelp::HelpContextProperty, 1);
    // The default envelope printer. SetEnvelopePrinter replaces it.
    printEnvelope_ = [](qel::db::Connection& connection, qint32 indivId, QWidget* owner) {
        PrintCompanionEnvelope(connection, indivId, owner, FrontDeskEnvelopeHelp);
    };

    // Calculated fields must exist before the tables open. On the family table, AddAddressLogPhone
    // must follow AddShownPhones because it chains the handler that call installed.
    AddShownPhones(*tbFam_, FamilyPhoneFields);
    AddAddressLogPhone(*tbFam_);
    AddShownPhones(*tbInd_, MemberPhoneFields);
    // The address-change table uses the window's connection. closeTables closes it before the base
    // class closes the other tables.
    addressChanges_ = std::make_unique<Table>(*connection_, *schema::findTable(QStringLiteral("AddressChanges")));
    installRecordRules();

    // After a post or cancel the shown copies can change, so the limited boxes are refilled. The
    // member boxes are also refilled on each scroll of the individual table; the family boxes are
    // refilled through familyScrolled.
    for (auto signal : {&qel::db::Dataset::afterPost, &qel::db::Dataset::afterCancel}) {
        connect(tbFam_.get(), signal, this, &TFrontDeskMainForm::showFamilyPhones);
        connect(tbInd_.get(), signal, this, &TFrontDeskMainForm::showMemberPhones);
    }
    connect(tbInd_.get(), &qel::db::Dataset::afterScroll, this, &TFrontDeskMainForm::showMemberPhones);

    buildMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildFamilyPanel());
    layout->addWidget(createNamePages());
    NamePages->setProperty(TUseHTMLHelp::HelpContextProperty, 10);
    layout->addWidget(buildPersonPanel(), 1);
    setCentralWidget(central);
    // Must come after the panels are built, since it binds the phone boxes. Every session starts
    // bound, and SetDataPath switches to limited mode after a login that calls for it.
    SetToFullAccess();
    resize(1000, 680);

    // Ctrl+X is Exit, in a text box too, where it would cut.
    QList<QWidget*> boxes;
    // Collects every line edit and combo box now in the window, so boxes created after this point
    // are not watched.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        boxes << box;
    for (QComboBox* box : findChildren<QComboBox*>())
        boxes << box; // an editable one hands its keys to its text box directly
    for (QWidget* box : std::as_const(boxes))
        qel::ui::watchEvents(box, [this](QEvent* event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only Ctrl alone matches, so Ctrl+Shift+X still reaches the box. Returning true
            // swallows the key, so the box never cuts.
            if (key->key() != Qt::Key_X || key->modifiers() != Qt::ControlModifier)
                return false;
            Action(QStringLiteral("fExit"))->trigger();
            return true;
        });
}

TFrontDeskMainForm::~TFrontDeskMainForm()
{
    closeTablesQuietly();
}

// ---- start-up and login ----------------------------------------------------------------------

void TFrontDeskMainForm::FormActivate()
{
    // limitedPhones_ is cleared so the refill functions do nothing until SetDataPath decides the
    // mode.
    activated_ = true;
    limitedPhones_ = false;
    // On false the program is ending, so nothing else is loaded.
    if (!SetDataPath())
        return;
    Program().GlobalPreferences.LoadPreferences(Program().DataPath);
    Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir);
    applyHelpKind();
    // The history file lives in the program folder (SystemDir), not with the data.
    history_.emplace(FileInFolder(Program().SystemDir, QStringLiteral("HistoryList.QEL")));
    // The title drop-down offers the set's titles.
    ReadAllPickLists();
    if (auto* title = findChild<QComboBox*>(QStringLiteral("TitleCombo"))) {
        // The blocker keeps the clear and refill from emitting change signals.
        const QSignalBlocker quiet(title);
        title->clear();
        title->addItems(PickListItems(PickListId::Titles));
    }
    // Needs history_, so it must follow the emplace above.
    fillHistory();
    openTables();
    createFinders(FamilyFinderHelp, IndividualFinderHelp, "fdFamLookupForm", "fdIndLookupForm");
    armIdleTimer();
    // Starts the member tabs at the first member.
    GetFamilyMembers(1);
}

bool TFrontDeskMainForm::SetDataPath()
{
    if (!CompanionMainWindow::SetDataPath())
        return false;
    // Without required logins, every user gets full access whatever the group name.
    if (Program().LoginRequired && Program().UserGroup == LimitedGroup)
        SetToReadOnly();
    else
        SetToFullAccess();
    return true;
}

void TFrontDeskMainForm::SetToFullAccess()
{
    limitedPhones_ = false;
    // Each box is unbound before it is bound, so this can run after SetToReadOnly or after itself.
    // It also undoes the read-only and disabled state of the limited mode. Box i is bound to field
    // i, so the arrays must stay in the same order.
    for (size_t i = 0; i < FamilyPhoneFields.size(); ++i) {
        familyBinder_->unbind(FamilyPhoneEdits[i]);
        FamilyPhoneEdits[i]->setReadOnly(false);
        familyBinder_->bind(FamilyPhoneEdits[i], QLatin1String(FamilyPhoneFields[i].number));
        familyBinder_->unbind(FamilyPhoneChecks[i]);
        FamilyPhoneChecks[i]->setEnabled(true);
        familyBinder_->bind(FamilyPhoneChecks[i], QLatin1String(FamilyPhoneFields[i].confidential));
    }
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i) {
        personBinder_->unbind(MemberPhoneEdits[i]);
        MemberPhoneEdits[i]->setReadOnly(false);
        personBinder_->bind(MemberPhoneEdits[i], QLatin1String(MemberPhoneFields[i].number));
        personBinder_->unbind(MemberPhoneChecks[i]);
        MemberPhoneChecks[i]->setEnabled(true);
        personBinder_->bind(MemberPhoneChecks[i], QLatin1String(MemberPhoneFields[i].confidential));
    }
}

void TFrontDeskMainForm::SetToReadOnly()
{
    // Must be set before the two refill calls at the end, which return early while it is false.
    limitedPhones_ = true;
    // The group's rights refuse the stored numbers and any change of them or of their flags; the
    // boxes show the shown copies and take no typing.
    for (size_t i = 0; i < FamilyPhoneFields.size(); ++i) {
        familyBinder_->unbind(FamilyPhoneEdits[i]);
        FamilyPhoneEdits[i]->setReadOnly(true);
        FamilyPhoneEdits[i]->setEnabled(true);
        familyBinder_->unbind(FamilyPhoneChecks[i]);
        FamilyPhoneChecks[i]->setEnabled(false);
    }
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i) {
        personBinder_->unbind(MemberPhoneEdits[i]);
        MemberPhoneEdits[i]->setReadOnly(true);
        MemberPhoneEdits[i]->setEnabled(true);
        personBinder_->unbind(MemberPhoneChecks[i]);
        MemberPhoneChecks[i]->setEnabled(false);
    }
    // Fills the boxes at once rather than waiting for the next scroll or post.
    showFamilyPhones();
    showMemberPhones();
}

void TFrontDeskMainForm::showFamilyPhones()
{
    if (!limitedPhones_)
        return;
    // With no open table or no row (for example after logout), the boxes are emptied and
    // unchecked.
    const bool hasRow = tbFam_->isOpen() && !tbFam_->isEmpty();
    for (size_t i = 0; i < FamilyPhoneFields.size(); ++i) {
        // The text comes from the shown copy, which is empty when the flag is set. The check box
        // shows the flag itself.
        FamilyPhoneEdits[i]->setText(hasRow ? tbFam_->value(ShownPhoneField(FamilyPhoneFields[i].number)).toString()
                                            : QString());
        FamilyPhoneChecks[i]->setChecked(hasRow && tbFam_->value(FamilyPhoneFields[i].confidential).toBool());
    }
}

void TFrontDeskMainForm::showMemberPhones()
{
    if (!limitedPhones_)
        return;
    // With no current member the boxes are emptied and unchecked.
    const bool hasRow = currentIndivId().has_value();
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i) {
        MemberPhoneEdits[i]->setText(hasRow ? tbInd_->value(ShownPhoneField(MemberPhoneFields[i].number)).toString()
                                            : QString());
        MemberPhoneChecks[i]->setChecked(hasRow && tbInd_->value(MemberPhoneFields[i].confidential).toBool());
    }
}

void TFrontDeskMainForm::openTables()
{
    // loggedIn_ comes from the outcome, not from guarded's result: both the connection and the
    // family table must be open.
    guarded([&] {
        tbFam_->setIndexName(FamilyNameOrder);
        tbFam_->open();
        tbInd_->open();
    });
    loggedIn_ = connection_->isOpen() && tbFam_->isOpen();
}

void TFrontDeskMainForm::closeTables()
{
    // Closed first, then the tables the base class owns.
    addressChanges_->close();
    CompanionMainWindow::closeTables();
}

// ---- record rules ----------------------------------------------------------------------------

void TFrontDeskMainForm::installRecordRules()
{
    // Refusing through `refusal` keeps the family row in edit, and afterPost then does not follow.
    tbFam_->events().beforePost = [this](Table&, qel::db::Refusal& refusal) { familyBeforePost(refusal); };
    connect(tbFam_.get(), &qel::db::Dataset::afterPost, this, &TFrontDeskMainForm::familyPosted);
    // Each member post stamps today's date, with no condition.
    tbInd_->events().beforePost = [](Table& person, qel::db::Refusal&) {
        person.setValue("Last Update", QDate::currentDate());
    };
}

void TFrontDeskMainForm::familyBeforePost(qel::db::Refusal& refusal)
{
    Table& family = *tbFam_;
    // A family without a name could no longer be found.
    if (family.value("Family Name").toString().trimmed().isEmpty()) {
        refusal.refuse(BlankFamilyNameMessage);
        return;
    }
    // A change is logged only when the saved copy belongs to this same family, tracking is on, and
    // the tracked values differ. The result waits in addressChanged_ for familyPosted, because the
    // row is not yet saved. The date stamp comes after the comparison.
    addressChanged_ = addressCopyFamilyID_ == qint32(family.value(FamilyIdField).toLongLong())
        && family.value("Track Address Changes").toBool()
        && TrackedAddressDiffers(addressCopy_, familyAddress());
    family.setValue("Last Update", QDate::currentDate());
}

tFamilyAddressCopy TFrontDeskMainForm::familyAddress() const
{
    tFamilyAddressCopy copy = ReadFamilyAddress(*tbFam_);
    // Read by the program whatever the user's group may see.
    copy.HomePhone = tbFam_->value(AddressLogPhoneName()).toString();
    return copy;
}

void TFrontDeskMainForm::familyPosted()
{
    // history_ exists only once FormActivate has run. Blank cities and states are skipped by Add.
    if (history_) {
        // Pages are added in the order res, mail, alt, so the alternate city becomes the newest.
        // Three equal cities leave a single entry.
        for (const char* prefix : {"res", "mail", "alt"}) {
            history_->Add(QStringLiteral("City"), tbFam_->value(QLatin1String(prefix) + QStringLiteral("City")).toString());
            history_->Add(QStringLiteral("State"), tbFam_->value(QLatin1String(prefix) + QStringLiteral("State")).toString());
        }
        fillHistory();
    }
    // The former address is taken before the copy is refreshed. The log gets the old values, and
    // the next post compares against what was just saved.
    const tFamilyAddressCopy former = addressCopy_;
    addressCopy_ = familyAddress();
    if (!addressChanged_)
        return;
    // Cleared before the append, so a failed append is not retried on a later post.
    addressChanged_ = false;
    guarded([&] { AppendAddressChange(*addressChanges_, addressCopyFamilyID_, former); });
}

// ---- member tabs -----------------------------------------------------------------------------

void TFrontDeskMainForm::familyScrolled()
{
    // With no row, the previous copy and ID stay. familyBeforePost's ID check keeps them from
    // being used for another family.
    if (tbFam_->isOpen() && !tbFam_->isEmpty()) {
        addressCopy_ = familyAddress();
        addressCopyFamilyID_ = qint32(tbFam_->value(FamilyIdField).toLongLong());
    }
    showFamilyPhones();
}

void TFrontDeskMainForm::familyMembersShown()
{
    showMemberPhones();
    showPicture();
    FindFamButton->setFocus();
}

void TFrontDeskMainForm::showPicture()
{
    // Cleared first, so a family without a picture does not keep the previous one's.
    Pic->clear();
    if (!tbFam_->isOpen() || tbFam_->isEmpty())
        return;
    const QString file = tbFam_->value("Pic File").toString();
    if (file.isEmpty())
        return;
    // A missing or unreadable file shows no picture.
    const QPixmap picture(Program().PicturesFolder.str() + file);
    if (!picture.isNull())
        Pic->setPixmap(picture.scaled(Pic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- saving, finders and features ------------------------------------------------------------

bool TFrontDeskMainForm::SavePending()
{
    return guarded([&] {
        // Member first, then family. The first refusal ends the lambda, so guarded's result is
        // false and the remaining table is not touched.
        for (Table* table : {tbInd_.get(), tbFam_.get()})
            if (table->isOpen())
                table->checkBrowseMode();
    });
}

void TFrontDeskMainForm::FindFamButtonClick()
{
    findFamily();
}

void TFrontDeskMainForm::FindIndButtonClick()
{
    findIndividual();
}

void TFrontDeskMainForm::fPrintEnvelopeClick()
{
    // The pending change is saved first so the envelope prints saved values. A refusal prints
    // nothing.
    if (!SavePending())
        return;
    if (const std::optional<qint32> person = currentIndivId(); person && printEnvelope_)
        printEnvelope_(*connection_, *person, this);
}

void TFrontDeskMainForm::fSendEMailToClipboardClick()
{
    const std::optional<qint32> person = currentIndivId();
    if (!person)
        return;
    // The member's ID is kept in LookupIndivID, and the individual table is located on it again
    // after the address is copied.
    Program().LookupIndivID = *person;
    QGuiApplication::clipboard()->setText(tbInd_->value("EMail Address").toString());
    guarded([&] { tbInd_->locate({IndivIdField}, {Program().LookupIndivID}); });
}

// ---- logging out and in ----------------------------------------------------------------------

bool TFrontDeskMainForm::settleEach(const std::function<bool(Table&, const qel::db::Error&)>& refused)
{
    // Only open tables in edit are posted, member before family.
    for (Table* table : {tbInd_.get(), tbFam_.get()}) {
        if (!table->isOpen() || !table->isEditing())
            continue;
        try {
            table->checkBrowseMode();
        } catch (const qel::db::Error& e) {
            // A false answer stops here, so a later table is left as it is and the result is
            // false.
            if (!refused(*table, e))
                return false;
        }
    }
    return true;
}

bool TFrontDeskMainForm::settlePending()
{
    return settleEach([](Table& table, const qel::db::Error& e) {
        // A "no" keeps the change in edit, and the logout does not proceed.
        if (!qel::ui::prompts().askIrreversible(
                Caption, QStringLiteral("Your changes could not be saved:\n%1\n\nDiscard them?").arg(qel::ui::errorText(e).value_or(QString()))))
            return false;
        table.cancel();
        return true;
    });
}

void TFrontDeskMainForm::settleForIdleLogout()
{
    settleEach([this](Table& table, const qel::db::Error& e) {
        // Cancelled first, so the name read below is the stored one. Each dropped change adds one
        // line to droppedOnIdle_.
        table.cancel();
        // Named as stored: the change itself may have emptied the name.
        const QString whose = &table == tbFam_.get()
            ? QStringLiteral("the family \"%1\"").arg(table.value("Family Name").toString())
            : QStringLiteral("%1 %2").arg(table.value("Goes By").toString(), table.value("Last Name").toString());
        droppedOnIdle_ << QStringLiteral("The changes to %1: %2").arg(whose, qel::ui::errorText(e).value_or(QString()));
        return true;
    });
}

void TFrontDeskMainForm::logOut()
{
    CompanionMainWindow::logOut();
    // Empties the limited family boxes once the table is no longer open.
    showFamilyPhones();
}

bool TFrontDeskMainForm::logIn()
{
    if (!CompanionMainWindow::logIn())
        return false;
    if (!droppedOnIdle_.isEmpty()) {
        // Joined one per line and cleared before the message, so each dropped change is told once.
        const QString dropped = droppedOnIdle_.join(QLatin1Char('\r'));
        droppedOnIdle_.clear();
        qel::ui::prompts().information(
            Caption, QStringLiteral("When the program logged out after being left idle, changes that could not be "
                                    "saved were dropped:\r\r%1")
                         .arg(dropped));
    }
    return true;
}

void TFrontDeskMainForm::fLogoutClick()
{
    switchLogin(FindFamButton);
}

// ---- menus -----------------------------------------------------------------------------------

void TFrontDeskMainForm::pUserAdminClick()
{
    // The window's help context is 12 and its buttons' context is 11.
    TUserAdminForm window(Program().DictionaryPath, this);
    window.SetCompanionGroups();
    window.setProperty(TUseHTMLHelp::HelpContextProperty, 12);
    for (QPushButton* button : {window.HelpBtn, window.CloseBtn, window.SavePasswordBtn, window.AddUserBtn,
                                window.RemoveUserBtn})
        button->setProperty(TUseHTMLHelp::HelpContextProperty, 11);
    qel::ui::showModal(window);
}

void TFrontDeskMainForm::pLogoutTimerClick()
{
    // The shared timer dialog, with the front desk's help topics.
    RunLogoutTimerDialog(*zTimer_, TLogoutTimerForm::FrontDeskHelp, this);
}

void TFrontDeskMainForm::hAboutClick()
{
    ShowCompanionAbout(this, QStringLiteral("About Front Desk"),
                       {QStringLiteral("QEL Zeded Ozor 2009.1"), QStringLiteral("For use ONLY with QEL 2009 data files!")});
}

} // namespace qel::companions
