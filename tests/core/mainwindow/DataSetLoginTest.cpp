// The one login of the three programs, where it reaches a server: a typed password goes only to the
// server the workstation joined the set on, whatever the set's server file says later, until an
// administrator accepts another one at the workstation.
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/mainwindow/DataSetLogin.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StandInServer.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Result = DataSetLogin::Result;

namespace {

// A workstation whose configuration keeps one set on a server, in a folder of its own.
class KnownServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work_.isValid());
        Program().SystemDir = work_.path();
        QDir(work_.path()).mkpath(QStringLiteral("data"));
        dataFolder_ = work_.file(QStringLiteral("data")) + QLatin1Char('/');
    }

    // The server file names `named`; the workstation joined the set on `known`.
    void joined(const qel::db::ServerAddress& named, const QString& knownHost, int knownPort)
    {
        SetDatabase::WriteServerFile(dataFolder_ + SetDatabase::ServerFileName, named);
        CreateConfigurationTable();
        TConfigurationTable& table = ConfigurationTable();
        table.Open(TConfigurationTable::ConfigIdNumOrder);
        ConfigurationRow row;
        row.FileRank = 1;
        row.FileDescription = QStringLiteral("Church");
        row.ServerConnection = SetDatabase::Network;
        row.DataFilesPath = dataFolder_;
        row.UseWebVideo = true;
        row.ServerHost = knownHost;
        row.ServerPort = knownPort;
        table.Append(row);
        table.Close();
    }

    QList<ConfigurationRow> storedRows() const
    {
        TConfigurationTable table;
        table.SetFolder(work_.path());
        table.Open(TConfigurationTable::ConfigIdNumOrder, qel::db::OpenMode::ReadOnly);
        return table.Rows();
    }

    qel::test::TempFolder work_;
    QString dataFolder_;
};

// Someone put a server of their own in the shared server file: whichever program starts, and
// whatever kind of login the file claims, nothing reaches that server, not even a connection, and
// the words name both servers. The main program offers an administrator to accept the change;
// declined, the program ends. The companions, which do not write the configuration, send the
// administrator to the main program.
TEST_F(KnownServerLoginTest, AServerFileNamingAnotherServerIsRefusedBeforeAnyPasswordIsSent)
{
    qel::test::StandInServer standIn;
    ASSERT_NE(standIn.port(), 0);
    KeepPasswordsOnKnownServers();
    struct Case {
        const char* name;
        bool userLogins;
        qel::db::OpenMode configuration;
    };
    const Case cases[] = {
        {"users' own logins, main program", true, qel::db::OpenMode::ReadWrite},
        {"users' own logins, companion", true, qel::db::OpenMode::ReadOnly},
        {"the set's one login, main program", false, qel::db::OpenMode::ReadWrite},
        {"the set's one login, companion", false, qel::db::OpenMode::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(work_.file(TConfigurationTable::FileName));
        qel::db::ServerAddress named;
        named.host = QStringLiteral("127.0.0.1");
        named.port = standIn.port();
        named.database = QStringLiteral("qel_church");
        named.user = QStringLiteral("secretary");
        named.userLogins = c.userLogins;
        joined(named, QStringLiteral("192.0.2.10"), 5432);
        OpenConfiguration(c.configuration);
        ASSERT_TRUE(Program().ConfigOK);
        int typedOwnerPassword = 0;
        SetDatabase::SetPasswordPrompt([&](const SetDatabase::PasswordRequest&) -> std::optional<QString> {
            ++typedOwnerPassword;
            return QStringLiteral("owner-typed-pw");
        });

        ScriptedPrompts prompts;
        if (c.configuration == qel::db::OpenMode::ReadWrite)
            prompts.thenAnswer(Answer::No, QStringLiteral("Accept the change?"));
        qel::db::Connection connection;
        DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
        int asked = 0;
        login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
            ++asked;
            return LoginCredentials{QStringLiteral("clerk"), QStringLiteral("secret-typed-pw")};
        });
        EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(typedOwnerPassword, 0);
        EXPECT_EQ(standIn.connections(), 0);
        EXPECT_TRUE(standIn.passwords().isEmpty()) << qPrintable(standIn.passwords().join(QLatin1Char(',')));
        EXPECT_FALSE(connection.isOpen());
        ASSERT_FALSE(prompts.shown().empty());
        const QString said = prompts.shown().back().text;
        EXPECT_TRUE(said.contains(QStringLiteral("names the database server \"127.0.0.1\" (port %1)").arg(standIn.port())))
            << qPrintable(said);
        EXPECT_TRUE(said.contains(QStringLiteral("set up with the database server \"192.0.2.10\" (port 5432)")))
            << qPrintable(said);
        EXPECT_EQ(storedRows().front().ServerHost, QStringLiteral("192.0.2.10"));
        ConfigurationTable().Close();
    }
}

// The set moved to a name of the same server: an administrator accepts it at the workstation by
// logging in on the server the workstation knows, and the workstation keeps the new name from then
// on; a user of another group cannot, and nothing changes.
TEST_F(KnownServerLoginTest, AnAdministratorAcceptsAnotherServerByLoggingInOnTheOneTheWorkstationKnows)
{
    if (!qel::test::isConfigured(qel::test::Backend::PostgreSQL))
        GTEST_SKIP() << qel::test::NoTestServer;
    qel::test::DataSetFixture set(qel::test::Backend::PostgreSQL);
    ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
    {
        qel::db::Connection owner;
        set.open(owner);
        DataSetUsers users(owner);
        users.setLoginRequired(true);
        users.addUser(QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Administrative"));
        users.addUser(QStringLiteral("Mary"), QStringLiteral("mary's"), QStringLiteral("Full Access"));
    }
    qel::db::ServerAddress named = SetDatabase::ReadServerFile(SetDatabase::ServerFilePath(set.dictionaryPath()));
    ASSERT_EQ(named.host, QStringLiteral("127.0.0.1"));
    const int port = named.port;
    named.host = QStringLiteral("localhost");
    dataFolder_ = QFileInfo(set.dictionaryPath()).absolutePath() + QLatin1Char('/');
    joined(named, QStringLiteral("127.0.0.1"), port);
    KeepPasswordsOnKnownServers();
    OpenConfiguration();
    ASSERT_TRUE(Program().ConfigOK);

    struct Case {
        const char* user;
        const char* password;
        Result result;
        const char* kept;
    };
    const Case cases[] = {
        {"Mary", "mary's", Result::EndProgram, "127.0.0.1"},
        {"Ruth", "ruth's", Result::Connected, "localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        ScriptedPrompts prompts;
        prompts.thenAnswer(Answer::Yes, QStringLiteral("logging in on \"127.0.0.1\""));
        qel::db::Connection connection;
        DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
        login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
            return LoginCredentials{QString::fromLatin1(c.user), QString::fromLatin1(c.password)};
        });
        EXPECT_EQ(login.SetDataPath(), c.result);
        EXPECT_EQ(ConfigurationTable().Current().ServerHost, QString::fromLatin1(c.kept));
        if (c.result == Result::Connected)
            EXPECT_EQ(connection.openedOn().server->host, QStringLiteral("localhost"));
    }
    ConfigurationTable().Close();
    EXPECT_EQ(storedRows().front().ServerHost, QStringLiteral("localhost"));
}

} // namespace
