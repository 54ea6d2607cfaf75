#pragma once

// What the main windows of the two companion programs share: the program's one connection with its
// login step, the two finders made once, the idle logout timer, the start-up at the first showing
// and the end of the program. Each program's window adds its tables and controls.

#include "companions/CompanionFinders.h"
#include "companions/CompanionLogin.h"
#include "platform/db/Connection.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class IdleLogoutTimer;
class QAction;
namespace qel::core {
class TQELLoginForm;
}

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

    // The idle event of the timer, alike in both programs. Windows other than the family finder
    // hold tables of the connection: they close first, and the logout follows once their own
    // closing has run. While the program is the active application it logs out and in again at
    // once and the family finder stays usable; otherwise it stays logged out until "&Log in".
    void zTimerApplicationIdle();

    // Tests answer the login without a dialog, observe the end of the program and tell whether
    // the program is the active application.
    void SetLoginPrompt(qel::core::LoginPrompt prompt) { login_.SetLoginPrompt(std::move(prompt)); }
    void SetProgramEnder(std::function<void()> ender) { endProgram_ = std::move(ender); }
    void SetActiveApplicationTest(std::function<bool()> test) { isActiveApplication_ = std::move(test); }

protected:
    // `program` names the program's own help-kind setting.
    CompanionMainWindow(qel::db::OpenMode mode, qel::core::TQELLoginForm* loginForm, const QString& caption, const QString& program,
                        QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Runs an action; a database failure is shown under the window's caption.
    bool guarded(const std::function<void()>& action);
    // Closes the tables and the connection and ends the program.
    void endProgram();
    // Closes every table on the connection (the finders' too).
    virtual void closeTables() = 0;
    // Makes the two finders, each once.
    void createFinders(FinderHelp family, FinderHelp individual, const char* familyName, const char* individualName);
    void closeFinderTables();
    // Reads the workstation's logout interval and arms the idle timer.
    void armIdleTimer();
    // Leaves the data: the tables and the connection close, the member tabs empty.
    virtual void logOut() = 0;
    // Connects, logs in and shows the first family; false when the login did not happen.
    virtual bool logIn() = 0;
    // Run before an idle logout leaves the data, when nobody may be there to answer.
    virtual void settleForIdleLogout() {}
    // The File menu item that reads "&Log out" or "&Log in".
    virtual QAction* logoutItem() const = 0;
    // The Help menu: contents, and the help kind chosen and shown ticked.
    void hContentsClick();
    void hHelpTypeClick(int helpKind);
    void applyHelpKind();

    std::unique_ptr<qel::db::Connection> connection_;
    CompanionLogin login_;
    qel::core::TQELLoginForm* loginForm_;
    QString caption_;
    QString program_;
    IdleLogoutTimer* zTimer_ = nullptr;
    QPointer<CompanionFamilyFinder> famFinder_;
    QPointer<CompanionIndividualFinder> indFinder_;
    std::function<void()> endProgram_;
    std::function<bool()> isActiveApplication_;
    bool activated_ = false;
    bool loggedIn_ = false;
};
