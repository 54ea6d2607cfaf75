#pragma once

// What the main windows of the two companion programs share: the program's one connection with its
// login step, the family and individual tables with the member tabs over them, the two finders
// made once and what they show, the idle logout timer, the start-up at the first showing, logging
// out and in, and the end of the program. Each program's window adds its own tables and controls.

#include "companions/CompanionFinders.h"
#include "core/login/DataSetLogin.h"
#include "members/family/MemberTabs.h"
#include "platform/db/Connection.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QTabBar;
class QTabWidget;
namespace qel::widgets {
class RecordNavigator;
}
namespace qel::core {
class TQELLoginForm;
}
namespace qel::db {
class Table;
}
namespace qel::ui {
class FieldBinder;
}

namespace qel::companions {

class IdleLogoutTimer;

class CompanionMainWindow : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY(CompanionMainWindow)

public:
    ~CompanionMainWindow() override;

    // The start-up at the first activation (also run by tests).
    virtual void FormActivate() = 0;

    bool IsLoggedIn() const { return loggedIn_; }
    IdleLogoutTimer& zTimer() const { return *zTimer_; }
    CompanionFamilyFinder* FamilyFinder() const { return famFinder_; }
    CompanionIndividualFinder* IndividualFinder() const { return indFinder_; }
    QAction* Action(const QString& name) const;
    qel::db::Table& tbFam() const { return *tbFam_; }
    qel::db::Table& tbInd() const { return *tbInd_; }
    const QList<members::MemberTab>& MemberTabs() const { return memberTabs_; }

    // Connects and logs in and enables the menu items the user's group may use; false when the
    // program ends or the login did not happen.
    virtual bool SetDataPath();
    // Reads the set's pick lists; a failure is shown and leaves the lists as they were.
    void ReadAllPickLists();

    // Rebuilds the member tabs of the family on screen and shows the member at tab `position`
    // (1-based), or the member with `indivId` when given and present.
    void GetFamilyMembers(int position, std::optional<qint32> indivId = std::nullopt);
    // Moves the individuals table to the member of the tab chosen.
    void NamePagesChange(int tabIndex);

    // The idle event of the timer, alike in both programs. Windows other than the family finder
    // hold tables of the connection: they close first, and the logout follows once their own
    // closing has run. While the program is the active application it logs out and in again at
    // once and the family finder stays usable; otherwise it stays logged out until "&Log in".
    void zTimerApplicationIdle();

    // Tests answer the login without a dialog, observe the end of the program and tell whether
    // the program is the active application.
    void SetLoginPrompt(qel::core::LoginPrompt prompt) { login_.SetLoginPrompt(std::move(prompt)); }
    // The password of the default user of a new data-file set, as the build chose it.
    void SetDefaultAdminPassword(const QString& password) { login_.SetDefaultAdminPassword(password); }
    void SetProgramEnder(std::function<void()> ender) { endProgram_ = std::move(ender); }
    void SetActiveApplicationTest(std::function<bool()> test) { isActiveApplication_ = std::move(test); }

    // The Help menu's "About".
    virtual void hAboutClick() = 0;

    // The controls both windows carry under the same component names; each window lays them out.
    QLineEdit* FamilyNameEdit = nullptr;
    QTabWidget* AddressPages = nullptr;
    widgets::RecordNavigator* FamilyNavBar = nullptr;
    QTabBar* NamePages = nullptr;
    QWidget* PersonPage = nullptr;
    QLineEdit* EMailEdit = nullptr;

protected:
    // `program` names the program's own help-kind setting.
    CompanionMainWindow(qel::db::OpenMode mode, qel::core::TQELLoginForm* loginForm, const QString& caption, const QString& program,
                        QWidget* parent);

    void showEvent(QShowEvent* event) override;
    // Closing saves or, as the user says, drops a pending change, and asks nothing else.
    void closeEvent(QCloseEvent* event) override;

    // Runs an action; a database failure is shown under the window's caption.
    bool guarded(const std::function<void()>& action);
    // Closes the tables and the connection and ends the program.
    void endProgram();
    // Closes every table on the connection (the finders' too); a window with tables of its own
    // closes them and then calls this.
    virtual void closeTables();
    // For the destructors: closes the tables, and a failure (the server went away) is only logged.
    void closeTablesQuietly() noexcept;
    // Makes the two finders, each once.
    void createFinders(FinderHelp family, FinderHelp individual, const char* familyName, const char* individualName);
    // The member tabs `NamePages`, made and wired to NamePagesChange.
    QTabBar* createNamePages();
    // Reads the workstation's logout interval and arms the idle timer.
    void armIdleTimer();
    // Leaves the data: the tables and the connection close, the member tabs empty.
    virtual void logOut();
    // Connects, opens the tables and shows the first family; false when the login did not happen.
    virtual bool logIn();
    // Opens the window's tables after a login.
    virtual void openTables() = 0;
    // The File menu's "&Log out" / "&Log in": leaves the data (once a pending change is settled),
    // or logs in again and puts the focus on `focusAfterLogin`.
    void switchLogin(QWidget* focusAfterLogin);
    // Settles a pending change before the data is left; false keeps the change and the data.
    virtual bool settlePending() { return true; }
    // Run before an idle logout leaves the data, when nobody may be there to answer.
    virtual void settleForIdleLogout() {}

    // "Find Family" and "Find Individual": the finder's choice becomes the family on screen, its
    // first member shown, or the person chosen. Nothing opens unless readyToFind().
    void findFamily();
    void findIndividual();
    virtual bool readyToFind() = 0;
    // "Send name/address to clipboard" for the member on screen.
    void sendNameToClipboard();
    // The current member's "Indiv ID Num"; nothing without a member.
    std::optional<qint32> currentIndivId() const;
    // A member or household shown here was found deleted at another workstation (said where it
    // was found): the tabs show the household as stored, at the same tab position.
    void showHouseholdAsStored();

    // What a window adds when the family table moved (before its member tabs are rebuilt), once
    // the member tabs were rebuilt, and once another member tab was chosen.
    virtual void familyScrolled() {}
    virtual void familyMembersShown() = 0;
    virtual void memberTabChanged() {}
    // The Help menu: contents, the help file kind and About; the captions are each program's own.
    struct HelpMenuTexts {
        QKeySequence contentsShortcut;
        QString helpFileMenu;
        QString classicHelp;
        QString about;
    };
    void addHelpMenu(const HelpMenuTexts& texts);
    void hContentsClick();
    void hHelpTypeClick(int helpKind);
    void applyHelpKind();

    std::unique_ptr<qel::db::Connection> connection_;
    qel::core::DataSetLogin login_;
    std::unique_ptr<qel::db::Table> tbFam_;
    std::unique_ptr<qel::db::Table> tbInd_;
    qel::ui::FieldBinder* familyBinder_ = nullptr;
    qel::ui::FieldBinder* personBinder_ = nullptr;
    QList<members::MemberTab> memberTabs_;
    qel::core::TQELLoginForm* loginForm_;
    QString caption_;
    QString program_;
    IdleLogoutTimer* zTimer_ = nullptr;
    // The File menu item that reads "&Log out" or "&Log in" (set by the window's menu).
    QAction* logoutItem_ = nullptr;
    QPointer<CompanionFamilyFinder> famFinder_;
    QPointer<CompanionIndividualFinder> indFinder_;
    std::function<void()> endProgram_;
    std::function<bool()> isActiveApplication_;
    bool activated_ = false;
    bool loggedIn_ = false;
    // Set while the member tabs are rebuilt and while a finder moves the family table.
    bool rebuilding_ = false;
};

} // namespace qel::companions
