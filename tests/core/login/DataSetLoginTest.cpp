// The one login of the three programs, where it reaches a server: a typed password goes only to the
// server the workstation joined the set on, whatever the set's server file says later, until an
// administrator accepts another one at the workstation.
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/login/DataSetLogin.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StandInServer.h"
#include "support/TempFolder.h"

#include <QDir>

#include <functional>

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

    // The server file names `named`; the workstation joined the set on `known`, over `knownSslMode`.
    void joined(const qel::db::ServerAddress& named, const QString& knownHost, int knownPort,
                const QString& knownSslMode = QStringLiteral("prefer"))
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
        row.ServerSslMode = knownSslMode;
        table.Append(row);
        table.Close();
    }

    // A server file that names a stand-in on this machine at `port`.
    static qel::db::ServerAddress standInFile(int port, bool userLogins, const QString& sslMode = {})
    {
        qel::db::ServerAddress named;
        named.host = QStringLiteral("127.0.0.1");
        named.port = port;
        named.database = QStringLiteral("qel_church");
        named.user = QStringLiteral("secretary");
        named.sslMode = sslMode;
        named.userLogins = userLogins;
        return named;
    }

    // A workstation joined afresh as joined() says, its configuration open as a program of `mode` has it.
    void joinedAfresh(const qel::db::ServerAddress& named, const QString& knownHost, int knownPort,
                      const QString& knownSslMode, qel::db::OpenMode mode)
    {
        QFile::remove(work_.file(TConfigurationTable::FileName));
        joined(named, knownHost, knownPort, knownSslMode);
        OpenConfiguration(mode);
    }

    // Every question for the owner login's password is counted (and answered).
    static void countOwnerPasswordQuestions(int& asked)
    {
        asked = 0;
        SetDatabase::SetPasswordPrompt([&asked](const SetDatabase::PasswordRequest&) -> std::optional<QString> {
            ++asked;
            return QStringLiteral("owner-typed-pw");
        });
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
        joinedAfresh(standInFile(standIn.port(), c.userLogins), QStringLiteral("192.0.2.10"), 5432,
                     QStringLiteral("prefer"), c.configuration);
        ASSERT_TRUE(Program().ConfigOK);
        int typedOwnerPassword = 0;
        countOwnerPasswordQuestions(typedOwnerPassword);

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
        EXPECT_EQ(login.LogIn(), Result::EndProgram);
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
        EXPECT_EQ(login.LogIn(), c.result);
        EXPECT_EQ(ConfigurationTable().Current().ServerHost, QString::fromLatin1(c.kept));
        if (c.result == Result::Connected)
            EXPECT_EQ(connection.openedOn().server->host, QStringLiteral("localhost"));
    }
    ConfigurationTable().Close();
    EXPECT_EQ(storedRows().front().ServerHost, QStringLiteral("localhost"));
}

// On a local set no server ends the session of a user removed or moved at another desk: each write
// of the open program asks the users' dictionary first. Removed, the user is told as on a server;
// added again in a read-only group, they are asked to log in again; by whatever road the write
// takes, nothing is stored meanwhile. Back in their group, they write as before.
TEST(LocalSetLoginTest, AUserRemovedOrMovedAtAnotherDeskStoresNothing)
{
    qel::test::DataSetFixture set(qel::test::Backend::SQLite);
    ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
    ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
    set.makeCurrent();
    const QString clerk = QStringLiteral("clerk");
    const auto atOtherDesk = [&](const std::function<void(DataSetUsers&)>& change) {
        qel::db::Connection other;
        set.open(other);
        DataSetUsers users(other);
        change(users);
    };
    atOtherDesk([&](DataSetUsers& users) {
        users.setLoginRequired(true);
        users.addUser(clerk, QStringLiteral("pw"), QStringLiteral("Full Access"));
    });
    ScriptedPrompts prompts;
    qel::db::Connection connection;
    DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
    login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> { return LoginCredentials{clerk, QStringLiteral("pw")}; });
    ASSERT_EQ(login.LogIn(), Result::Connected);
    qel::db::Table families(connection, *schema::findTable(QStringLiteral("FamilyRecords")));
    families.open();
    const auto stored = [&] {
        qel::db::Connection other;
        set.open(other, qel::db::OpenMode::ReadOnly);
        return other.scalar(QStringLiteral("SELECT COUNT(*) || ':' || GROUP_CONCAT(\"resCity\", '|') FROM \"FamilyRecords\""))
            .toString();
    };
    const QString before = stored();

    struct Road {
        const char* name;
        std::function<void()> write;
    };
    const Road roads[] = {
        {"a cursor's post", [&] {
             families.first();
             families.edit();
             families.setValue(QStringLiteral("resCity"), QStringLiteral("Elsewhere"));
             families.post();
         }},
        {"a cursor's delete", [&] {
             families.last();
             families.deleteRecord();
         }},
        {"a statement", [&] { connection.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resCity\" = 'Elsewhere'")); }},
        {"work begun", [&] {
             qel::db::Transaction work(connection);
             connection.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resCity\" = 'Elsewhere'"));
             work.commit();
         }},
    };
    struct Change {
        const char* name;
        std::function<void(DataSetUsers&)> change;
        const char* told;
    };
    const Change changes[] = {
        {"removed", [&](DataSetUsers& users) { users.removeUser(clerk); }, "no longer lets the user \"clerk\" in"},
        {"added again in a read-only group",
         [&](DataSetUsers& users) { users.addUser(clerk, QStringLiteral("pw"), QStringLiteral("Read Only Full Access")); },
         "log in again"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        atOtherDesk(change.change);
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            try {
                road.write();
                ADD_FAILURE() << "written";
            } catch (const qel::db::RightsError& e) {
                EXPECT_TRUE(e.userMessage().contains(QString::fromLatin1(change.told))) << qPrintable(e.userMessage());
            }
            if (families.isEditing())
                families.cancel();
            EXPECT_EQ(stored(), before);
        }
    }

    atOtherDesk([&](DataSetUsers& users) {
        users.removeUser(clerk);
        users.addUser(clerk, QStringLiteral("pw"), QStringLiteral("Full Access"));
    });
    roads[0].write();
    EXPECT_NE(stored(), before);
}

// The shared server file lost the sslmode the workstation joined with, or names a lower one: a
// stand-in at the server's own address, in the clear, gets nothing, not even a connection, from
// either program and either kind of login, and the words name both channels. The file as the
// workstation joined it goes to the stand-in only over that channel, which the stand-in cannot
// give: it hears a request for a secure connection and no login.
TEST_F(KnownServerLoginTest, AServerFileThatWeakensTheChannelIsRefusedBeforeAnythingIsSent)
{
    KeepPasswordsOnKnownServers();
    struct Case {
        const char* name;
        const char* fileSslMode;
        bool userLogins;
        qel::db::OpenMode configuration;
        bool refused;
    };
    const Case cases[] = {
        {"line deleted, users' own logins, main program", "", true, qel::db::OpenMode::ReadWrite, true},
        {"line deleted, the set's one login, companion", "", false, qel::db::OpenMode::ReadOnly, true},
        {"lowered, the set's one login, main program", "prefer", false, qel::db::OpenMode::ReadWrite, true},
        {"lowered, users' own logins, companion", "allow", true, qel::db::OpenMode::ReadOnly, true},
        {"as joined, users' own logins, main program", "require", true, qel::db::OpenMode::ReadWrite, false},
        {"as joined, the set's one login, companion", "require", false, qel::db::OpenMode::ReadOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::StandInServer standIn;
        ASSERT_NE(standIn.port(), 0);
        joinedAfresh(standInFile(standIn.port(), c.userLogins, QString::fromLatin1(c.fileSslMode)),
                     QStringLiteral("127.0.0.1"), standIn.port(), QStringLiteral("require"), c.configuration);
        ASSERT_TRUE(Program().ConfigOK);
        int typedOwnerPassword = 0;
        countOwnerPasswordQuestions(typedOwnerPassword);

        ScriptedPrompts prompts;
        if (c.refused && c.configuration == qel::db::OpenMode::ReadWrite)
            prompts.thenAnswer(Answer::No, QStringLiteral("Accept the change?"));
        qel::db::Connection connection;
        DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
        login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
            return LoginCredentials{QStringLiteral("clerk"), QStringLiteral("secret-typed-pw")};
        });
        EXPECT_EQ(login.LogIn(), Result::EndProgram);
        EXPECT_EQ(typedOwnerPassword, 0);
        EXPECT_TRUE(standIn.passwords().isEmpty()) << qPrintable(standIn.passwords().join(QLatin1Char(',')));
        EXPECT_TRUE(standIn.logins().isEmpty()) << qPrintable(standIn.logins().join(QLatin1Char(',')));
        EXPECT_FALSE(connection.isOpen());
        if (c.refused) {
            EXPECT_EQ(standIn.connections(), 0);
            ASSERT_FALSE(prompts.shown().empty());
            const QString said = prompts.shown().front().text;
            EXPECT_TRUE(said.contains(QStringLiteral("a weaker check of the server than this workstation was set up "
                                                     "with (sslmode=require)")))
                << qPrintable(said);
        } else {
            EXPECT_GT(standIn.connections(), 0); // said as a server out of reach, once for a while
        }
        EXPECT_EQ(storedRows().front().ServerSslMode, QStringLiteral("require"));
        ConfigurationTable().Close();
    }
}

// A refused login of a set whose users have logins of their own sends nothing more: neither the
// owner login with its password from the password file, nor anything else. The stand-in at the
// server's address hears the typed login alone, at each attempt, in either program.
TEST_F(KnownServerLoginTest, AfterARefusedLoginNothingButTheTypedLoginReachesTheServer)
{
    const QByteArray storedBefore = qgetenv("PGPASSWORD");
    qputenv("PGPASSWORD", "owner-stored-pw"); // the owner's password as the client library would find it
    KeepPasswordsOnKnownServers();
    for (const qel::db::OpenMode mode : {qel::db::OpenMode::ReadWrite, qel::db::OpenMode::ReadOnly}) {
        SCOPED_TRACE(mode == qel::db::OpenMode::ReadWrite ? "main program" : "lookup program");
        qel::test::StandInServer standIn;
        ASSERT_NE(standIn.port(), 0);
        joinedAfresh(standInFile(standIn.port(), true), QStringLiteral("127.0.0.1"), standIn.port(),
                     QStringLiteral("prefer"), mode);
        ASSERT_TRUE(Program().ConfigOK);
        int typedOwnerPassword = 0;
        countOwnerPasswordQuestions(typedOwnerPassword);

        ScriptedPrompts prompts;
        qel::db::Connection connection;
        DataSetLogin login(connection, mode, QStringLiteral("QEL"));
        int asked = 0;
        login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
            ++asked;
            return LoginCredentials{QStringLiteral("Ruth"), QStringLiteral("ruths-typed-pw")};
        });
        EXPECT_EQ(login.LogIn(), Result::EndProgram);
        EXPECT_EQ(asked, MaxLoginAttempts);
        EXPECT_EQ(typedOwnerPassword, 0);
        EXPECT_EQ(standIn.logins(), QStringList(MaxLoginAttempts, QStringLiteral("qel_church.ruth")))
            << qPrintable(standIn.logins().join(QLatin1Char(',')));
        for (const QString& password : standIn.passwords())
            EXPECT_EQ(password, QStringLiteral("ruths-typed-pw"));
        ConfigurationTable().Close();
    }
    qputenv("PGPASSWORD", storedBefore);
}

// A set's file that names a stronger channel than the one kept is taken, and once the set was
// opened over it the main program keeps it: deleting the line again is then refused. A companion,
// which does not write the configuration, keeps what it had.
TEST_F(KnownServerLoginTest, AStrongerChannelTheSetWasOpenedOverIsKept)
{
    if (!qel::test::isConfigured(qel::test::Backend::PostgreSQL))
        GTEST_SKIP() << qel::test::NoTestServer;
    qel::test::DataSetFixture set(qel::test::Backend::PostgreSQL);
    ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
    set.makeCurrent();
    const QString serverFile = SetDatabase::ServerFilePath(set.dictionaryPath());
    qel::db::ServerAddress named = SetDatabase::ReadServerFile(serverFile);
    ASSERT_TRUE(named.sslMode.isEmpty());
    dataFolder_ = QFileInfo(set.dictionaryPath()).absolutePath() + QLatin1Char('/');
    KeepPasswordsOnKnownServers();
    struct Case {
        qel::db::OpenMode configuration;
        const char* kept;
    };
    for (const Case& c : {Case{qel::db::OpenMode::ReadOnly, "disable"}, Case{qel::db::OpenMode::ReadWrite, "prefer"}}) {
        SCOPED_TRACE(c.kept);
        joinedAfresh(named, named.host, named.port, QStringLiteral("disable"), c.configuration);
        ASSERT_TRUE(Program().ConfigOK);
        {
            qel::db::Connection opened;
            SetDatabase::Open(opened, set.dictionaryPath());
            EXPECT_TRUE(opened.isOpen());
        }
        ConfigurationTable().Close();
        EXPECT_EQ(storedRows().front().ServerSslMode, QString::fromLatin1(c.kept));
    }
    OpenConfiguration();
    qel::db::ServerAddress lowered = named;
    lowered.sslMode = QStringLiteral("disable");
    SetDatabase::WriteServerFile(serverFile, lowered);
    qel::db::Connection refused;
    EXPECT_THROW(SetDatabase::Open(refused, set.dictionaryPath()), SetDatabase::ServerChangedError);
    EXPECT_FALSE(refused.isOpen());
    SetDatabase::WriteServerFile(serverFile, named);
    ConfigurationTable().Close();
}

} // namespace
