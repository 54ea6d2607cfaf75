#pragma once

// The main program started as its entry starts it (MainProgram), on a made-up congregation of the
// sample data, on a local set or (given the engine) a set on the test server: the workstation's
// configuration names the set, the secretary logs in through the login window, and the menu's
// items open the windows, each shown and closed again as a user would. What the user does in each
// window the program shows modally is scripted in the order they come.

#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/ConfigurationRow.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetTransfer.h"
#include "core/data/TDM.h"
#include "core/mainwindow/MainMenuLayout.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalShow.h"
#include "sampledata/SampleCongregation.h"
#include "suite/MainProgram.h"
#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/OfficeOwnedSet.h"
#include "support/ScriptedPrompts.h"
#include "support/TabChain.h"
#include "support/TempFolder.h"
#include "support/WindowsOpened.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSqlDatabase>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

class ProgramScenario : public ::testing::Test {
protected:
    // Who a set on a server is reached as: the set's one login, or (once the secretary's login
    // changed it over) each user's login of their own, whose rights the server keeps.
    enum class ServerLogin { TheSets, UsersOwn };

    explicit ProgramScenario(qel::test::Backend engine = qel::test::Backend::SQLite,
                             ServerLogin serverLogin = ServerLogin::TheSets)
        : set(engine), serverLogin_(serverLogin)
    {
    }

    // The made-up congregation's size: every road finds households of several members.
    static constexpr int Families = 60;

    void SetUp() override
    {
        if (!qel::test::isConfigured(set.backend()))
            GTEST_SKIP() << qel::test::NoTestServer;
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        fillSampleSet();
        {
            qel::db::Connection db;
            set.open(db);
            qel::core::DataSetUsers users(db);
            users.setLoginRequired(true);
            users.addUser(QStringLiteral("mary"), QStringLiteral("choir"), QStringLiteral("Administrative"));
            users.addUser(QStringLiteral("rita"), QStringLiteral("psalm"), QStringLiteral("Read Only Full Access"));
            users.addUser(QStringLiteral("tom"), QStringLiteral("tithe"), QStringLiteral("Full Access"));
        }
        if (serverLogin_ == ServerLogin::UsersOwn && set.backend() == qel::test::Backend::PostgreSQL)
            officeOwned.own(set);
        // The program starts in its work folder, which holds the workstation's configuration: the
        // workstation joined the set.
        QDir::setCurrent(workFolder.path());
        qel::suite::PrepareMainProgram();
        qel::core::CreateConfigurationTable();
        qel::core::ConfigurationTable().Open();
        qel::core::ConfigurationRow row;
        row.FileRank = 1;
        row.FileDescription = QStringLiteral("Sample Church");
        row.ServerConnection = set.serverConnection();
        row.DataFilesPath = set.dataPath();
        qel::core::TakeServerOfSet(row);
        qel::core::ConfigurationTable().Append(row);
        qel::core::ConfigurationTable().Close();

        program = std::make_unique<qel::suite::MainProgram>();
        ASSERT_TRUE(qel::suite::OpenWorkstationConfiguration());
        logIn();
        set.open(stored);
    }

    void TearDown() override
    {
        if (!program)
            return;
        stored.close();
        // Gone without its closing checks: no backup is due in a test's folder.
        program.reset();
    }

    // What the user does in the next window shown modally (`objectName`); `act` returns its result.
    void then(const QString& objectName, std::function<int(QDialog&)> act) { user.push_back({objectName, std::move(act)}); }
    // The window of the menu item `item`, shown, worked in by `work` and closed as its close box does.
    void inWindow(const QString& item, const QString& objectName, const std::function<void(QDialog&)>& work)
    {
        user.push_front({objectName, [work](QDialog& window) {
                             window.show();
                             work(window);
                             window.reject();
                             return window.result();
                         }});
        QAction* action = program->MainForm().Menu().Action(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        if (!reachable(*action) && onlyWindowsTheGroupOpens) {
            user.clear();
            return; // the group does not reach this window
        }
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
        EXPECT_TRUE(user.empty()) << "a scripted window never came up: " << user.front().objectName.toStdString();
        user.clear();
    }

    // Each window of the menus the logged-in user reaches, opened from its item (named to `look`
    // with the window), shown to `look` and closed unanswered; so is every window it opens.
    void forEachMenuWindow(const std::function<void(const QString& item, QDialog& window)>& look)
    {
        // Items that open no window of their own, or end the session.
        static const QStringList noWindow = {
            QStringLiteral("fLogOut"),   QStringLiteral("fExit"),        QStringLiteral("pSpeedButtons"),
            QStringLiteral("hContents"), QStringLiteral("hContactInfo"), QStringLiteral("hXP"),
            QStringLiteral("hClassic"),
        };
        for (const qel::core::MainMenuEntry& entry : qel::core::MainMenuLayout()) {
            const QString item = QString::fromLatin1(entry.name);
            if (entry.submenu || entry.startupValue >= 0 || noWindow.contains(item))
                continue;
            QAction* action = program->MainForm().Menu().Action(item);
            ASSERT_NE(action, nullptr) << qPrintable(item);
            if (reachable(*action))
                qel::test::LookAtWindowOpened([action] { action->trigger(); },
                                              [&](QDialog& window) { look(item, window); });
        }
    }
    // Each clickable button of `window` clicked in turn (while the window stays), each named to
    // `after` once the click and whatever window it opened are done.
    static void clickEachButton(QDialog& window, const std::function<void(const QString& button)>& after,
                                const std::function<void(QDialog&)>& opened = {})
    {
        for (QAbstractButton* button : qel::test::ClickableButtons(window)) {
            if (!window.isVisible())
                return; // the last click closed it
            const QPointer<QAbstractButton> clicked = button;
            if (!clicked || !clicked->isVisible() || !clicked->isEnabled())
                continue;
            const QString name = qel::test::BoxName(clicked);
            qel::test::LookAtWindowOpened([&] { clicked->click(); }, [&](QDialog& inner) {
                if (opened)
                    opened(inner);
            });
            after(name);
        }
    }

    // An item the user reaches: it is on and so is each menu it is in.
    static bool reachable(const QAction& item)
    {
        if (!item.isEnabled())
            return false;
        for (const QObject* holder : item.associatedObjects())
            if (const auto* menu = qobject_cast<const QMenu*>(holder); menu && !reachable(*menu->menuAction()))
                return false;
        return true;
    }

    qel::core::TDM& dm() { return program->DataModule(); }

    qel::test::ScriptedPrompts prompts;
    qel::test::OfficeOwnedSet officeOwned; // goes after the set
    qel::test::DataSetFixture set;
    qel::db::Connection stored; // what is stored, read as another connection reads it
    std::unique_ptr<qel::suite::MainProgram> program;

    // Who logs in: the secretary, of the "Administrative" group, unless a test sets up to log in as
    // the reader of the "Read Only Full Access" group.
    struct Login {
        QString name = QStringLiteral("mary");
        QString password = QStringLiteral("choir");
    };
    static Login Reader() { return {QStringLiteral("rita"), QStringLiteral("psalm")}; }
    // The treasurer, of the "Full Access" group.
    static Login Treasurer() { return {QStringLiteral("tom"), QStringLiteral("tithe")}; }
    void logInAs(const Login& login) { user_ = login; }
    // Logs out and in again as `login`, as File > Logout does.
    void logInAgainAs(const Login& login)
    {
        user_ = login;
        QAction* logout = program->MainForm().Menu().Action(QStringLiteral("fLogOut"));
        ASSERT_NE(logout, nullptr);
        typeLogin();
        logout->trigger();
        ASSERT_TRUE(qel::core::Program().DM && qel::core::Program().DM->tbFamilyInfo->isOpen()) << "no login";
    }
    // Ends the program (gone without its closing checks) and starts it again as `login`, as a desk
    // does the next morning: the start-up runs whole.
    void startAgainAs(const Login& login)
    {
        user_ = login;
        program.reset();
        qel::core::ConfigurationTable().Close();
        program = std::make_unique<qel::suite::MainProgram>();
        ASSERT_TRUE(qel::suite::OpenWorkstationConfiguration());
        logIn();
    }
    // A menu item the logged-in group cannot use is passed over by inWindow, rather than failing.
    bool onlyWindowsTheGroupOpens = false;

private:
    struct Step {
        QString objectName;
        std::function<int(QDialog&)> act;
    };

    void fillSampleSet()
    {
        SampleCounts counts;
        QString error;
        // The sample is written into a local set; a set on the server takes its tables from there.
        qel::test::DataSetFixture local;
        ASSERT_TRUE(local.isValid()) << local.error().toStdString();
        const bool onServer = set.backend() == qel::test::Backend::PostgreSQL;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scenario.sample"));
            db.setDatabaseName(onServer ? local.dictionaryPath() : set.dictionaryPath());
            SampleOptions options;
            options.yearOfGifts = true;
            ASSERT_TRUE(db.open() && WriteSampleCongregation(db, Families, 2009, counts, error, options))
                << error.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("scenario.sample"));
        if (onServer) {
            qel::db::Connection from, to;
            local.open(from, qel::db::OpenMode::ReadOnly);
            set.open(to);
            qel::core::CopySetTables(from, to);
        }
    }

    // The main window shows; its start-up connects to the set and asks for the login, which the
    // user types.
    void logIn()
    {
        typeLogin();
        program->MainForm().show();
        ASSERT_TRUE(QTest::qWaitFor([] { return qel::core::Program().DM && qel::core::Program().DM->tbFamilyInfo->isOpen(); }, 10000))
            << "no login";
        QTest::qWait(20);
    }

    // The login window, when it comes up, gets the user's name and password typed.
    void typeLogin()
    {
        qel::test::whenModalShows([this](QWidget* login) {
            auto* name = login->findChild<QLineEdit*>(QStringLiteral("UserNameEdit"));
            auto* password = login->findChild<QLineEdit*>(QStringLiteral("PasswordEdit"));
            ASSERT_TRUE(name && password);
            QTest::keyClicks(name, user_.name);
            QTest::keyClicks(password, user_.password);
        });
    }

    qel::test::TempFolder workFolder;
    ServerLogin serverLogin_;
    Login user_;
    std::deque<Step> user;
    qel::ui::ModalShowOverride modal{[this](QDialog& window) {
        if (user.empty()) {
            ADD_FAILURE() << "an unscripted window came up: " << window.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        const Step step = user.front();
        user.pop_front();
        EXPECT_EQ(window.objectName(), step.objectName);
        return step.act(window);
    }};
};
