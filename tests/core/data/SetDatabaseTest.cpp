#include "core/data/SetDatabase.h"

#include "platform/db/Error.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QFile>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::TempFolder;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(SetDatabaseTest, ServerFileNamesTheServerAndNeverCarriesAPassword)
{
    TempFolder folder;
    const QString path = folder.file(SetDatabase::ServerFileName);
    writeText(path, "# office server\nhost = db.example.org\nport=6543\ndatabase=church\nuser=secretary\n"
                    "sslmode=require\npassword=secret\n");
    const qel::db::ServerAddress read = SetDatabase::ReadServerFile(path);
    EXPECT_EQ(read.host, "db.example.org");
    EXPECT_EQ(read.port, 6543);
    EXPECT_EQ(read.database, "church");
    EXPECT_EQ(read.user, "secretary");
    EXPECT_EQ(read.sslMode, "require");
    EXPECT_TRUE(read.password.isEmpty());

    qel::db::ServerAddress written = read;
    written.password = QStringLiteral("hunter2");
    SetDatabase::WriteServerFile(path, written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("hunter2"));
    const qel::db::ServerAddress again = SetDatabase::ReadServerFile(path);
    EXPECT_EQ(again.host, read.host);
    EXPECT_EQ(again.port, read.port);
    EXPECT_EQ(again.sslMode, read.sslMode);
}

TEST(SetDatabaseTest, AFaultyServerFileIsRefusedWithItsFault)
{
    const struct {
        QByteArray text;
        const char* fault;
    } cases[] = {
        {"host=h\ndatabase=d\n", "must name the host"},
        {"host=h\nport=eighty\ndatabase=d\nuser=u\n", "no valid port"},
        {"host=h\ndatabase=d\nuser=u\nsslmode=require;host=elsewhere\n", "unknown sslmode"},
    };
    TempFolder folder;
    const QString path = folder.file(SetDatabase::ServerFileName);
    for (const auto& c : cases) {
        writeText(path, c.text);
        try {
            SetDatabase::ReadServerFile(path);
            ADD_FAILURE() << c.text.constData();
        } catch (const qel::db::ValidationError& e) {
            EXPECT_TRUE(e.userMessage().contains(QLatin1String(c.fault))) << e.userMessage().toStdString();
        }
    }
    EXPECT_THROW(SetDatabase::ReadServerFile(folder.file(QStringLiteral("missing.txt"))), qel::db::ValidationError);

    // A link, a FIFO or gigabytes in its place are refused at once by name; a save replaces the
    // folder's own entry.
    using qel::test::CraftedFile;
    for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Huge}) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        TempFolder crafted;
        qel::test::CraftedSetup setup;
        qel::test::craft(kind, crafted.path(), SetDatabase::ServerFileName, setup, "host=h\ndatabase=d\nuser=u\n");
        try {
            SetDatabase::ReadServerFile(setup.path);
            ADD_FAILURE() << "read";
        } catch (const qel::db::ValidationError& e) {
            EXPECT_TRUE(e.userMessage().contains(setup.path)) << e.userMessage().toStdString();
        }
        qel::db::ServerAddress address;
        address.host = QStringLiteral("office-pc");
        address.database = QStringLiteral("qel");
        address.user = QStringLiteral("secretary");
        if (kind == CraftedFile::Fifo) {
            EXPECT_THROW(SetDatabase::WriteServerFile(setup.path, address), qel::db::ValidationError);
        } else {
            SetDatabase::WriteServerFile(setup.path, address);
            EXPECT_EQ(SetDatabase::ReadServerFile(setup.path).host, QStringLiteral("office-pc"));
        }
        EXPECT_TRUE(setup.outsideUnchanged());
    }
}

TEST(SetDatabaseTest, TheSetsServerConnectionChoosesWhereItsTablesAre)
{
    TempFolder folder;
    const QString dictionary = folder.file(QStringLiteral("QEL2009.ADD"));

    EXPECT_FALSE(SetDatabase::Exists(dictionary, QStringLiteral("Local")));
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::Nothing);
    qel::db::Connection local;
    SetDatabase::Open(local, dictionary, QStringLiteral("Local"));
    EXPECT_EQ(local.databaseFile(), dictionary);
    local.close();
    EXPECT_TRUE(SetDatabase::Exists(dictionary, QStringLiteral("Local")));
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::LocalSet);

    // A server file beside the local set's file makes no one set: neither is opened, whatever the
    // configuration says.
    qel::db::ServerAddress elsewhere;
    elsewhere.host = QStringLiteral("church-server");
    elsewhere.database = QStringLiteral("qel_church");
    elsewhere.user = QStringLiteral("secretary");
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary), elsewhere);
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::BothFiles);
    for (const QString& kind : {QStringLiteral("Local"), SetDatabase::Network}) {
        qel::db::Connection refused;
        try {
            SetDatabase::Open(refused, dictionary, kind);
            ADD_FAILURE() << "opened as " << kind.toStdString();
        } catch (const qel::db::ValidationError& e) {
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("holds both \"QEL2009.ADD\""))) << e.userMessage().toStdString();
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("\"QEL Server.txt\""))) << e.userMessage().toStdString();
        }
        EXPECT_FALSE(refused.isOpen());
    }
    ASSERT_TRUE(QFile::remove(dictionary));
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::ServerSet);

    qel::test::ScratchDatabase server;
    if (!server.create())
        GTEST_SKIP() << qel::test::NoTestServer;
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary), server.address());
    EXPECT_TRUE(SetDatabase::Exists(dictionary, SetDatabase::Network));

    qel::db::Connection network;
    SetDatabase::Open(network, dictionary, SetDatabase::Network);
    EXPECT_TRUE(network.databaseFile().isEmpty());
    EXPECT_EQ(network.scalar(QStringLiteral("SELECT current_database()")).toString(), server.address().database);

    // Reopened on the same server after being closed, as a restore does.
    const qel::db::OpenedOn target = network.openedOn();
    network.close();
    network.reopen(target);
    EXPECT_TRUE(network.isOpen());
}

TEST(SetDatabaseTest, AServerThatAsksForAPasswordIsAnsweredThroughThePromptOnceASession)
{
    qel::test::ScratchDatabase server;
    if (!server.create())
        GTEST_SKIP() << qel::test::NoTestServer;
    const QString password = server.address().password;
    if (password.isEmpty())
        GTEST_SKIP() << "the test server asks for no password";
    // Neither the environment nor a password file answers for the user here.
    const QByteArray environment = qgetenv("PGPASSWORD");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", "/nonexistent/.pgpass");

    TempFolder folder;
    const QString dictionary = folder.file(QStringLiteral("QEL2009.ADD"));
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary), server.address());
    std::vector<std::optional<QString>> answers{std::nullopt, QStringLiteral("wrong"), password};
    int asked = 0;
    SetDatabase::SetPasswordPrompt([&](const QString& host, const QString& user) -> std::optional<QString> {
        EXPECT_EQ(host, server.address().host);
        EXPECT_EQ(user, server.address().user);
        return answers.at(size_t(asked++));
    });

    qel::db::Connection db;
    EXPECT_THROW(SetDatabase::Open(db, dictionary, SetDatabase::Network), qel::db::DatabaseError) << "cancelled";
    EXPECT_THROW(SetDatabase::Open(db, dictionary, SetDatabase::Network), qel::db::DatabaseError) << "wrong";
    SetDatabase::Open(db, dictionary, SetDatabase::Network);
    EXPECT_TRUE(db.isOpen());
    qel::db::Connection again;
    SetDatabase::Open(again, dictionary, SetDatabase::Network);
    EXPECT_EQ(asked, 3) << "the password given is kept for the session";

    SetDatabase::SetPasswordPrompt({});
    qunsetenv("PGPASSFILE");
    if (!environment.isEmpty())
        qputenv("PGPASSWORD", environment);
}
