/*
 * Holds the main-window logic shared by the two companion programs: one connection, a family table
 * with a linked individuals table, the tab bar of family members, the two finders, login and
 * logout through login_, and the idle logout timer. Scrolling the family table rebuilds the member
 * tabs unless rebuilding_ is set. Every re-read and finder jump sets it, so the tabs are built
 * once, afterwards. Logging in opens the tables and shows the first family; logging out closes
 * them. A row deleted elsewhere leads to a queued re-read of the household.
 */
#include "companions/CompanionMainWindow.h"

#include "companions/CompanionCommands.h"
#include "companions/CompanionsState.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "core/ProgramState.h"
#include "core/backup/UnfinishedRestore.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TQELLoginForm.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/family/ChosenHousehold.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QtDebug>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

using namespace qel::core;
using namespace qel::members;
using qel::db::Table;
using schema::FamilyIdField;
using schema::FamilyNameOrder;
using schema::IndivIdField;

namespace qel::companions {

// The connection is created on the heap first, because the login, the tables, the binders and the
// finders all refer to it.
CompanionMainWindow::CompanionMainWindow(qel::db::OpenMode mode, TQELLoginForm* loginForm, const QString& caption,
                                         const QString& program, QWidget* parent)
    : QMainWindow(parent), connection_(std::make_unique<qel::db::Connection>()), login_(*connection_, mode, QStringLiteral("QEL Login")),
      loginForm_(loginForm), caption_(caption), program_(program)
{
    setWindowTitle(caption);
    login_.SetLoginPrompt(
        [this]() -> std::optional<LoginCredentials> {
            // Without a login form, or when the form is cancelled, the prompt gives no
            // credentials.
            if (!loginForm_ || qel::ui::showModal(*loginForm_) != QDialog::Accepted)
                return std::nullopt;
            return LoginCredentials{loginForm_->UserName(), loginForm_->Password()};
        },
        [this] {
            if (loginForm_)
                loginForm_->ShowInvalidLogin();
        });
    // Hides the window at once and quits from the event loop, so the handler now running finishes
    // before the application ends.
    endProgram_ = [this] {
        hide();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    // Kept as a function so the idle handler can ask whether the program is in front.
    isActiveApplication_ = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    zTimer_ = new IdleLogoutTimer(this);
    zTimer_->setObjectName(QStringLiteral("zTimer"));
    connect(zTimer_, &IdleLogoutTimer::applicationIdle, this, [this] { zTimerApplicationIdle(); });

    // Families are ordered by name; individuals follow the current family as detail rows, ordered
    // by family and rank.
    tbFam_ = std::make_unique<Table>(*connection_, *schema::findTable(QStringLiteral("FamilyRecords")));
    tbFam_->setIndexName(FamilyNameOrder);
    tbInd_ = std::make_unique<Table>(*connection_, *schema::findTable(QStringLiteral("Individuals")));
    tbInd_->setIndexName(QStringLiteral("Family ID Rank Order"));
    tbInd_->setMasterLink(*tbFam_, FamilyIdField);
    // Each scroll of the family table updates the family view and, unless the tabs are being
    // rebuilt, builds the new family's tabs from its first member.
    connect(tbFam_.get(), &qel::db::Dataset::afterScroll, this, [this] {
        familyScrolled();
        if (!rebuilding_)
            GetFamilyMembers(1);
    });
    familyBinder_ = new qel::ui::FieldBinder(*tbFam_, this);
    personBinder_ = new qel::ui::FieldBinder(*tbInd_, this);
    // The set's rules name a member or household deleted at another workstation where it is found.
    InstallStoreRules(*connection_);
    // The typing refused goes first: an edit left open would be saved, and refused, again by the re-read.
    for (Table* shown : {tbFam_.get(), tbInd_.get()})
        connect(
            shown, &Table::rowGone, this,
            [this, shown] {
                if (shown->isOpen() && shown->isEditing())
                    guarded([shown] { shown->cancel(); });
                showHouseholdAsStored();
            },
            Qt::QueuedConnection);
}

CompanionMainWindow::~CompanionMainWindow()
{
    // The finders' tables lie on the connection, which goes before the window's children would.
    delete famFinder_;
    delete indFinder_;
}

QAction* CompanionMainWindow::Action(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

bool CompanionMainWindow::guarded(const std::function<void()>& action)
{
    return qel::ui::runShowingErrors(caption_, action);
}

void CompanionMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (activated_)
        return;
    // The start-up runs once the window is up, from the event loop, as at its first activation.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the window may have been activated by another path before the
        // timer fired.
        if (!activated_)
            FormActivate();
    });
}

void CompanionMainWindow::closeEvent(QCloseEvent* event)
{
    // While logged in, closing waits on settlePending; a false answer keeps the window open.
    if (loggedIn_ && !settlePending()) {
        event->ignore();
        return;
    }
    // The idle timer is stopped first so it cannot fire against closed tables.
    zTimer_->setEnabled(false);
    closeTables();
    event->accept();
}

void CompanionMainWindow::endProgram()
{
    closeTables();
    login_.Disconnect();
    // endProgram_ is a member that can be replaced; the constructor sets it to hide the window and
    // quit.
    if (endProgram_)
        endProgram_();
}

void CompanionMainWindow::createFinders(FinderHelp family, FinderHelp individual, const char* familyName,
                                        const char* individualName)
{
    // Each finder is made once per window and reused. The finders are parented to the window but
    // deleted in the destructor.
    if (!famFinder_) {
        famFinder_ = new CompanionFamilyFinder(*connection_, family, this);
        famFinder_->setObjectName(QLatin1String(familyName));
    }
    if (!indFinder_) {
        indFinder_ = new CompanionIndividualFinder(*connection_, individual, this);
        indFinder_->setObjectName(QLatin1String(individualName));
    }
}

void CompanionMainWindow::closeTables()
{
    // Individuals, the detail of the family table, is closed before its master.
    tbInd_->close();
    tbFam_->close();
    if (famFinder_)
        famFinder_->table().close();
    if (indFinder_)
        indFinder_->table().close();
    // The closing step is also what marks the window logged out.
    loggedIn_ = false;
}

void CompanionMainWindow::closeTablesQuietly() noexcept
{
    // Nothing may leave a destructor, also when the server went away.
    try {
        closeTables();
    } catch (const std::exception& e) {
        qWarning() << "closing the tables failed:" << e.what();
    }
}

bool CompanionMainWindow::SetDataPath()
{
    const DataSetLogin::Result result = login_.LogIn();
    if (result == DataSetLogin::Result::EndProgram) {
        endProgram();
        return false;
    }
    // Busy and NoDataSet return false but leave the program running.
    if (result != DataSetLogin::Result::Connected)
        return false;
    // Only the main program finishes or undoes a restore cut short; until then the set stays shut.
    if (const std::optional<QString> restore =
            UnfinishedRestoreFile(Program().DictionaryPath, Program().CurrentServerConnection)) {
        login_.Disconnect();
        qel::ui::prompts().error(caption_, UnfinishedRestoreNotice(*restore));
        endProgram();
        return false;
    }
    const MenuRights& rights = login_.Rights();
    // The Log out and user-administration items follow the rights of the group just logged in.
    logoutItem_->setEnabled(rights.Logout);
    Action(QStringLiteral("pUserAdmin"))->setEnabled(rights.UserAdministration);
    login_.AskForOwnPassword(this);
    return true;
}

void CompanionMainWindow::ReadAllPickLists()
{
    // A table used only for this read; the lists are loaded through the store, and any error is
    // shown under the window's caption.
    Table pickLists(*connection_, *schema::findTable(QStringLiteral("PickLists")));
    guarded([&] {
        PickListsTableStore store(pickLists);
        LoadPickLists(store);
    });
}

std::optional<qint32> CompanionMainWindow::currentIndivId() const
{
    // A closed or empty individuals table means no current person, for example while logged out.
    if (!tbInd_->isOpen() || tbInd_->isEmpty())
        return std::nullopt;
    return qint32(tbInd_->value(IndivIdField).toLongLong());
}

// ---- member tabs -----------------------------------------------------------------------------

QTabBar* CompanionMainWindow::createNamePages()
{
    NamePages = new QTabBar(this);
    NamePages->setObjectName(QStringLiteral("NamePages"));
    NamePages->setExpanding(false);
    NamePages->setUsesScrollButtons(true);
    connect(NamePages, &QTabBar::currentChanged, this, &CompanionMainWindow::NamePagesChange);
    return NamePages;
}

void CompanionMainWindow::GetFamilyMembers(int position, std::optional<qint32> indivId)
{
    // While the tabs are rebuilt, tab changes and family scrolls do nothing; the rollback clears
    // the flag even if FillMemberTabs throws.
    const QScopedValueRollback<bool> guard(rebuilding_, true);
    memberTabs_ = FillMemberTabs(NamePages, *tbFam_, *tbInd_, position, indivId);
    // With no tab, for no family or after a database error, the person page is disabled.
    PersonPage->setEnabled(!memberTabs_.isEmpty());
    familyMembersShown();
}

void CompanionMainWindow::showHouseholdAsStored()
{
    if (!tbFam_->isOpen())
        return;
    const auto familyOf = [this] { return tbFam_->hasRecord() ? tbFam_->value(FamilyIdField) : QVariant(); };
    const QVariant family = familyOf();
    // Turns the 0-based tab index into a 1-based position: index 2 gives 3, and no tab (-1) gives
    // 1.
    int position = std::max(NamePages->currentIndex() + 1, 1);
    guarded([&] {
        // The re-read may scroll the family table, and the flag keeps that from rebuilding the
        // tabs before the position is chosen.
        const QScopedValueRollback<bool> quiet(rebuilding_, true);
        ReadHouseholdsAgain(*tbFam_, *tbInd_);
    });
    // Compared by family number, so a different household now on the row, or none, starts from its
    // first member.
    if (familyOf() != family)
        position = 1; // the household itself is gone: the one in its place, from its first member
    GetFamilyMembers(position);
}

void CompanionMainWindow::NamePagesChange(int tabIndex)
{
    // Ignores the tab changes made during a rebuild and any index outside the current tab list.
    if (rebuilding_ || tabIndex < 0 || tabIndex >= memberTabs_.size())
        return;
    guarded([&] { tbInd_->locateShown(IndivIdField, memberTabs_[tabIndex].indivId); });
    memberTabChanged();
}

// ---- finders ---------------------------------------------------------------------------------

void CompanionMainWindow::findFamily()
{
    if (!famFinder_ || !readyToFind())
        return;
    // The households are read again before the jump, so the chosen family is looked up in fresh
    // data.
    if (famFinder_->Execute() == QDialog::Accepted && tbFam_->isOpen()) {
        guarded([&] {
            const QScopedValueRollback<bool> quiet(rebuilding_, true);
            ReadHouseholdsAgain(*tbFam_, *tbInd_);
            ShowFinderFamily(*tbFam_, famFinder_->Tag, FamilyNameOrder);
        });
    }
    // Runs whether or not a family was chosen, so the tabs always match the family row after the
    // finder closes.
    GetFamilyMembers(1);
}

void CompanionMainWindow::findIndividual()
{
    if (!indFinder_ || !readyToFind())
        return;
    if (indFinder_->Execute() != QDialog::Accepted || !tbFam_->isOpen())
        return;
    bool found = false;
    {
        const QScopedValueRollback<bool> quiet(rebuilding_, true);
        // ShowFinderPersonFamily runs only when the re-read succeeded. Both run with rebuilding_
        // set, so the tabs are built once, below.
        found = guarded([&] { ReadHouseholdsAgain(*tbFam_, *tbInd_); }) && ShowFinderPersonFamily(*tbFam_, caption_);
    }
    // When the person's household is missing, the family and tabs on screen stay as they were.
    if (!found)
        return;
    // By the person's number: ranks have gaps once members were deleted or moved away.
    GetFamilyMembers(1, Program().LookupIndivID);
}

void CompanionMainWindow::sendNameToClipboard()
{
    // Nothing is sent when no person is current.
    if (const std::optional<qint32> person = currentIndivId())
        SendNameAddressToClipboard(*connection_, *tbInd_, *person, this, caption_);
}

void CompanionMainWindow::armIdleTimer()
{
    // The interval is read again each time the timer is armed, so a changed setting is picked up.
    ReadLogoutInterval();
    zTimer_->setInterval(Companions().LogoutInterval);
    zTimer_->setEnabled(true);
}

// ---- logging out and in ----------------------------------------------------------------------

void CompanionMainWindow::logOut()
{
    closeTables();
    login_.Disconnect();
    GetFamilyMembers(1);
}

bool CompanionMainWindow::logIn()
{
    // A refused or cancelled login leaves the tables closed and the menu text unchanged.
    if (!SetDataPath())
        return false;
    openTables();
    // Any error while moving to the first family is shown; the tabs are still rebuilt below.
    guarded([&] {
        tbFam_->setIndexName(FamilyNameOrder);
        tbFam_->first();
    });
    GetFamilyMembers(1);
    logoutItem_->setText(QStringLiteral("&Log out"));
    return true;
}

void CompanionMainWindow::switchLogin(QWidget* focusAfterLogin)
{
    if (loggedIn_) {
        // Pending work must be settled before logging out; when it cannot be, the user stays
        // logged in.
        if (!settlePending())
            return;
        logOut();
        logoutItem_->setText(QStringLiteral("&Log in"));
        return;
    }
    if (logIn())
        focusAfterLogin->setFocus();
}

void CompanionMainWindow::zTimerApplicationIdle()
{
    // A login already asking is left alone: a second one never starts while its window is open.
    if (login_.LoginInProgress())
        return;
    // Any other modal dialog is rejected, and the handler runs again from the event loop once it
    // has closed. The family finder and the login form are left open.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != famFinder_ && modal != loginForm_) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        QTimer::singleShot(0, this, &CompanionMainWindow::zTimerApplicationIdle);
        return;
    }
    settleForIdleLogout();
    // Read before logOut, which closes the finder's table.
    const bool finderShown = famFinder_ && famFinder_->isVisible();
    // When the program is in front, the user is logged out and asked at once to log in again, with
    // the finder's table reopened if the finder was showing. Otherwise the finder is dismissed and
    // the window waits, logged out, for Log in.
    if (isActiveApplication_()) {
        logOut();
        if (!logIn())
            return;
        if (finderShown)
            guarded([&] { famFinder_->table().open(); });
        return;
    }
    if (finderShown)
        famFinder_->reject();
    logOut();
    logoutItem_->setText(QStringLiteral("&Log in"));
    activateWindow();
}

void CompanionMainWindow::addHelpMenu(const HelpMenuTexts& texts)
{
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(AddCompanionMenuItem(help, "hContents", QStringLiteral("&Help contents"), texts.contentsShortcut),
            &QAction::triggered, this, &CompanionMainWindow::hContentsClick);
    QMenu* helpFile = help->addMenu(texts.helpFileMenu);
    QAction* xp = AddCompanionMenuItem(helpFile, "hXP", QStringLiteral("Help for XP/Vista"));
    QAction* classic = AddCompanionMenuItem(helpFile, "hClassic", texts.classicHelp);
    for (QAction* item : {xp, classic})
        item->setCheckable(true);
    // Kind 0 is the XP/Vista help and kind 1 is the classic help, as passed to
    // ChooseCompanionHelpKind.
    connect(xp, &QAction::triggered, this, [this] { hHelpTypeClick(0); });
    connect(classic, &QAction::triggered, this, [this] { hHelpTypeClick(1); });
    connect(AddCompanionMenuItem(help, "hAbout", texts.about), &QAction::triggered, this, [this] { hAboutClick(); });
}

void CompanionMainWindow::hContentsClick()
{
    ShowHelpContext(1);
}

void CompanionMainWindow::hHelpTypeClick(int helpKind)
{
    ChooseCompanionHelpKind(helpKind, caption_);
    // Applied right after the choice, so the check marks and the help file follow it at once.
    applyHelpKind();
}

void CompanionMainWindow::applyHelpKind()
{
    ApplyCompanionHelpKind(program_, Action(QStringLiteral("hXP")), Action(QStringLiteral("hClassic")));
}

} // namespace qel::companions
