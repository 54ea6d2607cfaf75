#include "TQELMainForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/mainwindow/StartupFunction.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>

namespace qel::core {

TQELMainForm::TQELMainForm(TQELLoginForm* loginForm, QWidget* parent)
    : QMainWindow(parent)
    , loginForm_(loginForm)
    , database_(std::make_unique<qel::db::Connection>())
    , login_(*database_, qel::db::OpenMode::ReadWrite, Caption)
{
    setObjectName(QStringLiteral("QELMainForm"));
    setWindowTitle(QStringLiteral("Quellary 2009.1"));

    menu_ = new TQELMainMenu(this);
    setCentralWidget(new QWidget(this));
    resize(1000, 680);

    buildStatusBar();
    wireMenu();

    SetLoginPrompt([this] { return QELDatabaseLogin(); });
    login_.SetBeforeOpening([this] {
        // Whoever is asked for a password sees which set it opens.
        showSetInStatusBar();
        // A restore a crash cut short is finished (or undone) before anyone opens the set.
        RecoverInterruptedBackupWork();
    });
    endProgram_ = [] { QCoreApplication::exit(0); };
    FormCreate();
}

TQELMainForm::~TQELMainForm()
{
    // The windows kept under this one (the name lookups) read through its connection: they go
    // before it does.
    qDeleteAll(findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

void TQELMainForm::FormCreate()
{
    ResetSessionState();
}

void TQELMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // The start-up runs once the window is up, from the event loop, as at its first activation.
    QTimer::singleShot(0, this, [this] {
        if (Program().ActiveModule != amClosingBackup)
            FormActivate();
    });
}

void TQELMainForm::FormActivate()
{
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry()); // also where no window manager maximises
    setWindowState(windowState() | Qt::WindowMaximized);
    if (SetDataPath() == ConnectResult::EndProgram) {
        endProgram();
        return;
    }
    if (!openDataSet()) {
        endProgram();
        return;
    }
    countSession();
    showEventsWhenPresent();
    RefreshStatusBar();
    createNameLookups();
    applySpeedButtons();
    activateWindow();
    setFocus();
    applyHelpKind();
    ShowStartupSelection();
    if (rights_.StartupFunction)
        OpenStartupFunction(Program().GlobalLocalPreferences.StartupFunction());
}

void TQELMainForm::endProgram()
{
    closeDataSet();
    if (endProgram_)
        endProgram_();
}

void TQELMainForm::showEventsWhenPresent()
{
    bool present = false;
    try {
        present = database_->isOpen() && database_->tableExists(QStringLiteral("EventCast"));
    } catch (const qel::db::Error&) {
        present = false;
    }
    menu_->Action(QStringLiteral("tEvents"))->setVisible(present);
}

void TQELMainForm::createNameLookups()
{
    if (!makeNameLookups_)
        return;
    try {
        makeNameLookups_(this);
    } catch (const qel::db::Error&) {
        // The program goes on without the lookup that could not be made.
    }
}

void TQELMainForm::ShowStartupSelection()
{
    menu_->ShowStartupSelection(Program().GlobalLocalPreferences.StartupFunction());
}

void TQELMainForm::OpenStartupFunction(int value)
{
    const QString item = StartupFunctionItem(value, Program().ContribRights);
    if (!item.isEmpty() && menu_->HasLauncher(item))
        menu_->Action(item)->trigger();
}

void TQELMainForm::RaiseFromAnotherCopy()
{
    // A window open over the main one (Backup, say) comes forward with it and stays in front: the
    // main window takes no click while it is open. Before the main window is up, only the window in
    // front (the first-start window, a question about the data folder) comes forward: showing the
    // main window then would run the start-up before a set is chosen.
    for (QWidget* window : {isVisible() ? static_cast<QWidget*>(this) : nullptr, QApplication::activeModalWidget()}) {
        if (!window)
            continue;
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
}

} // namespace qel::core
