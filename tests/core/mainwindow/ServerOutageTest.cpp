// The database server stopped in the middle of a session: one message that names the server and
// says what happened, no run of boxes while it is away, the session carrying on as soon as it is
// back, and File > Exit ending cleanly while it is away. The test's own server, since it is stopped.

#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/login/TQELLoginForm.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"

#include "support/DataSetFixture.h"
#include "support/PrivateServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;
using qel::test::ScriptedPrompts;

namespace {

class ServerOutageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.create())
            GTEST_SKIP() << qPrintable(server.error());
        server.nameAsTestServer(); // sets of this test go to the server of its own
        set = std::make_unique<qel::test::DataSetFixture>(qel::test::Backend::PostgreSQL);
        ASSERT_TRUE(set->isValid()) << qPrintable(set->error());
        ASSERT_TRUE(set->seedSmallCongregation()) << qPrintable(set->error());
        {
            qel::db::Connection db;
            set->open(db);
            DataSetUsers(db).setLoginRequired(false);
        }
        Program().SystemDir = system.path();
        CreateConfigurationTable();
        ConfigurationTable().Open();
        ConfigurationRow row;
        row.FileRank = 1;
        row.FileDescription = QStringLiteral("Sample Church");
        row.ServerConnection = set->serverConnection();
        row.DataFilesPath = set->dataPath();
        ConfigurationTable().Append(row);
        ConfigurationTable().Close();
        {
            ScriptedPrompts quiet;
            OpenConfiguration();
        }
        ASSERT_TRUE(Program().ConfigOK);
        form = std::make_unique<TQELMainForm>(&login);
        dataModule = std::make_unique<TDM>(form->QELDatabase());
        form->SetProgramEnder([this] { ++ended; });
        Program().GlobalLocalPreferences.setStartupFunction(0);
        form->FormActivate();
        ASSERT_EQ(ended, 0);
        ASSERT_TRUE(Program().DM->tbFamilyInfo->isOpen());
    }

    void TearDown() override
    {
        dataModule.reset();
        form.reset();
        ConfigurationTable().Close();
        set.reset();
    }

    // A user's action: whatever fails is shown as the windows show it.
    bool act(const std::function<void()>& action) { return qel::ui::runShowingErrors(QStringLiteral("Records"), action); }
    void renameFirstFamily(const QString& name)
    {
        qel::db::Table& family = *Program().DM->tbFamilyInfo;
        family.first();
        family.edit();
        family.setValue(QStringLiteral("Family Name"), name);
        family.post();
    }

    qel::test::PrivateServer server;
    std::unique_ptr<qel::test::DataSetFixture> set;
    qel::test::TempFolder system;
    TQELLoginForm login;
    std::unique_ptr<TQELMainForm> form;
    std::unique_ptr<TDM> dataModule;
    ScriptedPrompts prompts;
    int ended = 0;
};

TEST_F(ServerOutageTest, OneMessageNamesTheServerAndTheSessionCarriesOnWhenItIsBack)
{
    ASSERT_TRUE(server.stop());
    // The action that meets the outage, and the failures right behind it: one box.
    EXPECT_FALSE(act([&] { Program().DM->tbFamilyInfo->refresh(); }));
    EXPECT_FALSE(act([&] { renameFirstFamily(QStringLiteral("Lost")); }));
    Program().DM->tbFamilyInfo->cancel();
    EXPECT_FALSE(act([&] { Program().DM->tbIndivInfo->refresh(); }));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"127.0.0.1\""))) << qPrintable(prompts.lastText());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("was lost"))) << qPrintable(prompts.lastText());
    // It was met by a read: nothing was being saved, and it does not say so.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Nothing was changed."))) << qPrintable(prompts.lastText());
    EXPECT_FALSE(prompts.lastText().contains(QStringLiteral("was being saved"))) << qPrintable(prompts.lastText());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("port %1").arg(server.address().port)))
        << qPrintable(prompts.lastText());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("database \"%1\"").arg(SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(set->dictionaryPath())).database)))
        << qPrintable(prompts.lastText());

    // A later action while it is away says so, once.
    QThread::msleep(600); // past the half second in which failures right behind the first box show none
    EXPECT_FALSE(act([&] { Program().DM->tbFamilyInfo->refresh(); }));
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("could not be reached"))) << qPrintable(prompts.lastText());

    // Back: the next action connects again and works, writes included.
    ASSERT_TRUE(server.start());
    QThread::msleep(qel::db::Connection::ReconnectPauseMs); // a lost connection tries again only after its pause
    EXPECT_TRUE(act([&] { Program().DM->tbFamilyInfo->refresh(); }));
    EXPECT_TRUE(act([&] { renameFirstFamily(QStringLiteral("Back")); }));
    EXPECT_EQ(prompts.shown().size(), 2u) << qPrintable(prompts.lastText());
    qel::db::Connection other;
    set->open(other);
    EXPECT_EQ(other.scalar(R"(SELECT COUNT(*) FROM "FamilyRecords" WHERE "Family Name" = ?)", {QStringLiteral("Back")}).toInt(), 1);
}

// The driver's warnings while the test runs.
QStringList& loggedWarnings()
{
    static QStringList warnings;
    return warnings;
}

TEST_F(ServerOutageTest, TheFirstSaveAfterARestartSavesAndAnotherUsersChangeIsStillKept)
{
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        loggedWarnings() << text;
    });
    const auto restartWhileEditing = [&](const QString& name) {
        qel::db::Table& family = *Program().DM->tbFamilyInfo;
        family.first();
        family.edit();
        family.setValue(QStringLiteral("Family Name"), name);
        ASSERT_TRUE(server.stop());
        ASSERT_TRUE(server.start());
    };
    qel::db::Connection other;
    const auto storedName = [&] {
        set->open(other);
        const qint64 first = Program().DM->tbFamilyInfo->value(QStringLiteral("Family ID Num")).toLongLong();
        return other.scalar(R"(SELECT "Family Name" FROM "FamilyRecords" WHERE "Family ID Num" = ?)", {first}).toString();
    };

    // No one touched the data while the server was away: the one save connects again and saves.
    restartWhileEditing(QStringLiteral("Returned"));
    EXPECT_TRUE(act([&] { Program().DM->tbFamilyInfo->post(); }));
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    EXPECT_EQ(storedName(), QStringLiteral("Returned"));

    // Another user changed the family meanwhile: the save still finds it and overwrites nothing.
    restartWhileEditing(QStringLiteral("Mine"));
    set->open(other);
    other.exec(R"(UPDATE "FamilyRecords" SET "Family Name" = ? WHERE "Family ID Num" = ?)",
               {QStringLiteral("Theirs"), Program().DM->tbFamilyInfo->value(QStringLiteral("Family ID Num"))});
    EXPECT_FALSE(act([&] { Program().DM->tbFamilyInfo->post(); }));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("\"Family Name\" was changed and saved elsewhere")))
        << qPrintable(prompts.lastText());
    EXPECT_EQ(storedName(), QStringLiteral("Theirs"));
    Program().DM->tbFamilyInfo->cancel();

    qInstallMessageHandler(previous);
    EXPECT_TRUE(loggedWarnings().filter(QStringLiteral("Unable to free statement")).isEmpty())
        << qPrintable(loggedWarnings().join(QLatin1Char('\n')));
}

TEST_F(ServerOutageTest, ExitEndsCleanlyWhileTheServerIsAway)
{
    Program().DM->tbFamilyInfo->first();
    Program().DM->tbFamilyInfo->edit();
    Program().DM->tbFamilyInfo->setValue(QStringLiteral("Family Name"), QStringLiteral("Pending"));
    ASSERT_TRUE(server.stop());
    QAction* exit = form->findChild<QAction*>(QStringLiteral("fExit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_NO_THROW(exit->trigger());
    EXPECT_LE(prompts.shown().size(), 1u);
    EXPECT_NO_THROW(dataModule.reset());
    EXPECT_NO_THROW(form.reset());
}

} // namespace
