#include "core/Core.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/TDM.h"
#include "core/login/TQELLoginForm.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/users/DataSetUsers.h"

#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <deque>

using qel::test::ScriptedPrompts;
using Credentials = TQELMainForm::Credentials;
using ConnectResult = TQELMainForm::ConnectResult;

namespace {

class TQELMainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(set_.isValid()) << set_.error().toStdString();
        ASSERT_TRUE(set_.seedSmallCongregation()) << set_.error().toStdString();
        {
            qel::db::Connection db;
            db.openSqlite(set_.dictionaryPath());
            DataSetUsers users(db);
            users.setLoginRequired(true);
            users.addUser(QStringLiteral("mary"), QStringLiteral("choir"), QStringLiteral("Administrative"));
            users.addUser(QStringLiteral("usher"), QStringLiteral("door"), QStringLiteral("Attendance Only"));
        }
        SystemDir = system_.path();
        CreateConfigurationTable();
        TConfigurationTable& table = ConfigurationTable();
        table.Open();
        ConfigurationRow row;
        row.FileRank = 1;
        row.FileDescription = QStringLiteral("Sample Church");
        row.ServerConnection = QStringLiteral("Local");
        row.DataFilesPath = set_.dataPath();
        row.UseWebVideo = true;
        table.Append(row);
        table.Close();

        ScriptedPrompts quiet;
        OpenConfiguration();
        ASSERT_TRUE(ConfigOK);
        UserGroup.clear();

        form_ = std::make_unique<TQELMainForm>(&login_);
        dataModule_ = std::make_unique<TDM>(form_->QELDatabase());
        form_->SetLoginPrompt([this]() -> std::optional<Credentials> {
            ++asked_;
            if (logins_.empty())
                return std::nullopt;
            auto next = logins_.front();
            logins_.pop_front();
            return next;
        });
        form_->SetProgramEnder([this] { ++ended_; });
    }

    void TearDown() override
    {
        dataModule_.reset();
        form_.reset();
        ConfigurationTable().Close();
    }

    void setLoginRequired(bool required)
    {
        qel::db::Connection db;
        db.openSqlite(set_.dictionaryPath());
        DataSetUsers(db).setLoginRequired(required);
    }

    int sessionTally()
    {
        qel::db::Connection db;
        db.openSqlite(set_.dictionaryPath());
        return db.scalar(QStringLiteral("SELECT \"Current Session Talley\" FROM \"BackupInfo\"")).toInt();
    }

    qel::test::DataSetFixture set_;
    qel::test::TempFolder system_;
    TQELLoginForm login_;
    std::unique_ptr<TQELMainForm> form_;
    std::unique_ptr<TDM> dataModule_;
    std::deque<std::optional<Credentials>> logins_;
    int asked_ = 0;
    int ended_ = 0;
};

const QString AbortText = QStringLiteral("You have not entered a valid User Name or Password.\rThe QEL program will be aborted.");

TEST_F(TQELMainFormTest, LoginAttempts)
{
    const Credentials wrong{QStringLiteral("mary"), QStringLiteral("organ")};
    const Credentials right{QStringLiteral("Mary"), QStringLiteral("choir")};
    struct Case {
        const char* name;
        std::deque<std::optional<Credentials>> logins;
        ConnectResult result;
        int asked;
        bool aborted; // the three-failures warning was shown
    };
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
        login_.ShowLoginRequired();

        EXPECT_EQ(form_->SetDataPath(), c.result);
        EXPECT_EQ(asked_, c.asked);
        EXPECT_TRUE(LoginRequired);
        EXPECT_EQ(LoggedIn, c.result == ConnectResult::Connected);
        if (c.aborted) {
            ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
            EXPECT_EQ(prompts.lastText(), AbortText);
        } else {
            EXPECT_TRUE(prompts.shown().empty());
        }
        if (c.result == ConnectResult::Connected) {
            EXPECT_EQ(UserGroup, QStringLiteral("Administrative"));
            EXPECT_TRUE(AdminUser);
            EXPECT_EQ(form_->UserName(), QStringLiteral("Mary"));
            EXPECT_EQ(login_.Label1->text(), QStringLiteral("QEL for Windows requires proper login for access."));
        } else if (c.asked > 1) {
            EXPECT_EQ(login_.Label1->text(), QStringLiteral("Invalid user name or password!"));
        }
    }
}

TEST_F(TQELMainFormTest, SetWithoutLoginKeepsTheEarlierGroup)
{
    ScriptedPrompts prompts;
    logins_ = {Credentials{QStringLiteral("usher"), QStringLiteral("door")}};
    ASSERT_EQ(form_->SetDataPath(), ConnectResult::Connected);
    EXPECT_EQ(UserGroup, QStringLiteral("Attendance Only"));
    EXPECT_FALSE(AdminUser);
    EXPECT_FALSE(ContribRights);
    EXPECT_FALSE(form_->Menu().IsAllowed(QStringLiteral("mNames")));

    setLoginRequired(false);
    ASSERT_EQ(form_->SetDataPath(), ConnectResult::Connected);
    EXPECT_EQ(asked_, 1); // no login dialog the second time
    EXPECT_FALSE(LoginRequired);
    EXPECT_FALSE(LoggedIn);
    EXPECT_TRUE(AdminUser);
    EXPECT_TRUE(ContribRights);
    EXPECT_EQ(UserGroup, QStringLiteral("Attendance Only"));
    EXPECT_FALSE(form_->Menu().IsAllowed(QStringLiteral("mNames")));
    EXPECT_FALSE(form_->Menu().IsAllowed(QStringLiteral("fLogOut")));
    EXPECT_TRUE(form_->Menu().IsAllowed(QStringLiteral("pUserAdmin")));
}

TEST_F(TQELMainFormTest, StartUpFillsTheStatusBarAndCountsTheSession)
{
    ScriptedPrompts prompts;
    const int talleyBefore = sessionTally();
    logins_ = {Credentials{QStringLiteral("mary"), QStringLiteral("choir")}};
    form_->FormActivate();
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(prompts.shown().empty());

    EXPECT_EQ(form_->FilePanel->text(), QStringLiteral("File in Use : Sample Church"));
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 3/6"));
    EXPECT_EQ(form_->DatePanel->text(), QStringLiteral("Date : ") + ShortDateText(QDate::currentDate()));
    EXPECT_EQ(sessionTally(), talleyBefore + 1);
    EXPECT_TRUE(form_->Menu().Action(QStringLiteral("pUserAdmin"))->isEnabled());

    // Without a data path the counts read 0/0.
    DataPath.clear();
    form_->GetNameCount();
    EXPECT_EQ(form_->CountPanel->text(), QStringLiteral("Families/Names : 0/0"));
}

TEST_F(TQELMainFormTest, FailedLoginAtStartUpEndsTheProgram)
{
    ScriptedPrompts prompts;
    const int talleyBefore = sessionTally();
    logins_ = {std::nullopt};
    form_->FormActivate();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(sessionTally(), talleyBefore);
}

} // namespace
