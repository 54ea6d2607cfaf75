/*
 * Main window of a read-only lookup program: it shows the current family and member and opens
 * view-only dialogs for pictures, comments, visits, attendance, child registry and work
 * information. The constructor creates five member-list tables linked to the individuals table,
 * then builds the menu and panels. FormActivate runs on activation: it sets the data path, loads
 * preferences, opens the data files, reads pick lists, makes the finders and shows the first
 * family. loggedIn_ is the state the window shares: OpenDataFiles sets it, dataFilesOpen retries
 * when another workstation's sole use blocked the start, and most buttons do nothing while it is
 * false or no member is current.
 */
#include "companions/lookup/TLookupMainForm.h"

#include "companions/CompanionCommands.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "companions/TLogoutTimerForm.h"
#include "companions/lookup/TluAttendanceForm.h"
#include "companions/lookup/TluChildRegistryForm.h"
#include "companions/lookup/TluVisitationForm.h"
#include "companions/lookup/TluWorkInfoForm.h"
#include "core/DateTexts.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/comments/TFamilyCommentsForm.h"
#include "members/comments/TIndividualCommentsForm.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/db/TableLock.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ScrollingPage.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;
using qel::db::Table;

namespace qel::companions {

namespace {

// Appended to the lock error's own message; the \r characters start new lines in the prompt.
const QString SoleUseRetryQuestion =
    QStringLiteral("\r\rThis ends when the other workstation's work on the data (a restore, for instance) is "
                   "done.\rTry again now? (No: Find Family tries again later.)");
using schema::FamilyIdField;
using schema::IndivIdField;
using schema::FamilyNameOrder;

// The member list tables, in MemberList order, with the field each shows.
constexpr std::array<std::pair<const char*, const char*>, 5> MemberListTables = {{
    {"Offices", "Office"},
    {"Talents", "Talent"},
    {"Activities", "Activity"},
    {"User1", "User 1 Item"},
    {"User2", "User 2 Item"},
}};

// Indexes here match dateTexts_ and yearLabels_, so SetYearsAndAges fills label i from field i.
const std::array<const char*, TLookupMainForm::YearDateCount> YearDateFields = {
    "Birth", "Anniversary", "Baptism", "Joining", "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Visit"};

// A member with one of these Family Status values gets the child registry from WorkInfoButtonClick
// instead of work information.
bool isMinor(const QString& familyStatus)
{
    return familyStatus == QLatin1String("Minor Child") || familyStatus == QLatin1String("Independent Minor")
        || familyStatus == QLatin1String("Other Dependant");
}

// Users in these groups are turned away before the individual comments viewer opens.
bool groupWithoutComments(const QString& group)
{
    return group == QLatin1String("General Access") || group == QLatin1String("General Access without Contributions");
}

} // namespace

TLookupMainForm::TLookupMainForm(TQELLoginForm* loginForm, QWidget* parent)
    : CompanionMainWindow(qel::db::OpenMode::ReadOnly, loginForm, Caption, QStringLiteral("QELLookup2009"), parent)
{
    setObjectName(QStringLiteral("LookupMainForm"));
    setProperty(TUseHTMLHelp::HelpContextProperty, 1);

    // Each list table follows the current member through the individual ID link, and its model
    // shows a single column, the field paired with the table name.
    for (int i = 0; i < 5; ++i) {
        lists_[i] = std::make_unique<Table>(*connection_, *schema::findTable(QString::fromLatin1(MemberListTables[i].first)));
        lists_[i]->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
        lists_[i]->setMasterLink(*tbInd_, IndivIdField);
        listModels_[i] = new qel::ui::DataTableModel(*lists_[i], {QString::fromLatin1(MemberListTables[i].second)}, this);
    }
    buildMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildFamilyPanel());
    layout->addWidget(createNamePages());
    auto* personArea = new QHBoxLayout;
    auto* personColumn = new QVBoxLayout;
    personColumn->addWidget(buildPersonPanel());
    personColumn->addWidget(buildListArea());
    personArea->addLayout(personColumn, 1);
    personArea->addWidget(buildPersonButtons());
    layout->addLayout(personArea, 1);
    setCentralWidget(new qel::ui::ScrollingPage(central, this));
    // Offices starts selected; the tables are still closed here, so SelectMemberList skips moving
    // to the first row.
    SelectMemberList(mlOffices);
    refreshLinks();
    qel::ui::resizeWithinScreen(*this, QSize(1100, 0));
}

TLookupMainForm::~TLookupMainForm()
{
    closeTablesQuietly();
}

void TLookupMainForm::SetLinks(Links links)
{
    links_ = std::move(links);
    refreshLinks();
}

void TLookupMainForm::refreshLinks()
{
    sbPrintEnv->setEnabled(bool(links_.PrintEnvelope));
}

void TLookupMainForm::FormActivate()
{
    activated_ = true;
    // Without a data path nothing is opened, and loggedIn_ stays as it was.
    if (!SetDataPath())
        return;
    tbFam_->setIndexName(FamilyNameOrder);
    Program().GlobalPreferences.LoadPreferences(Program().DataPath);
    Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir);
    applyHelpKind();
    setUserCaptions();
    OpenDataFiles();
    ReadAllPickLists();
    createFinders(FamilyFinderHelp, IndividualFinderHelp, "luFamLookupForm", "luIndLookupForm");
    // Runs only after OpenDataFiles, so the first family is read from open tables.
    GetFamilyMembers(1);
    armIdleTimer();
    if (openFinderAtStart_)
        FindFamilyButtonClick();
}

void TLookupMainForm::OpenDataFiles()
{
    // The detail tables first stay quiet until their master is open.
    for (Table* table : {tbFam_.get(), tbInd_.get(), lists_[0].get(), lists_[1].get(), lists_[2].get(),
                         lists_[3].get(), lists_[4].get()}) {
        // A table is retried only after the user answers Yes to the lock prompt; rights errors and
        // other errors leave it closed and go on to the next table.
        bool tryAgain = true;
        while (tryAgain && !table->isOpen()) {
            tryAgain = false;
            try {
                table->open();
            } catch (const qel::db::RightsError&) {
                // The group may not read this table: its list stays empty.
            } catch (const qel::db::LockError& e) {
                // Another workstation's restore holds the set for a while; it ends with the restore.
                if (qel::ui::prompts().confirm(Caption, e.userMessage() + SoleUseRetryQuestion,
                                               qel::ui::Buttons::YesNo, qel::ui::MessageKind::Warning, 0)
                    != qel::ui::Answer::Yes) {
                    // Answering No abandons the remaining tables; dataFilesOpen retries the whole
                    // set later.
                    loggedIn_ = false;
                    return;
                }
                tryAgain = true;
            } catch (const qel::db::Error& e) {
                qel::ui::showError(Caption, e);
            }
        }
    }
    // A folder this user may only read was read without its lock files: said once.
    if (const std::optional<QString> notice = qel::db::TableLock::readOnlyFolderNotice(connection_->dataFolder()))
        qel::ui::prompts().information(Caption, *notice);
    // Being logged in depends only on the connection and the family table; a closed list or
    // individuals table does not prevent it.
    loggedIn_ = connection_->isOpen() && tbFam_->isOpen();
    // Re-selecting the list now that its table may be open moves it to its first row.
    SelectMemberList(MemberList(memberList_));
}

bool TLookupMainForm::dataFilesOpen()
{
    // A start that met another workstation's sole use tries again once the user asks for a family.
    if (!loggedIn_ && connection_->isOpen() && !tbFam_->isOpen()) {
        OpenDataFiles();
        if (loggedIn_)
            GetFamilyMembers(1);
    }
    return loggedIn_;
}

void TLookupMainForm::closeTables()
{
    // The five list tables belong to this window, so it closes them before the base class closes
    // its own tables.
    for (auto& list : lists_)
        list->close();
    CompanionMainWindow::closeTables();
}

// ---- member tabs -----------------------------------------------------------------------------

void TLookupMainForm::familyMembersShown()
{
    refreshCommentsCaption();
    SetYearsAndAges();
    FamilyNameEdit->setFocus();
    FamilyNameEdit->deselect();
    FamilyNameEdit->end(false);
}

void TLookupMainForm::memberTabChanged()
{
    SetYearsAndAges();
    refreshCommentsCaption();
}

void TLookupMainForm::refreshCommentsCaption()
{
    const auto comments = tbInd_->fieldIndex(QStringLiteral("Comments"));
    // The asterisk appears only when a member is current, the table has a Comments field, the user
    // may read it, and it is not empty.
    const bool hasComments = currentIndivId() && comments && tbInd_->canRead(*comments)
                             && !tbInd_->value(*comments).toString().isEmpty();
    const QString caption = hasComments ? QStringLiteral("Comments*") : QStringLiteral("Comments");
    FlexButton->setText(caption);
    FlexComments->setText(caption);
}

void TLookupMainForm::SetYearsAndAges()
{
    const bool hasMember = currentIndivId().has_value();
    const auto dateOf = [](const Table& table, const char* field) {
        // Dates are stored as ISO text; text that does not parse gives an invalid QDate.
        return QDate::fromString(table.value(QString::fromLatin1(field)).toString(), Qt::ISODate);
    };
    // The two "Last Update" dates follow every change of family and member, and clear when logged out.
    const bool hasFamily = tbFam_->isOpen() && !tbFam_->isEmpty();
    famLastUpdate_->setText(hasFamily ? qel::text::shortDateText(dateOf(*tbFam_, "Last Update")) : QString());
    indLastUpdate_->setText(hasMember ? qel::text::shortDateText(dateOf(*tbInd_, "Last Update")) : QString());
    // Whole days since the date, in years of 365.25 days, cut towards zero.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (int i = 0; i < YearDateCount; ++i) {
        // With no current member every date is invalid, so each date text is filled from an
        // invalid date and each age label is left empty.
        const QDate date = hasMember ? dateOf(*tbInd_, YearDateFields[i]) : QDate();
        dateTexts_[i]->setText(qel::text::shortDateText(date));
        yearLabels_[i]->setText(date.isValid() ? QStringLiteral("(") + AgeInYears(date, today) + QStringLiteral(")")
                                               : QString());
    }
}

void TLookupMainForm::ClearYears()
{
    for (QLabel* label : yearLabels_)
        label->clear();
}

void TLookupMainForm::FindFamilyButtonClick()
{
    findFamily();
}

void TLookupMainForm::FindIndividualButtonClick()
{
    findIndividual();
}

// ---- viewers ---------------------------------------------------------------------------------

void TLookupMainForm::FamilyPictureButtonClick()
{
    if (!loggedIn_ || tbFam_->isEmpty())
        return;
    TShowPictureForm viewer(*connection_, this);
    viewer.SetViewOnly();
    // The family ID is read as a 64-bit value and narrowed to 32 bits for the viewer.
    viewer.Execute(qint32(tbFam_->value(FamilyIdField).toLongLong()));
}

void TLookupMainForm::sbIndivPictureClick()
{
    const std::optional<qint32> person = currentIndivId();
    if (!person)
        return;
    TShowIndividualPictureForm viewer(*connection_, this);
    viewer.SetViewOnly();
    viewer.Execute(*person);
}

void TLookupMainForm::FamComMenuDblClick()
{
    if (!loggedIn_ || tbFam_->isEmpty())
        return;
    TFamilyCommentsForm viewer(*connection_, this);
    viewer.SetViewOnly();
    viewer.setProperty(TUseHTMLHelp::HelpContextProperty, 3);
    viewer.ShowRow(qint32(tbFam_->value(FamilyIdField).toLongLong()));
}

void TLookupMainForm::FlexButtonClick(int item)
{
    const std::optional<qint32> person = currentIndivId();
    if (!person)
        return;
    switch (item) {
    case 0: {
        // The window refuses first; the connection's rights hide the field from these groups too.
        if (groupWithoutComments(Program().UserGroup)) {
            qel::ui::prompts().warning(Caption, QStringLiteral("You do not have rights to access comments!"));
            return;
        }
        TIndividualCommentsForm viewer(*connection_, this);
        viewer.SetViewOnly();
        viewer.setProperty(TUseHTMLHelp::HelpContextProperty, 10);
        viewer.ShowRow(*person);
        // Refreshed after the viewer closes, so the caption matches the comment as it stands now.
        refreshCommentsCaption();
        break;
    }
    case 1: {
        TluVisitationForm viewer(*connection_, *tbInd_, this);
        // The visits viewer opens only if its FormActivate returns true.
        if (viewer.FormActivate())
            qel::ui::showModal(viewer);
        break;
    }
    case 2: {
        TluAttendanceForm viewer(*connection_, *tbInd_, this);
        // Attendance setup runs inside guarded, and the viewer is shown only when guarded returns
        // true.
        if (guarded([&] { viewer.FormActivate(); }))
            qel::ui::showModal(viewer);
        break;
    }
    default:
        break;
    }
}

void TLookupMainForm::WorkInfoButtonClick()
{
    const std::optional<qint32> person = currentIndivId();
    if (!person)
        return;
    if (isMinor(tbInd_->value(QStringLiteral("Family Status")).toString())) {
        {
            TluChildRegistryForm viewer(*connection_, *tbInd_, this);
            viewer.setWindowTitle(QStringLiteral("Child Registry for ") + tbInd_->value(QStringLiteral("First Name")).toString()
                                  + QLatin1Char(' ') + tbInd_->value(QStringLiteral("Last Name")).toString());
            viewer.FormActivate();
            qel::ui::showModal(viewer);
        }
        // Re-reads the family, passing the member's ID, once the registry viewer is gone.
        GetFamilyMembers(1, person);
        return;
    }
    TluWorkInfoForm viewer(*tbInd_, this);
    qel::ui::showModal(viewer);
}

void TLookupMainForm::EMailEditDblClick()
{
    const std::optional<qint32> person = currentIndivId();
    if (!person)
        return;
    // The address is copied as it is, even when empty, and the notice is shown either way.
    QGuiApplication::clipboard()->setText(tbInd_->value(QStringLiteral("EMail Address")).toString());
    qel::ui::prompts().information(Caption, QStringLiteral("E-Mail sent to clipboard."));
}

void TLookupMainForm::sbPrintEnvClick()
{
    const std::optional<qint32> person = currentIndivId();
    // Nothing happens unless SetLinks supplied a PrintEnvelope handler; refreshLinks also disables
    // the button in that case.
    if (person && links_.PrintEnvelope)
        links_.PrintEnvelope(*connection_, *person, this);
}

void TLookupMainForm::SelectMemberList(MemberList list)
{
    memberList_ = list;
    // `list` indexes both listModels_ and lists_, in the order of MemberListTables.
    FieldsTable->setModel(listModels_[list]);
    FieldsTable->setColumnWidth(0, ItemColumnWidth);
    if (lists_[list]->isOpen())
        guarded([&] { lists_[list]->first(); });
    // All five buttons stay bold, and only the selected one is underlined, which marks the current
    // list.
    for (int i = 0; i < 5; ++i) {
        QFont font = ListButtons[i]->font();
        font.setBold(true);
        font.setUnderline(i == list);
        ListButtons[i]->setFont(font);
    }
}

bool TLookupMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == EMailEdit) {
            EMailEditDblClick();
            return true;
        }
        // Mouse events for a plain text edit arrive at its viewport, so the double click is
        // checked there.
        if (watched == FamilyCommentsMemo->viewport()) {
            FamComMenuDblClick();
            return true;
        }
    }
    // Only the two double clicks above are consumed; every other event goes on to QMainWindow.
    return QMainWindow::eventFilter(watched, event);
}

// ---- logging out and in ----------------------------------------------------------------------

void TLookupMainForm::logOut()
{
    CompanionMainWindow::logOut();
    // Age labels are cleared after the base class logout.
    ClearYears();
}

void TLookupMainForm::fLogOutClick()
{
    switchLogin(FindFamilyButton);
}

// ---- menus -----------------------------------------------------------------------------------

void TLookupMainForm::pUserAdminClick()
{
    // The user admin form is made on first use and reused, so its help settings are applied once.
    if (!userAdmin_) {
        userAdmin_ = new TUserAdminForm(Program().DictionaryPath, this);
        userAdmin_->SetCompanionGroups();
        userAdmin_->setProperty(TUseHTMLHelp::HelpContextProperty, 13);
        userAdmin_->UsersList->setProperty(TUseHTMLHelp::HelpContextProperty, 11);
        userAdmin_->CloseBtn->setProperty(TUseHTMLHelp::HelpContextProperty, 12);
    }
    qel::ui::showModal(*userAdmin_);
    // Hidden rather than destroyed, so the next click shows the same form.
    userAdmin_->hide();
}

void TLookupMainForm::pLogoutTimerClick()
{
    RunLogoutTimerDialog(*zTimer_, TLogoutTimerForm::LookupHelp, this);
}

void TLookupMainForm::hAboutClick()
{
    ShowCompanionAbout(this, QStringLiteral("About Lookup"),
                       {QStringLiteral("QEL Zideru 2009.1"), QStringLiteral("For use ONLY with QEL 2009 data files!"),
                        QStringLiteral("Build Date March 6, 2009")});
}

} // namespace qel::companions
