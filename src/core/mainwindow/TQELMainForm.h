#pragma once

#include "core/login/LoginPrompt.h"
#include "core/login/DataSetLogin.h"
#include "core/login/MenuRights.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
namespace qel::db {
class Connection;
}

namespace qel::core {

struct SettingsResult;
class TQELLoginForm;
class TQELMainMenu;

// The main window `QELMainForm`: owns the program's database connection `QELDatabase` (the data
// module DM works on it and must be made before the window is shown), connects to
// the chosen data-file set at its first activation, logs the user in, sets the menus the user's
// group may use, fills the status bar and opens the workstation's start-up function.
class TQELMainForm : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY(TQELMainForm)

public:
    static inline const QString Caption = QStringLiteral("QEL");
    using Credentials = LoginCredentials;
    using LoginPrompt = core::LoginPrompt;

    enum class ConnectResult {
        Connected,
        NoDataSet,  // DataPath is empty: nothing to connect to
        EndProgram, // login cancelled or failed three times, or the set cannot be opened
    };

    explicit TQELMainForm(TQELLoginForm* loginForm, QWidget* parent = nullptr);
    ~TQELMainForm() override;

    // Starts the session afresh (backup reminder, error flag, tallies, module code, session ID).
    void FormCreate();
    // The start-up at the first activation; ends the program when the set cannot be used.
    void FormActivate();

    // Connects to the current set, logs in when the set demands it (DataSetLogin.h), and sets rights
    // and menus.
    ConnectResult SetDataPath();
    void SeeIfLoginIsRequired() { login_.SeeIfLoginIsRequired(); }
    std::optional<Credentials> QELDatabaseLogin();

    void RefreshStatusBar();
    void GetNameCount();
    void ShowStartupSelection();
    // Opens start-up function `value` as its menu item does.
    void OpenStartupFunction(int value);

    qel::db::Connection& QELDatabase() const { return *database_; }
    // The user name the connection was opened with; empty without a login.
    QString UserName() const { return login_.UserName(); }
    TQELMainMenu& Menu() const { return *menu_; }
    const MenuRights& Rights() const { return rights_; }

    QLabel* FilePanel = nullptr;
    QLabel* CountPanel = nullptr;
    QLabel* DatePanel = nullptr;

    void SetLoginForm(TQELLoginForm* loginForm) { loginForm_ = loginForm; }
    // The password of the default user of a new data-file set, as the build chose it.
    void SetDefaultAdminPassword(const QString& password)
    {
        defaultAdminPassword_ = password;
        login_.SetDefaultAdminPassword(password);
    }

    // Tests answer the login without a dialog and observe the end of the program.
    void SetLoginPrompt(LoginPrompt prompt);
    void SetProgramEnder(std::function<void()> ender) { endProgram_ = std::move(ender); }

    // Brings the program to the front (a second copy of the program asked for it): the main window
    // once it is shown, else the window the start-up is showing; the main window is not shown here.
    void RaiseFromAnotherCopy();

    // Attaches the window of another part of the program to a menu item (and its speed button);
    // `open` creates, shows and frees it with the launch pattern. The main window adds what it does
    // around that item: the Quick List guard, the counts after the names window, and so on.
    void InstallWindow(const QString& item, std::function<void()> open);

    // Makes the two name lookups that live for the run (replacing earlier ones), owned by the main
    // window; run at the start-up and again when the configuration is rebuilt.
    void SetNameLookupsMaker(std::function<void(QWidget* owner)> make) { makeNameLookups_ = std::move(make); }

    // The Quick List windows that pick from the people of the set need at least one person; false
    // after telling the user.
    bool QuickListMayOpen();

    // The closing of the main window: adds the session's new people to the record tally, asks to
    // back up when a reminder is due, and runs the automatic backup when the last one is 14 or more
    // days old and no other workstation has the set open. Closing is never refused.
    void FormCloseQuery();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusBar();
    void wireMenu();
    // Standard indexes and the main tables of the data module; false (with the reason shown) when
    // they cannot be opened.
    bool openDataSet();
    void closeDataSet();
    void countSession();
    void showEventsWhenPresent();
    void createNameLookups();
    void applySpeedButtons();
    void applyHelpKind();
    void endProgram();
    void addSessionRecordsToTally();
    bool backupReminderDue();
    // The pick lists and both preference records again, after an import replaced them.
    void reloadSettingsAfterImport();
    void warnIfNotSaved(const SettingsResult& result);

    // False (after telling the user why) when the user's group may not run the set-wide command.
    bool mayRunSetWide(const QString& item);
    // Attaches a handler whose database errors are shown rather than lost in the event loop.
    void attach(const QString& item, std::function<void()> handler);

    void fOpenQELFileClick();
    void fBackupDataClick();
    void fCreateNewFileClick();
    void fViewConfigClick();
    void fIncludeOtherFileClick();
    void fConfigUpdateClick();
    // Connects to the set of DataPath afresh and opens its main tables; false when the program ends.
    bool connectToDataPath();
    void setStatusPanels(const QString& filePanel, const QString& countPanel);
    // The file panel names the set in use (SetNaming.h).
    void showSetInStatusBar();
    void fRestoreDataClick();
    void fLogOutClick();
    void pChangePasswordClick();
    void pUserAdminClick();
    void pGeneralPrefsClick();
    void pMenuItemsClick();
    void pSpeedButtonsClick();
    void pStartupItemClick(int value);
    void hHelpTypeClick(int helpKind);
    void hAboutClick();

    TQELLoginForm* loginForm_;
    TQELMainMenu* menu_ = nullptr;
    std::unique_ptr<qel::db::Connection> database_;
    DataSetLogin login_;
    QString defaultAdminPassword_;
    MenuRights rights_;
    std::function<void()> endProgram_;
    std::function<void(QWidget*)> makeNameLookups_;
    bool activated_ = false;
    bool closeChecked_ = false; // the closing checks run once
};

} // namespace qel::core
