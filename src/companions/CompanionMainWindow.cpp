#include "companions/CompanionMainWindow.h"

#include "companions/CompanionCommands.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/LogoutInterval.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TQELLoginForm.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTimer>

using namespace qel::core;

CompanionMainWindow::CompanionMainWindow(qel::db::OpenMode mode, TQELLoginForm* loginForm, const QString& caption,
                                         const QString& program, QWidget* parent)
    : QMainWindow(parent), connection_(std::make_unique<qel::db::Connection>()), login_(*connection_, mode),
      loginForm_(loginForm), caption_(caption), program_(program)
{
    setWindowTitle(caption);
    login_.SetLoginPrompt([this]() -> std::optional<LoginCredentials> {
        if (!loginForm_ || qel::ui::showModal(*loginForm_) != QDialog::Accepted)
            return std::nullopt;
        return LoginCredentials{loginForm_->UserName(), loginForm_->Password()};
    });
    endProgram_ = [this] {
        hide();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    isActiveApplication_ = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    zTimer_ = new IdleLogoutTimer(this);
    zTimer_->setObjectName(QStringLiteral("zTimer"));
    connect(zTimer_, &IdleLogoutTimer::applicationIdle, this, [this] { zTimerApplicationIdle(); });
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
        if (!activated_)
            FormActivate();
    });
}

void CompanionMainWindow::endProgram()
{
    closeTables();
    login_.Disconnect();
    if (endProgram_)
        endProgram_();
}

void CompanionMainWindow::createFinders(FinderHelp family, FinderHelp individual, const char* familyName,
                                        const char* individualName)
{
    if (!famFinder_) {
        famFinder_ = new CompanionFamilyFinder(*connection_, family, this);
        famFinder_->setObjectName(QLatin1String(familyName));
    }
    if (!indFinder_) {
        indFinder_ = new CompanionIndividualFinder(*connection_, individual, this);
        indFinder_->setObjectName(QLatin1String(individualName));
    }
}

void CompanionMainWindow::closeFinderTables()
{
    if (famFinder_)
        famFinder_->table().close();
    if (indFinder_)
        indFinder_->table().close();
}

void CompanionMainWindow::armIdleTimer()
{
    ReadLogoutInterval();
    zTimer_->setInterval(LogoutInterval);
    zTimer_->setEnabled(true);
}

void CompanionMainWindow::zTimerApplicationIdle()
{
    // A login already asking is left alone: a second one never starts while its window is open.
    if (login_.LoginInProgress())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != famFinder_ && modal != loginForm_) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        QTimer::singleShot(0, this, &CompanionMainWindow::zTimerApplicationIdle);
        return;
    }
    settleForIdleLogout();
    const bool finderShown = famFinder_ && famFinder_->isVisible();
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
    logoutItem()->setText(QStringLiteral("&Log in"));
    activateWindow();
}

void CompanionMainWindow::hContentsClick()
{
    ShowHelpContext(1);
}

void CompanionMainWindow::hHelpTypeClick(int helpKind)
{
    ChooseCompanionHelpKind(helpKind, caption_);
    applyHelpKind();
}

void CompanionMainWindow::applyHelpKind()
{
    ApplyCompanionHelpKind(program_, Action(QStringLiteral("hXP")), Action(QStringLiteral("hClassic")));
}
