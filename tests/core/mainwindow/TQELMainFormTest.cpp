/*
 * Drives the main window TQELMainForm end to end over a data set on each backend. It covers logins
 * and their limits, and starts refused for a mixed data folder, an unreadable folder, sole use, a
 * held table or an unfinished restore. It also covers the status-bar counts, menu items opening
 * windows through LaunchModal, quick-list guards and the closing backup reminder. The fixture
 * seeds a small congregation with two users, writes a configuration naming the set, opens it, and
 * builds a form and data module. The form's login prompt pops answers from the logins_ queue and
 * its program ender only counts, so tests queue logins, start, then read prompts, counters and
 * rows back.
 */
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/backup/SetSoleUse.h"
#include "core/backup/TBackupInfoForm.h"
#include "core/backup/UnfinishedRestore.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/config/TOpenQELFileForm.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/data/TDM.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TAboutBox.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "core/setmaint/TViewConfigForm.h"
#include "platform/ui/ModalShow.h"
#include "core/shutdown/BackupReminder.h"
#include "core/shutdown/QuickListGuard.h"
#include "core/users/DataSetUsers.h"

#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/OtherUser.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "core/login/TPasswordUpdateForm.h"
#include "core/users/SharedSettingsRights.h"
#include "support/ModalWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <deque>

#include <sys/stat.h>
#include <unistd.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using Credentials = TQELMainForm::Credentials;
using ConnectResult = TQELMainForm::ConnectResult;

namespace {

// The main window over a set of each engine, named by the configuration as the program finds it.
class TQELMainFormTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set_.isValid()) << set_.error().toStdString();
        ASSERT_TRUE(set_.seedSmallCongregation()) << set_.error().toStdString();
        {
            qel::db::Connection db;
            set_.open(db);
            DataSetUsers users(db);
            // Login is required from the start, so every session below begins with one; mary is
            // Administrative and usher Attendance Only, which the login tests tell apart by
            // rights.
            users.setLoginRequired(true);
            users.addUser(QStringLiteral("mary"), QStringLiteral("choir"), QStringLiteral("Administrative"));
            users.addUser(QStringLiteral("usher"), QStringLiteral("door"), QStringLiteral("Attendance Only"));
        }
        Program().SystemDir = system_.path();
        // The configuration is written into the test's own system folder and closed before
        // OpenConfiguration reads it, as the program finds it at a start.
        CreateConfigurationTable();
        ConfigurationTable().Open();
        appendSet(1, QStringLiteral("Sample Church"), set_.dataPath(), set_.serverConnection());
        ConfigurationTable().Close();

        // quiet answers whatever OpenConfiguration shows, so no message is left unanswered during
        // set-up.
        ScriptedPrompts quiet;
        OpenConfiguration();
        ASSERT_TRUE(Program().ConfigOK);
        // Cleared so a group left in the program state by an earlier test cannot pass for this
        // test's login.
        Program().UserGroup.clear();

        restart();
    }

    void TearDown() override
    {
        // The data module goes before the form because it was built on the form's connection; the
        // configuration table is closed last.
        dataModule_.reset();
        form_.reset();
        ConfigurationTable().Close();
    }

    // Adds a row for the set in `dataPath` to the open configuration table.
    static void appendSet(int rank, const QString& description, const QString& dataPath,
                          const QString& serverConnection = QStringLiteral("Local"))
    {
        ConfigurationRow row;
        row.FileRank = rank;
        row.FileDescription = description;
        row.ServerConnection = serverConnection;
        row.DataFilesPath = dataPath;
        row.UseWebVideo = true;
        ConfigurationTable().Append(row);
    }

    // A second set beside the fixture's, which needs no login.
    static void makeSetWithoutLogin(const qel::test::DataSetFixture& other)
    {
        ASSERT_TRUE(other.isValid()) << other.error().toStdString();
        qel::db::Connection db;
        other.open(db);
        DataSetUsers(db).setLoginRequired(false);
    }

    void setLoginRequired(bool required)
    {
        // Uses a connection of its own, so the form's next SetDataPath reads the new setting from
        // the stored set.
        qel::db::Connection db;
        set_.open(db);
        DataSetUsers(db).setLoginRequired(required);
    }

    // A new main window and data module, as at a start of the program.
    void restart()
    {
        // Both are dropped before new ones are made, keeping one main window at a time; the module
        // is reset first since it depends on the form's connection.
        dataModule_.reset();
        form_.reset();
        form_ = std::make_unique<TQELMainForm>(&login_);
        dataModule_ = std::make_unique<TDM>(form_->QELDatabase());
        // Each call counts itself in asked_ and pops the next queued answer; an empty queue
        // answers nullopt, which the form treats as Cancel, so a test that queues too few logins
        // sees the program end.
        form_->SetLoginPrompt([this]() -> std::optional<Credentials> {
            ++asked_;
            if (logins_.empty())
                return std::nullopt;
            auto next = logins_.front();
            logins_.pop_front();
            return next;
        });
        // The ender only counts, so a test can check that a start ended the program and still
        // carry on.
        form_->SetProgramEnder([this] { ++ended_; });
    }

    // Starts a session as "mary" with no start-up function.
    void startSession()
    {
        // Set before the start so no start-up window opens, and set again after so later steps see
        // 0 even if the session's start changed it.
        Program().GlobalLocalPreferences.setStartupFunction(0);
        logins_ = {Credentials{QStringLiteral("mary"), QStringLiteral("choir")}};
        form_->FormActivate();
        ASSERT_EQ(ended_, 0);
        Program().GlobalLocalPreferences.setStartupFunction(0);
    }

    // Starts a session as "mary" with no start-up function, noting and closing every window that
    // comes up modally (the start must not wait on one); the windows' names.
    QStringList windowsOfAStartAsMary()
    {
        QStringList windows;
        // Modal windows run their own event loops, where this 20 ms timer still fires: each turn
        // closes the active modal window after noting its object name, so FormActivate returns
        // instead of waiting.
        QTimer modalGuard;
        QObject::connect(&modalGuard, &QTimer::timeout, [&windows] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                windows << modal->objectName();
                modal->close();
            }
        });
        modalGuard.start(20);
        logins_ = {Credentials{QStringLiteral("mary"), QStringLiteral("choir")}};
        Program().GlobalLocalPreferences.setStartupFunction(0);
        form_->FormActivate();
        return windows;
    }

    // "admin" logs in with the set's default password, as on a new set; returns that password.
    QString giveAdminTheDefaultPassword()
    {
        const QString defaultPassword = QStringLiteral("lumenrod");
        {
            qel::db::Connection db;
            set_.open(db);
            DataSetUsers users(db);
            // On a set without admin the user is added with the default password; otherwise
            // admin's password is changed to it, and the form is told the same text.
            if (!users.groupOfUser(QStringLiteral("admin")))
                users.addUser(QStringLiteral("admin"), defaultPassword, QStringLiteral("Administrative"));
            else
                users.changePassword(QStringLiteral("admin"), defaultPassword);
        }
        form_->SetDefaultAdminPassword(defaultPassword);
        Program().GlobalLocalPreferences.setStartupFunction(0);
        return defaultPassword;
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        // Every one of these helpers opens its own connection, so it reads or writes the stored
        // set rather than the form's open tables.
        qel::db::Connection db;
        set_.open(db);
        db.exec(sql, values);
    }

    QVariant backupInfo(const QString& field)
    {
        qel::db::Connection db;
        set_.open(db);
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"BackupInfo\"").arg(field));
    }

    int sessionTally()
    {
        qel::db::Connection db;
        set_.open(db);
        // The column name keeps the set's spelling "Talley"; a successful start adds one to it.
        return db.scalar(QStringLiteral("SELECT \"Current Session Talley\" FROM \"BackupInfo\"")).toInt();
    }

    // The backend comes from the test parameter, so each test runs once per engine.
    qel::test::DataSetFixture set_{GetParam()};
    // Takes the messages no test asks about, such as the warning of the test server's superuser login
    // at each login there; a test's own ScriptedPrompts goes over it.
    ScriptedPrompts unasked_;
    qel::test::TempFolder system_;
    TQELLoginForm login_;
    std::unique_ptr<TQELMainForm> form_;
    std::unique_ptr<TDM> dataModule_;
    // One answer per login asked, in order; nullopt stands for Cancel.
    std::deque<std::optional<Credentials>> logins_;
    int asked_ = 0;
    int ended_ = 0;
};

// The exact words of the three-failures warning, with \r between lines as the message text holds
// them.
const QString AbortText = QStringLiteral("You have not entered a valid User Name or Password.\rThe QEL program will be aborted.");

TEST_P(TQELMainFormTest, LoginAttempts)
{
    const Credentials wrong{QStringLiteral("mary"), QStringLiteral("organ")};
    // Differs from the stored name "mary" only in case: the login still succeeds, and UserName
    // keeps the case as typed.
    const Credentials right{QStringLiteral("Mary"), QStringLiteral("choir")};
    struct Case {
        const char* name;
        std::deque<std::optional<Credentials>> logins;
        ConnectResult result;
        int asked;
        bool aborted; // the three-failures warning was shown
    };
    // In "three failures" a fourth, right login is queued but never asked, so asked stays at 3; in
    // "cancel" the wrong try is followed by a cancel after two asks, with no warning at all.
    const std::vector<Case> cases = {
        {"right at once", {right}, ConnectResult::Connected, 1, false},
        {"right at the third try", {wrong, wrong, right}, ConnectResult::Connected, 3, false},
        {"three failures end the program", {wrong, wrong, wrong, right}, ConnectResult::EndProgram, 3, true},
        {"cancel ends the program without a message", {wrong, std::nullopt}, ConnectResult::EndProgram, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        logins_ = c.logins;
        asked_ = 0;
        // Puts the login form back in its login-required state before each case, so the label
        // checks see only this case's attempts.
        login_.ShowLoginRequired();

        EXPECT_EQ(form_->SetDataPath(), c.result);
        EXPECT_EQ(asked_, c.asked);
        EXPECT_TRUE(Program().LoginRequired);
        // LoggedIn is set only by a connected case; LoginRequired stays true either way.
        EXPECT_EQ(Program().LoggedIn, c.result == ConnectResult::Connected);
        if (c.aborted) {
            ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
            EXPECT_EQ(prompts.lastText(), AbortText);
        } else {
            EXPECT_TRUE(prompts.shown().empty());
        }
        // The test server's login is a superuser, which a login to a set there warns of.
        const bool warned = c.result == ConnectResult::Connected && GetParam() == qel::test::Backend::PostgreSQL;
        EXPECT_EQ(prompts.superuserWarnings().size(), warned ? 1u : 0u);
        if (c.result == ConnectResult::Connected) {
            EXPECT_EQ(Program().UserGroup, QStringLiteral("Administrative"));
            EXPECT_TRUE(Program().AdminUser);
            EXPECT_EQ(form_->UserName(), QStringLiteral("Mary"));
            EXPECT_EQ(login_.Label1->text(), QStringLiteral("QEL for Windows requires proper login for access."));
            EXPECT_EQ(login_.Label2->text(), QStringLiteral("Enter a valid User Name and Password now:"));
        } else if (c.asked > 1) {
            EXPECT_EQ(login_.Label1->text(), QStringLiteral("Invalid user name or password!"));
        }
    }
}

// The set's folder holds a local set's file and a server file: the program says so, opens neither
// and ends.
TEST_P(TQELMainFormTest, AFolderHoldingBothKindsOfSetOpensNeither)
{
    // The stray file is the other kind's: a server file beside a local set, a local set's file
    // beside a server set; its lines name some other server.
    const QString stray = set_.dataPath()
                        + (GetParam() == qel::test::Backend::SQLite ? QStringLiteral("QEL Server.txt") : QStringLiteral("QEL2009.ADD"));
    QFile file(stray);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("host=elsewhere\nport=5432\ndatabase=other\nuser=secretary\n");
    file.close();
    ScriptedPrompts prompts;
    logins_ = {Credentials{QStringLiteral("mary"), QStringLiteral("choir")}};
    EXPECT_EQ(form_->SetDataPath(), ConnectResult::EndProgram);
    // The mix is found before any login is asked, and the set stays closed.
    EXPECT_EQ(asked_, 0);
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("holds both \"QEL2009.ADD\""))) << qPrintable(prompts.lastText());
    EXPECT_FALSE(form_->QELDatabase().isOpen());
}

// A user the data folder keeps out is told that, and why, not that the set's file is missing.
TEST_P(TQELMainFormTest, AUserKeptOutOfTheDataFolderIsToldWhyNotThatTheFileIsMissing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    const QString folder = QFileInfo(Program().DictionaryPath.str()).absolutePath();
    // 0700 leaves only the folder's owner able to enter; the set's folder is the dictionary's
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0) << "only its owner may enter it";
    ScriptedPrompts prompts;
    // The lambda gives back the message shown when the start ends, or "connected", so a failure
    // shows which way it went.
    const std::string said = qel::test::runAsUser(qel::test::Nobody, [&] {
        return form_->SetDataPath() == ConnectResult::EndProgram ? prompts.lastText().toStdString() : "connected";
    });
    EXPECT_EQ(said, "The QEL data folder\r\r" + folder.toStdString()
                        + "\r\rcannot be read: Permission denied.\r\rThe QEL program will be ended.");
}

TEST_P(TQELMainFormTest, SetWithoutLoginOpensWithEveryMenuAfterASingleModuleLogin)
{
    ScriptedPrompts prompts;
    logins_ = {Credentials{QStringLiteral("usher"), QStringLiteral("door")}};
    // On a local set usher logs in with the Attendance Only group, so names and contributions are
    // refused.
    if (GetParam() == qel::test::Backend::SQLite) {
        ASSERT_EQ(form_->SetDataPath(), ConnectResult::Connected);
        EXPECT_EQ(Program().UserGroup, QStringLiteral("Attendance Only"));
        EXPECT_FALSE(Program().AdminUser);
        EXPECT_FALSE(Program().ContribRights);
        EXPECT_FALSE(form_->Menu().IsAllowed(QStringLiteral("mNames")));
    } else {
        // The server cannot keep a module group's rights before the set changed over to logins
        // of each user's own: only administrators log in until then.
        EXPECT_EQ(form_->SetDataPath(), ConnectResult::EndProgram);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("so only administrators may log in")))
            << qPrintable(prompts.lastText());
    }

    // With login turned off, the same form connects again without asking: asked_ stays at the one
    // answer from the first try.
    setLoginRequired(false);
    ASSERT_EQ(form_->SetDataPath(), ConnectResult::Connected);
    EXPECT_EQ(asked_, 1); // no login dialog the second time
    EXPECT_FALSE(Program().LoginRequired);
    EXPECT_FALSE(Program().LoggedIn);
    EXPECT_TRUE(Program().AdminUser);
    EXPECT_TRUE(Program().ContribRights);
    // No login means no group, yet full rights and every menu, including user administration.
    EXPECT_TRUE(Program().UserGroup.isEmpty());
    EXPECT_TRUE(form_->Rights().StartupFunction);
    for (const char* item : {"mNames", "mFind", "mContributions", "mTools", "pUserAdmin"})
        EXPECT_TRUE(form_->Menu().IsAllowed(QString::fromLatin1(item))) << item;
    // Log Out is refused, since there is no login to leave.
    EXPECT_FALSE(form_->Menu().IsAllowed(QStringLiteral("fLogOut")));
}

TEST_P(TQELMainFormTest, TheFirstClickOnTheSpeedButtonItemHidesThem)
{
    ScriptedPrompts prompts;
    // 1 shows the speed buttons, which the first check needs.
    Program().GlobalLocalPreferences.setSpeedButtons(1); // as a new workstation holds it
    startSession();
    // Shown, because a child panel counts as visible only while its window is.
    form_->show();
    QAction* item = form_->Menu().Action(QStringLiteral("pSpeedButtons"));
    QWidget* panel = form_->Menu().SpeedPanel();
    ASSERT_TRUE(panel->isVisible());
    item->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Show speed buttons"));
    item->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Hide speed buttons"));
    form_->hide();
}

TEST_P(TQELMainFormTest, AnIncludedSetBringsItsOwnPreferences)
{
    ScriptedPrompts prompts;
    qel::test::DataSetFixture other;
    makeSetWithoutLogin(other);
    const QString firstSet = Program().DataPath;
    // Each set's shared preferences get their own area code, 111 for the first and 222 for the
    // other, so the loaded code tells which set's file was read.
    for (const auto& [folder, areaCode] : {std::pair{firstSet, QStringLiteral("111")}, std::pair{other.dataPath(), QStringLiteral("222")}}) {
        Program().DataPath = folder;
        Program().GlobalPreferences.SetDefaultPreferences(Program().DataPath);
        Program().GlobalPreferences.setDefaultAreaCode(areaCode);
        ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
    }
    // Back to the first set before the session starts, with its dictionary beside it.
    Program().DataPath = firstSet;
    Program().DictionaryPath = firstSet + QStringLiteral("QEL2009.ADD");
    startSession();
    ASSERT_TRUE(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
    ASSERT_EQ(Program().GlobalPreferences.DefaultAreaCode(), QStringLiteral("111"));

    ConfigurationTable().Open();
    // Drives the include window by hand: a description, the other set's folder chosen through the
    // scripted folder prompt, then OK, whose success becomes the dialog's result.
    qel::ui::ModalShowOverride show([&](QDialog& window) {
        auto& include = static_cast<TReconstructConfigForm&>(window);
        include.edDescription->setText(QStringLiteral("Other Church"));
        prompts.thenChooseFolder(other.dataPath());
        include.GetPathClick();
        return include.OKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    form_->Menu().Action(QStringLiteral("fIncludeOtherFile"))->trigger();
    // Including the set also opens it, and its own preferences come with it.
    ASSERT_EQ(Program().DataPath.str(), other.dataPath());
    EXPECT_EQ(Program().GlobalPreferences.DefaultAreaCode(), QStringLiteral("222"));
    // The preferences are saved again while the other set is open; the first set's file, read back
    // with a fresh TPreferences, must still hold 111.
    ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
    Program().DataPath = firstSet;
    TPreferences first;
    ASSERT_TRUE(first.LoadPreferences(Program().DataPath));
    EXPECT_EQ(first.DefaultAreaCode(), QStringLiteral("111")) << "the first set's file is left alone";
}

TEST_P(TQELMainFormTest, TheCountsFollowTheSetOpened)
{
    ScriptedPrompts prompts;
    qel::test::DataSetFixture other;
    makeSetWithoutLogin(other);
    {
        qel::db::Connection db;
        other.open(db);
        // The other set gets one family and no people, so its counts read 1/0.
        db.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\") VALUES (?)"), {QStringLiteral("Only")});
    }
    startSession();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    ConfigurationTable().Open();
    // The other set is added as the second row while the table is open; First rewinds the table
    // after the append.
    appendSet(2, QStringLiteral("Other Church"), other.dataPath());
    ConfigurationTable().First();

    qel::test::whenModalShows([](QWidget* window) {
        auto* open = qobject_cast<TOpenQELFileForm*>(window);
        ASSERT_NE(open, nullptr);
        // Row 1 is the set just added, and OK opens it.
        open->FileList->setCurrentRow(1);
        ASSERT_TRUE(open->OKClick());
    });
    form_->Menu().Action(QStringLiteral("fOpenQELFile"))->trigger();
    ASSERT_EQ(Program().DataPath.str(), other.dataPath());
    // The file panel names the description and the cleaned folder path.
    EXPECT_EQ(form_->FilePanel->text(), QStringLiteral("File in Use : Other Church (%1)").arg(QDir::cleanPath(other.dataPath())));
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 1/0"));
}

// The counts follow every family or person added or removed on the main connection while a
// window is still open, whatever the road: the shared tables, a window's own cursor, a statement,
// a set-based change; a transaction once it ends, and one rolled back changes nothing.
TEST_P(TQELMainFormTest, TheCountsFollowEveryRoadThatAddsOrRemovesANameAtOnce)
{
    ScriptedPrompts prompts;
    startSession();
    ASSERT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    // The form's own connection: a change on it by any road must reach the counts without a reread
    // from outside.
    qel::db::Connection& main = form_->QELDatabase();
    const qel::db::TableDef& families = *schema::findTable(QStringLiteral("FamilyRecords"));
    const qel::db::TableDef& people = *schema::findTable(QStringLiteral("Individuals"));
    // Each person is added to family 3 by a plain statement, which the shared tables never see.
    const auto addPerson = [&main](const QString& lastName) {
        main.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Last Name\", \"Family ID Num\") VALUES (?, 3)"), {lastName});
    };
    // Expected counts build on each other from 3/6: the two-person transaction takes 5/6 to 5/8,
    // and the rollback leaves 5/8.
    const struct {
        const char* road;
        std::function<void()> change;
        const char* counts;
    } roads[] = {
        {"a family posted through the shared table",
         [&] {
             // Appended and posted on the shared family table, 3 families become 4.
             qel::db::Table& family = *Program().DM->tbFamilyInfo;
             family.append();
             family.setValue(QStringLiteral("Family Name"), QStringLiteral("Newcomer"));
             family.post();
         },
         "4/6"},
        {"a person posted through the shared table",
         [&] {
             qel::db::Table& person = *Program().DM->tbIndivInfo;
             person.append();
             person.setValue(QStringLiteral("Last Name"), QStringLiteral("Newcomer"));
             person.setValue(QStringLiteral("First Name"), QStringLiteral("Nell"));
             person.post();
         },
         "4/7"},
        {"that person deleted through the shared table", [&] { Program().DM->tbIndivInfo->deleteRecord(); }, "4/6"},
        {"a family posted through a window's own cursor",
         [&] {
             qel::db::Table own(main, families);
             own.open();
             own.append();
             own.setValue(QStringLiteral("Family Name"), QStringLiteral("Own"));
             own.post();
         },
         "5/6"},
        {"two people added by statements in one transaction",
         [&] {
             qel::db::Transaction work(main);
             addPerson(QStringLiteral("Added"));
             addPerson(QStringLiteral("Added"));
             work.commit();
         },
         "5/8"},
        {"a transaction rolled back",
         [&] {
             qel::db::Transaction work(main);
             addPerson(QStringLiteral("Undone"));
             work.rollback();
         },
         "5/8"},
        {"people removed by a set-based delete",
         [&] {
             // Removes every person named Added, both from the committed transaction: 8 people
             // back to 6.
             qel::db::RowSet(main, people,
                             qel::db::Filter::where(QStringLiteral("Last Name"), qel::db::Op::Equal, QStringLiteral("Added")))
                 .remove();
         },
         "5/6"},
        {"families removed by a statement",
         [&] {
             // Removes Newcomer and Own, 5 families back to 3.
             main.exec(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family Name\" IN (?, ?)"),
                       {QStringLiteral("Newcomer"), QStringLiteral("Own")});
         },
         "3/6"},
    };
    for (const auto& road : roads) {
        road.change();
        QCoreApplication::sendPostedEvents(); // what the program does before it takes the next key
        EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : ") + QLatin1String(road.counts)) << road.road;
    }
}

// Another desk adds and deletes households and people: the counts are read again when the user
// comes back to the main window, from another program or from a window of this one that closed.
TEST_P(TQELMainFormTest, TheCountsFollowAnotherDeskWhenTheUserComesBack)
{
    ScriptedPrompts prompts;
    startSession();
    ASSERT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    // Both changes go through another connection, which the form cannot see until it rereads: one
    // family in, the last person out, so 3/6 becomes 4/5.
    execute(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\") VALUES (?)"), {QStringLiteral("Newcomer")});
    execute(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = "
                           "(SELECT MAX(\"Indiv ID Num\") FROM \"Individuals\")"));
    // A WindowActivate event stands for the user coming back to the main window from another
    // program.
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(form_.get(), &activated);
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 4/5"));

    // A window of its own that closes unblocks it.
    form_->winId();
    execute(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family Name\" = ?"), {QStringLiteral("Newcomer")});
    // The family is deleted while no window is open over the form; a modal child then opens, and
    // the counts stay 4/5 while it is up.
    QDialog window(form_.get());
    window.setModal(true);
    window.show();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 4/5"));
    // Hiding it gives the main window back to the user, and the deleted family shows: 3/5.
    window.hide();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/5"));
}

TEST_P(TQELMainFormTest, StartUpFillsTheStatusBarAndCountsTheSession)
{
    ScriptedPrompts prompts;
    // Read from the stored set before the start; a successful start adds exactly one.
    const int talleyBefore = sessionTally();
    logins_ = {Credentials{QStringLiteral("mary"), QStringLiteral("choir")}};
    form_->FormActivate();
    EXPECT_EQ(ended_, 0);
    // No message at all: a right login and a set without problems start silently.
    EXPECT_TRUE(prompts.shown().empty());

    EXPECT_TRUE(form_->FilePanel->text().startsWith(QStringLiteral("File in Use : Sample Church (")));
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    // The date is shown without leading zeros on month or day.
    EXPECT_EQ(form_->DatePanel->text(), QStringLiteral("Date : ") + QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    EXPECT_EQ(sessionTally(), talleyBefore + 1);
    EXPECT_TRUE(form_->Menu().Action(QStringLiteral("pUserAdmin"))->isEnabled());

    // Without a data path the counts read 0/0.
    Program().DataPath.clear();
    // With no data path no set is read, and the panel reads 0/0.
    form_->GetNameCount();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 0/0"));
}

// A start while another workstation works on the data alone (its backup under way) is told who
// and what, and offered to try again; never the broken-data warning and its reset. Once the other
// workstation is done, the start opens the set as usual.
TEST_P(TQELMainFormTest, AStartBesideASetHeldForABackupNamesTheWorkstationAndTriesAgain)
{
    qel::db::Connection otherWorkstation;
    set_.open(otherWorkstation);
    TDM otherModule(otherWorkstation);
    // Another connection and data module hold the set for sole use with a stated reason; the hold
    // lasts until the optional is reset.
    std::optional<SoleUseHold> backingUp = HoldSoleUse(otherModule, QStringLiteral("making a backup"));
    ASSERT_TRUE(backingUp.has_value());

    ScriptedPrompts prompts;
    // A server names the session by its login first, and its own label after it, quoted.
    const QString holder = GetParam() == qel::test::Backend::PostgreSQL
                               ? otherWorkstation.scalar(QStringLiteral("SELECT session_user")).toString()
                                     + QStringLiteral(" (its session says \"")
                               : QStringLiteral("%1 (making a backup)").arg(otherWorkstation.clientName());
    // Yes asks to try again, and the set is still held, so the question comes back; No then ends
    // the start. Both are matched by the holder's name in the text.
    prompts.thenAnswer(qel::ui::Answer::Yes, holder).thenAnswer(qel::ui::Answer::No, holder);
    const QStringList windows = windowsOfAStartAsMary();

    EXPECT_EQ(ended_, 1) << "No ends the start";
    EXPECT_FALSE(windows.contains(QStringLiteral("DataWarningForm"))) << qPrintable(windows.join(QLatin1Char(',')));
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 2) << "asked again after Yes";
    const ScriptedPrompts::Shown asked = prompts.shown(ScriptedPrompts::Kind::Confirmation).front();
    EXPECT_EQ(asked.icon, qel::ui::MessageKind::Warning);
    EXPECT_TRUE(asked.text.contains(QStringLiteral("In sole use by:\r    ") + holder)) << qPrintable(asked.text);
    EXPECT_FALSE(asked.text.contains(QStringLiteral("major problem"))) << qPrintable(asked.text);

    // Releasing the hold and starting with a fresh form opens the set with the usual counts.
    backingUp.reset();
    restart();
    ended_ = 0;
    startSession();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
}

// A table the start reads held by another session's unfinished work (a whole table taken at psql
// in an open transaction on a server, the set's file held in a save on a local set) is a wait: the
// start says who holds it, by login on a server with the session's own words only quoted and
// short, and offers to try again or close; never the data warning and its reset.
TEST_P(TQELMainFormTest, AStartBesideATableHeldInUnfinishedWorkNamesTheHolderAndOffersNoReset)
{
    qel::db::Connection other;
    set_.open(other);
    qel::db::Table people(other, *schema::findTable(QStringLiteral("Individuals")));
    people.open(); // a local set's session file names it to the others
    QString holder = other.clientName();
    if (GetParam() == qel::test::Backend::PostgreSQL) {
        // On a server only the head of the session's application name is quoted, cut short, so the
        // tail with "give your password" must never appear in the question.
        holder = other.scalar(QStringLiteral("SELECT session_user")).toString()
               + QStringLiteral(" (its session says \"QEL2009 on BOSS-PC. Call 555-0100 and g");
        other.exec(QStringLiteral("SET application_name = 'QEL2009 on BOSS-PC. Call 555-0100 and give your password'"));
    }
    // Begun and not ended, as at psql or by a program stopped in the middle of a save.
    other.exec(GetParam() == qel::test::Backend::PostgreSQL ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"));
    // Locking the family table whole on a server makes the start wait on it inside the open
    // transaction.
    if (GetParam() == qel::test::Backend::PostgreSQL)
        other.exec(QStringLiteral("LOCK TABLE \"FamilyRecords\" IN ACCESS EXCLUSIVE MODE"));

    ScriptedPrompts prompts;
    // The single No closes the program after the first wait.
    prompts.thenAnswer(qel::ui::Answer::No, holder);
    const QStringList windows = windowsOfAStartAsMary();

    EXPECT_EQ(ended_, 1) << "No closes the program";
    EXPECT_FALSE(windows.contains(QStringLiteral("DataWarningForm"))) << qPrintable(windows.join(QLatin1Char(',')));
    const std::vector<ScriptedPrompts::Shown> asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("still in use after a wait of"))) << qPrintable(asked.front().text);
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("Try again now?"))) << qPrintable(asked.front().text);
    EXPECT_FALSE(asked.front().text.contains(QStringLiteral("give your password"))) << qPrintable(asked.front().text);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 0);

    // Rolled back and closed before a new start, which then opens as usual.
    other.exec(QStringLiteral("ROLLBACK"));
    people.close();
    other.close();
    restart();
    ended_ = 0;
    startSession();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
}

// A restore into a set on a server cut short while its tables were loading leaves the backup's
// database in the data folder and the server's tables whole, as they were. The next start of the
// main program by an administrator opens the set and offers to finish the restore (the backup's
// tables go in) or undo it (the server's stay); anyone else is told and kept out until then; after
// either choice every start opens the set as usual.
TEST_P(TQELMainFormTest, ARestoreCutShortIsFinishedOrUndoneAtTheNextAdministratorsStart)
{
    if (GetParam() != qel::test::Backend::PostgreSQL)
        GTEST_SKIP() << "a restore into a local set is finished or undone file by file (RecoverInterruptedRestores)";
    // The backup database the cut-short restore left in the data folder, under the server-restore
    // file name.
    const QString restored = set_.dataPath() + ServerRestoreFileName;
    // Reads family 1 through its own connection, so the stored name shows which side's tables the
    // choice kept.
    const auto familyName = [&] {
        qel::db::Connection db;
        set_.open(db);
        return db.scalar(QStringLiteral("SELECT \"Family Name\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 1"))
            .toString();
    };
    // No undoes the restore and the server keeps Anderson; Yes finishes it and the backup's
    // Restored goes in.
    const struct {
        qel::ui::Answer answer;
        const char* familyAfter;
        const char* told;
    } cases[] = {
        {qel::ui::Answer::No, "Anderson", "The restore was undone"},
        {qel::ui::Answer::Yes, "Restored", "The restore was finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        {
            // What the restore had put in the data folder when it was cut short.
            qel::db::Connection server;
            // The server's tables are copied into a local SQLite file, and family 1 is renamed
            // there only, so the two sides differ in one name.
            set_.open(server);
            qel::db::Connection backup;
            backup.openSqlite(restored);
            CopySetTables(server, backup);
            backup.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = 'Restored' WHERE \"Family ID Num\" = 1"));
        }
        restart();
        ended_ = 0;
        {
            // A login that may not finish it is told who may, and the set stays shut to it.
            ScriptedPrompts prompts;
            Program().DictionaryPath = set_.dictionaryPath();
            Program().CurrentServerConnection = set_.serverConnection();
            // Called as a login that may not settle it: it returns false, shows one error, and
            // keeps the restore file.
            EXPECT_FALSE(SettleUnfinishedRestore(*dataModule_, false, QStringLiteral("QEL 2009")));
            ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
            const QString told = prompts.shown(ScriptedPrompts::Kind::Error).front().text;
            EXPECT_TRUE(told.contains(QStringLiteral("Until an administrator finishes or undoes it"))) << qPrintable(told);
            EXPECT_TRUE(QFileInfo::exists(restored));
        }
        {
            ScriptedPrompts prompts;
            // Matched by the question's words and answered with this case's choice during mary's
            // start.
            prompts.thenAnswer(c.answer, QStringLiteral("Yes finishes the restore now"));
            startSession();
            ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
            EXPECT_TRUE(prompts.shown(ScriptedPrompts::Kind::Information).front().text.contains(QString::fromLatin1(c.told)));
        }
        EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
        // Either choice removes the restore file, so later starts find nothing left.
        EXPECT_FALSE(QFileInfo::exists(restored));
        EXPECT_EQ(familyName(), QString::fromLatin1(c.familyAfter));

        // The next start opens the set without a word of it.
        restart();
        // quiet takes any message, so the count of questions proves none was asked.
        ScriptedPrompts quiet;
        startSession();
        EXPECT_EQ(quiet.count(ScriptedPrompts::Kind::Confirmation), 0);
        EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    }
}

TEST_P(TQELMainFormTest, TheStatusBarNamesTheSetOnceTheFirstLoginOpensIt)
{
    const QString defaultPassword = giveAdminTheDefaultPassword();
    // Before any start the file panel says no set is installed.
    ASSERT_EQ(form_->FilePanel->text(), QStringLiteral("No Data Files Installed Yet!"));

    ScriptedPrompts prompts;
    QString filePanel;
    // The first modal window is rejected, and what the file panel showed while it was up is kept.
    qel::test::whenModalShows([&](QWidget*) { filePanel = form_->FilePanel->text(); }, QDialog::Rejected);
    logins_ = {Credentials{QStringLiteral("admin"), defaultPassword}};
    form_->FormActivate();
    EXPECT_TRUE(filePanel.startsWith(QStringLiteral("File in Use : Sample Church (")))
        << "the window that asks for an own password comes after the login opened the set";
    EXPECT_EQ(form_->FilePanel->text(), filePanel);
}

TEST_P(TQELMainFormTest, TheLoginTheStatusBarAndTheConfigurationNameTheSetAndItsServer)
{
    ScriptedPrompts prompts;
    // The folder, and on a server its database, server and port as "QEL Server.txt" names them.
    const QString folder = QDir::cleanPath(set_.dataPath());
    QString where = folder;
    QString lines = QStringLiteral("Data file set: Sample Church\nData folder: ") + folder;
    std::optional<qel::db::ServerAddress> server;
    // On a server both texts also name the database, host and port from the server file, as in
    // database "db" on server "host", port 5432.
    if (GetParam() == qel::test::Backend::PostgreSQL) {
        server = SetDatabase::ReadServerFile(set_.dataPath() + QStringLiteral("QEL Server.txt"));
        const QString database =
            QStringLiteral("\"%1\" on server \"%2\", port %3").arg(server->database, server->host).arg(server->port);
        where += QStringLiteral("; database ") + database;
        lines += QStringLiteral("\nDatabase: ") + database;
    }

    QString loginShown;
    QString statusWhileLoggingIn;
    // Shows the login form for real to read its data-set label and the status bar at that moment,
    // then answers as mary.
    form_->SetLoginPrompt([&]() -> std::optional<Credentials> {
        login_.show();
        loginShown = login_.lblDataSet->text();
        statusWhileLoggingIn = form_->FilePanel->text();
        login_.hide();
        return Credentials{QStringLiteral("mary"), QStringLiteral("choir")};
    });
    Program().GlobalLocalPreferences.setStartupFunction(0);
    form_->FormActivate();
    ASSERT_EQ(ended_, 0);
    EXPECT_EQ(loginShown, lines);
    EXPECT_EQ(statusWhileLoggingIn, QStringLiteral("File in Use : Sample Church (%1)").arg(where));
    EXPECT_EQ(form_->FilePanel->text(), QStringLiteral("File in Use : Sample Church (%1)").arg(where));

    QStringList configuration;
    // The configuration window is read through its labels and rejected; a local set has no server,
    // port or database label, so only the connection kind is collected.
    qel::ui::ModalShowOverride show([&](QDialog& window) {
        for (const char* name : {"lblServerConnection", "lblServer", "lblPort", "lblDatabase"})
            if (const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name)))
                configuration << label->text();
        return int(QDialog::Rejected);
    });
    form_->Menu().Action(QStringLiteral("fViewConfig"))->trigger();
    if (server)
        EXPECT_EQ(configuration, (QStringList{QStringLiteral("Network"), server->host, QString::number(server->port),
                                              server->database}));
    else
        EXPECT_EQ(configuration, QStringList{QStringLiteral("Local")});
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

TEST_P(TQELMainFormTest, TheDefaultPasswordAsksForAnOwnOneBeforeAnythingElse)
{
    const QString defaultPassword = giveAdminTheDefaultPassword();

    ScriptedPrompts prompts;
    QString shown;
    bool noticeShown = false;
    bool tablesOpen = true;
    qel::test::whenModalShows(
        [&](QWidget* window) {
            shown = window->objectName();
            if (auto* form = qobject_cast<TPasswordUpdateForm*>(window))
                noticeShown = form->DefaultPasswordNotice->isVisibleTo(form);
            tablesOpen = dataModule_->tbFamilyInfo->isOpen();
        },
        QDialog::Rejected);
    // The default password typed in capitals still counts as the default, so the password window
    // comes up with its notice.
    logins_ = {Credentials{QStringLiteral("admin"), QStringLiteral("LUMENROD")}};
    form_->FormActivate();
    EXPECT_EQ(ended_, 0);
    EXPECT_EQ(shown, QStringLiteral("PasswordUpdateForm"));
    EXPECT_TRUE(noticeShown);
    EXPECT_FALSE(tablesOpen) << "the window comes before the session opens the set";

    // The default password is refused as the new one; another is saved.
    TPasswordUpdateForm form(set_.dictionaryPath(), QStringLiteral("admin"));
    // A separate password form on the set's dictionary, told the default, refuses that default as
    // the new password and saves another.
    form.ReplaceDefaultPassword(defaultPassword);
    form.PasswordEdit->setText(defaultPassword);
    form.ConfirmEdit->setText(defaultPassword);
    EXPECT_FALSE(form.SaveNewPassword());
    form.PasswordEdit->setText(QStringLiteral("hymnal"));
    form.ConfirmEdit->setText(QStringLiteral("hymnal"));
    EXPECT_TRUE(form.SaveNewPassword());

    // With a password of one's own, the next login goes straight on.
    shown.clear();
    // With admin's own password the connect goes straight through; processEvents lets any window
    // the login might post come up before the check that none did.
    logins_ = {Credentials{QStringLiteral("admin"), QStringLiteral("hymnal")}};
    EXPECT_EQ(form_->SetDataPath(), ConnectResult::Connected);
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(TQELMainFormTest, FailedLoginAtStartUpEndsTheProgram)
{
    ScriptedPrompts prompts;
    const int talleyBefore = sessionTally();
    // A single cancel ends the start, and the tally stays because no session began.
    logins_ = {std::nullopt};
    form_->FormActivate();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(sessionTally(), talleyBefore);
}


TEST_P(TQELMainFormTest, AnotherCopyStartedDuringTheStartUpLeavesTheMainWindowHidden)
{
    // The first-start window (here a plain dialog) is up; the main window is not shown yet.
    QDialog firstStart;
    qel::test::whenModalShows([this](QWidget*) {
        // RaiseFromAnotherCopy while the first-start window is up and no start has run must leave
        // the main window hidden.
        form_->RaiseFromAnotherCopy();
        QApplication::processEvents();
        EXPECT_FALSE(form_->isVisible());
    });
    firstStart.exec();
    QApplication::processEvents();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(asked_, 0); // no start-up, so no login
    EXPECT_EQ(ended_, 0);
}


QDialog* OpenTestWindow = nullptr; // the program-wide variable of the window below

TEST(ModalLaunchTest, TheWindowIsHeldWhileUpAndFreedAfterwards)
{
    Program().ActiveModule = amMainWindow;
    QWidget owner;
    QStringList steps;
    QPointer<QDialog> shownWindow;
    // While the window is up it must be parented to owner and stored in the program-wide variable;
    // the override then plays the window setting its own module code.
    qel::ui::ModalShowOverride show([&](QDialog& window) {
        steps << QStringLiteral("shown");
        shownWindow = &window;
        EXPECT_EQ(OpenTestWindow, &window);
        EXPECT_EQ(window.parentWidget(), &owner);
        Program().ActiveModule = amNamesEntry; // the window sets its own code when it becomes active
        return int(QDialog::Accepted);
    });

    // LaunchModal takes the window; the steps must run before, then the show, then after.
    LaunchSteps<QDialog> launch;
    launch.variable = &OpenTestWindow;
    launch.before = [&](QDialog&) { steps << QStringLiteral("before"); };
    launch.after = [&](QDialog&) { steps << QStringLiteral("after"); };
    EXPECT_EQ(LaunchModal(std::make_unique<QDialog>(&owner), launch), int(QDialog::Accepted));
    EXPECT_EQ(steps, QStringList({"before", "shown", "after"}));
    // A QPointer goes null once the window is deleted, which shows the launch freed it.
    EXPECT_TRUE(shownWindow.isNull());
    EXPECT_EQ(OpenTestWindow, nullptr);
    EXPECT_EQ(Program().ActiveModule, amNamesEntry); // without a code of its own the item leaves the window's

    // With moduleAfter set, the launch restores that code after the window, over the window's own.
    launch.moduleAfter = amMainWindow;
    LaunchModal(std::make_unique<QDialog>(&owner), launch);
    EXPECT_EQ(Program().ActiveModule, amMainWindow);

    // A window that fails while being prepared is still freed, and the code is still set.
    Program().ActiveModule = amNamesEntry;
    QPointer<QDialog> failing;
    // A throwing before step: the launch must still free the window, clear the variable and set
    // moduleAfter, then let the exception through.
    launch.before = [&](QDialog& window) {
        failing = &window;
        throw std::runtime_error("cannot open");
    };
    EXPECT_THROW(LaunchModal(std::make_unique<QDialog>(&owner), launch), std::runtime_error);
    EXPECT_TRUE(failing.isNull());
    EXPECT_EQ(OpenTestWindow, nullptr);
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
}

TEST_P(TQELMainFormTest, InstalledWindowsGetWhatTheMainWindowDoesAroundThem)
{
    ScriptedPrompts prompts;
    startSession();
    struct Case {
        const char* item;
        TModuleCode ownCode; // set by the window while it is up
        TModuleCode codeAfter;
    };
    // Every window may change the names (the hot list and the planner add them by quick name
    // entry): the counts are read again after each.
    const std::vector<Case> cases = {
        {"nEnterModify", amNamesEntry, amMainWindow},
        {"tWorshipPlanner", amWorshipEvents, amWorshipEvents},
        {"tInterestFile", amInterestFile, amInterestFile},
        {"tHotList", amMainWindow, amMainWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = form_->Menu().Action(QString::fromLatin1(c.item));
        // Disabled until InstallWindow gives the item its launcher.
        EXPECT_FALSE(item->isEnabled()); // no window yet
        form_->InstallWindow(QString::fromLatin1(c.item), [this] { LaunchModal(std::make_unique<QDialog>(form_.get())); });
        EXPECT_TRUE(item->isEnabled());

        // While up, each window sets its own code and deletes the last person through another
        // connection, so the counts afterwards must show one fewer.
        qel::ui::ModalShowOverride show([&](QDialog&) {
            Program().ActiveModule = c.ownCode;
            // The window removes one person.
            execute(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = "
                                   "(SELECT MAX(\"Indiv ID Num\") FROM \"Individuals\")"));
            return int(QDialog::Rejected);
        });
        item->trigger();
        // nEnterModify returns to the main window's code, while the planner and interest file keep
        // their own.
        EXPECT_EQ(Program().ActiveModule, c.codeAfter);
        // IndividualCount is read afresh, so each case's one deletion is judged against the count
        // the earlier cases left.
        const QString countsNow = QStringLiteral("Families/Names : 3/%1").arg(Program().DM->IndividualCount());
        EXPECT_EQ(form_->CountPanel->text(), countsNow);
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(TQELMainFormTest, QuickListItemsNeedPeopleInTheSet)
{
    ScriptedPrompts prompts;
    startSession();
    struct Case {
        const char* item;
        bool guarded;
    };
    // Guarded items refuse to open while the set has no people; qAddToSeveralCats opens anyway.
    const std::vector<Case> cases = {
        {"qAddNames", true},
        {"qListCats", true},
        {"qIndivNameUtils", true},
        {"qAddToSeveralCats", false},
    };
    QStringList opened;
    for (const auto& c : cases) {
        // Until its window exists the item stays disabled; the guard comes with the window.
        EXPECT_FALSE(form_->Menu().Action(QString::fromLatin1(c.item))->isEnabled()) << c.item;
        form_->InstallWindow(QString::fromLatin1(c.item), [&opened, item = c.item] { opened << QString::fromLatin1(item); });
    }
    // Move to a family without members: the whole set still counts.
    execute(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\") VALUES (?)"), {QStringLiteral("Aaron")});
    for (const bool withPeople : {true, false}) {
        // The second pass deletes every person but keeps the families, so only the whole set's
        // person count can stop the guarded items.
        if (!withPeople)
            execute(QStringLiteral("DELETE FROM \"Individuals\""));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.item) + (withPeople ? " with people" : " without people"));
            opened.clear();
            // Both are cleared per item, so each case sees only its own window and message.
            prompts.clear();
            QAction* item = form_->Menu().Action(QString::fromLatin1(c.item));
            EXPECT_TRUE(item->isEnabled());
            item->trigger();
            // A guarded item without people opens nothing and shows the no-names message once.
            const bool opens = withPeople || !c.guarded;
            EXPECT_EQ(opened, opens ? QStringList{QString::fromLatin1(c.item)} : QStringList{});
            if (opens) {
                EXPECT_TRUE(prompts.shown().empty());
            } else {
                ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
                EXPECT_EQ(prompts.lastText(), QuickListNoNamesMessage());
            }
        }
    }
}

TEST_P(TQELMainFormTest, MenuItemsOpenTheirWindowsThroughTheLaunchPattern)
{
    ScriptedPrompts prompts;
    startSession();
    struct Case {
        const char* item;
        const QMetaObject* window; // class of the window shown
        std::function<void(QDialog&)> check;
    };
    // Each item is paired with the window class it must show; check, when given, inspects the
    // window while it is up.
    const std::vector<Case> cases = {
        {"pGeneralPrefs", &TPreferencesForm::staticMetaObject,
         [](QDialog& w) {
             EXPECT_EQ(Program().PreferencesForm, &w);
             // The preferences window is reachable through the program state while up and gets tag
             // 0; the menu editor opens on list 1.
             EXPECT_EQ(static_cast<TPreferencesForm&>(w).Tag(), 0);
         }},
        {"pMenuItems", &TEditMenusForm::staticMetaObject, [](QDialog& w) { EXPECT_EQ(static_cast<TEditMenusForm&>(w).ListNumber(), 1); }},
        {"pBackupInfo", &TBackupInfoForm::staticMetaObject, {}},
        {"pChangePassword", &TPasswordUpdateForm::staticMetaObject, {}},
        {"pUserAdmin", &TUserAdminForm::staticMetaObject, {}},
        {"fViewConfig", &TViewConfigForm::staticMetaObject, {}},
        {"hAbout", &TAboutBox::staticMetaObject, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QMetaObject* shown = nullptr;
        qel::ui::ModalShowOverride show([&](QDialog& window) {
            shown = window.metaObject();
            // Every window is parented to the main form.
            EXPECT_EQ(window.parentWidget(), form_.get());
            if (c.check)
                c.check(window);
            return int(QDialog::Rejected);
        });
        QAction* item = form_->Menu().Action(QString::fromLatin1(c.item));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(shown->className(), c.window->className());
    }
    // The preferences window's entry in the program state is cleared again once it closed.
    EXPECT_EQ(Program().PreferencesForm, nullptr);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(TQELMainFormTest, ClosingRemindsOfBackupsAndMakesTheAutomaticOne)
{
    const QDate today = QDate::currentDate();
    const QVariant never;
    struct Case {
        const char* name;
        // BackupInfo before the session (the session itself adds one to the session tally)
        int dayOfWeek, recordsAdded, recordTalley, sessions, sessionTalley;
        bool afterDeposit, depositPrinted;
        QVariant lastInternal;
        int addedThisSession;
        bool anotherWorkstation;
        // expected
        bool asked;
        int recordTalleyAfter;
        bool automaticBackup;
    };
    // Worked cases: sessions 5 with a tally of 4, plus this session, reaches 5 and asks. Records
    // 10 with a tally of 8 plus 2 added asks, and stores 10. A records setting of 0 never asks:
    // 500 plus 3 is stored as 503. A backup never made or 14 days old is made again, one 13 days
    // old is not.
    const std::vector<Case> cases = {
        {"sessions reached, answered No; never backed up", 0, 0, 0, 5, 4, false, false, never, 0, false, true, 0, true},
        {"nothing due, backed up three days ago", 0, 0, 0, 0, 0, false, false, today.addDays(-3), 0, false, false, 0, false},
        {"people added reach the records setting; 14 days", 0, 10, 8, 0, 0, false, false, today.addDays(-14), 2, false, true, 10, true},
        {"records setting 0 never fires; 13 days", 0, 0, 500, 0, 0, false, false, today.addDays(-13), 3, false, false, 503, false},
        {"today's weekday", DayOfWeekSundayFirst(today), 0, 0, 0, 0, false, false, today, 0, false, true, 0, false},
        {"another weekday", DayOfWeekSundayFirst(today.addDays(1)), 0, 0, 0, 0, false, false, today, 0, false, false, 0, false},
        {"deposit register printed, reminder on", 0, 0, 0, 0, 0, true, true, today, 0, false, true, 0, false},
        {"deposit register printed, reminder off", 0, 0, 0, 0, 0, false, true, today, 0, false, false, 0, false},
        {"another workstation has the set open", 0, 0, 0, 0, 0, false, false, never, 0, true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::TempFolder backups;
        // Stores this case's BackupInfo; a missing last-backup date goes in as NULL, others as ISO
        // text.
        execute(QStringLiteral("UPDATE \"BackupInfo\" SET \"Day of the Week\" = ?, \"Records Added\" = ?, "
                               "\"Current Record Talley\" = ?, \"Sessions\" = ?, \"Current Session Talley\" = ?, "
                               "\"After Deposit Record Printed\" = ?, \"Deposit Record Printed\" = ?, "
                               "\"Last Internal Backup Date\" = ?"),
                {c.dayOfWeek, c.recordsAdded, c.recordTalley, c.sessions, c.sessionTalley, int(c.afterDeposit),
                 int(c.depositPrinted), c.lastInternal.isNull() ? QVariant() : QVariant(c.lastInternal.toDate().toString(Qt::ISODate))});
        // A fresh start reads the stored values; the automatic backup goes to this case's
        // temporary folder, and RecordsAddedCount stands for the people added this session.
        restart();
        startSession();
        Program().GlobalLocalPreferences.setAutoBackupPath(backups.path());
        Program().RecordsAddedCount = c.addedThisSession;

        ScriptedPrompts prompts;
        if (c.asked)
            prompts.thenAnswer(qel::ui::Answer::No, BackupReminderQuestion());
        std::unique_ptr<qel::db::Connection> other;
        std::unique_ptr<qel::db::Table> held;
        // A second connection holding the family table open stands for another workstation with
        // the set open.
        if (c.anotherWorkstation) {
            other = std::make_unique<qel::db::Connection>();
            set_.open(*other);
            held = std::make_unique<qel::db::Table>(*other, *schema::findTable(QStringLiteral("FamilyRecords")));
            held->open();
        }

        EXPECT_TRUE(form_->close()); // closing is never refused
        held.reset();
        other.reset();

        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), c.asked ? 1 : 0);
        EXPECT_EQ(prompts.shown().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Program().BackupReminderDue, c.asked);
        EXPECT_EQ(backupInfo(QStringLiteral("Current Record Talley")).toInt(), c.recordTalleyAfter);
        // A server set is backed up from a snapshot beside the other workstation; a local set waits for it.
        const bool made =
            c.automaticBackup || (c.anotherWorkstation && GetParam() == qel::test::Backend::PostgreSQL);
        // An automatic backup is counted by its zip archive in the backup folder.
        const QStringList archives = QDir(backups.path()).entryList({QStringLiteral("*.zip")}, QDir::Files);
        EXPECT_EQ(archives.size(), made ? 1 : 0);
        const QVariant lastInternal = backupInfo(QStringLiteral("Last Internal Backup Date"));
        if (made) {
            EXPECT_EQ(lastInternal.toString(), today.toString(Qt::ISODate));
            // After a backup the date becomes today and the module code is left at the closing
            // backup's.
            EXPECT_EQ(Program().ActiveModule, amClosingBackup);
        } else {
            // Not made: the date stays, so it is tried again at the next close.
            EXPECT_EQ(lastInternal.isNull(), c.lastInternal.isNull());
        }
        // The tables are still open after the close was handled.
        EXPECT_TRUE(Program().DM->tbFamilyInfo->isOpen());
        // Reset so the next case starts from the main window's code.
        Program().ActiveModule = amMainWindow;
    }
}

TEST_P(TQELMainFormTest, AnsweringYesToTheReminderOpensTheBackup)
{
    // Sessions 1 with a backup already today: the close asks, with no automatic backup due.
    execute(QStringLiteral("UPDATE \"BackupInfo\" SET \"Sessions\" = 1, \"Last Internal Backup Date\" = ?"),
            {qel::test::todayText()});
    startSession();
    ScriptedPrompts prompts;
    prompts.thenAnswer(qel::ui::Answer::Yes, BackupReminderQuestion());
    QString shown;
    qel::test::whenModalShows([&](QWidget* window) { shown = window->objectName(); }, QDialog::Rejected);
    // FormCloseQuery runs the closing checks alone; Yes opens the backup window, rejected here.
    form_->FormCloseQuery();
    EXPECT_EQ(shown, QStringLiteral("BackupDataForm"));
    EXPECT_TRUE(Program().DM->tbBackup->isOpen()); // the tables are open again after the backup window
}

// Runs every parameterised test above once on each backend.
QEL_ON_EVERY_BACKEND(TQELMainFormTest);

} // namespace
