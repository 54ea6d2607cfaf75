/*
 * Tests how SetDatabase reads and writes a set's server file, and how it opens a set's connection
 * from a dictionary path. ReadServerFile and WriteServerFile are checked as a pair: what one
 * writes, the other reads back. The folder test builds state step by step: first a local
 * dictionary file, then a server file beside it, then the dictionary removed. At each step it
 * checks SetInFolder and Open. ServerPasswordTest installs a single password prompt that records
 * every question in questions_ and serves replies from answers_, so each test queues answers and
 * then compares the questions asked.
 */
#include "core/data/SetDatabase.h"

#include "platform/db/Error.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::TempFolder;

namespace {

// The ASSERT only returns from this helper, so a caller goes on running after a failed open, and
// the file's old content stays in place.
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
    // The text holds a comment line, spaces around "=" and a password line; the read must take the
    // first two and leave the password out of the address.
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
    // A password is set only to prove that WriteServerFile keeps it out of the file's bytes.
    written.password = QStringLiteral("hunter2");
    SetDatabase::WriteServerFile(path, written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("hunter2"));
    // Reading the written file again shows that the fields from the first read survive a round
    // trip.
    const qel::db::ServerAddress again = SetDatabase::ReadServerFile(path);
    EXPECT_EQ(again.host, read.host);
    EXPECT_EQ(again.port, read.port);
    EXPECT_EQ(again.sslMode, read.sslMode);
}

TEST(SetDatabaseTest, AFaultyServerFileIsRefusedWithItsFault)
{
    // Each case pairs a faulty file with a phrase that its ValidationError message must contain.
    // The sslmode case shows that a value with ";host=elsewhere" attached is refused as one
    // unknown mode, not split into another key.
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
            // This is reached only when the read did not throw, so an accepted faulty file fails
            // with its text shown.
            ADD_FAILURE() << c.text.constData();
        } catch (const qel::db::ValidationError& e) {
            EXPECT_TRUE(e.userMessage().contains(QLatin1String(c.fault))) << e.userMessage().toStdString();
        }
    }
    // A file that does not exist is refused with the same error type, not read as an empty
    // address.
    EXPECT_THROW(SetDatabase::ReadServerFile(folder.file(QStringLiteral("missing.txt"))), qel::db::ValidationError);

    // A link, a FIFO or gigabytes in its place are refused at once by name; a save replaces the
    // folder's own entry.
    using qel::test::CraftedFile;
    // For each crafted kind, the read must refuse and name the path. A write must then replace a
    // link or a huge file and read back, but must throw on a FIFO. Either way,
    // setup.outsideUnchanged() must still hold.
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

    // Before any open, no local set exists and the folder holds Nothing. Open with "Local" then
    // creates the set at the dictionary path, as databaseFile() and Exists show afterwards.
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
    // ServerFilePath derives the server file's place from the dictionary path, so writing it
    // beside the local file gives BothFiles.
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary), elsewhere);
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::BothFiles);
    // Both kinds are refused alike, with a message that quotes both file names, and neither
    // connection is left open.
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
    // With the dictionary gone, only the server file remains, and the folder counts as a
    // ServerSet.
    ASSERT_TRUE(QFile::remove(dictionary));
    EXPECT_EQ(SetDatabase::SetInFolder(folder.path()), SetDatabase::FolderHolds::ServerSet);

    qel::test::ScratchDatabase server;
    // The rest needs a live test server; without one, the test is skipped after the checks above
    // have already run.
    if (!server.create())
        GTEST_SKIP() << qel::test::NoTestServer;
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary), server.address());
    EXPECT_TRUE(SetDatabase::Exists(dictionary, SetDatabase::Network));

    qel::db::Connection network;
    SetDatabase::Open(network, dictionary, SetDatabase::Network);
    // A network connection has no database file, and current_database() confirms it reached the
    // database that the server file names.
    EXPECT_TRUE(network.databaseFile().isEmpty());
    EXPECT_EQ(network.scalar(QStringLiteral("SELECT current_database()")).toString(), server.address().database);

    // Reopened on the same server after being closed, as a restore does.
    const qel::db::OpenedOn target = network.openedOn();
    network.close();
    network.reopen(target);
    EXPECT_TRUE(network.isOpen());
}

// The password the server wants, asked for as a user's login is: a refused one may be typed again,
// and the question names the server and database and says what was refused.
class ServerPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompt can only be exercised when a server exists and its address carries a
        // password, so either lack skips the test.
        if (!server_.create())
            GTEST_SKIP() << qel::test::NoTestServer;
        password_ = server_.address().password;
        if (password_.isEmpty())
            GTEST_SKIP() << "the test server asks for no password";
        // Neither the environment nor a password file answers for the user unless a test writes one.
        qunsetenv("PGPASSWORD");
        // Clearing PGPASSWORD and pointing PGPASSFILE at a path that does not exist leaves the
        // prompt as the only source of a password.
        qputenv("PGPASSFILE", "/nonexistent/.pgpass");
        SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionary_), server_.address());
        // The prompt checks that each request names the written server without a password, records
        // the question text, and pops the front answer. An empty queue yields nullopt, which the
        // first test expects to end the open with a DatabaseError.
        SetDatabase::SetPasswordPrompt([this](const SetDatabase::PasswordRequest& request) -> std::optional<QString> {
            EXPECT_EQ(request.server.host, server_.address().host);
            EXPECT_EQ(request.server.port, server_.address().port);
            EXPECT_EQ(request.server.database, server_.address().database);
            EXPECT_TRUE(request.server.password.isEmpty());
            questions_ << SetDatabase::PasswordQuestion(request);
            if (answers_.empty())
                return std::nullopt;
            const std::optional<QString> answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }
    // "Password of "qel" on the database server "127.0.0.1" (port 5432, database "…"):"
    QString asked() const
    {
        const qel::db::ServerAddress& server = server_.address();
        // arg(user, host) fills %1 and %2 together; the later calls fill %3 with the port and %4
        // with the database, in that order.
        return QStringLiteral("Password of \"%1\" on the database server \"%2\" (port %3, database \"%4\"):")
            .arg(server.user, server.host)
            .arg(server.port)
            .arg(server.database);
    }

    qel::test::ScratchDatabase server_;
    QString password_;
    TempFolder folder_;
    // This initialiser reads folder_, so folder_ must stay declared before dictionary_.
    const QString dictionary_ = folder_.file(QStringLiteral("QEL2009.ADD"));
    std::vector<std::optional<QString>> answers_;
    QStringList questions_;
};

TEST_F(ServerPasswordTest, ARefusedPasswordIsAskedAgainUpToThreeTimesAndTheRightOneKeptForTheSession)
{
    // A retry question is the first question with a refusal line put in front of it.
    const QString typedRefused = QStringLiteral("The password typed was refused.\n") + asked();
    qel::db::Connection db;
    EXPECT_THROW(SetDatabase::Open(db, dictionary_, SetDatabase::Network), qel::db::DatabaseError) << "cancelled";
    EXPECT_EQ(questions_, QStringList{asked()});

    questions_.clear();
    answers_ = {QStringLiteral("wrong"), QStringLiteral("still wrong"), QStringLiteral("wrong again"), password_};
    // Three wrong answers use up the attempts: three questions are asked, the correct fourth
    // answer is never taken, and the open fails as UnreachableError.
    EXPECT_THROW(SetDatabase::Open(db, dictionary_, SetDatabase::Network), qel::db::UnreachableError);
    EXPECT_EQ(questions_, (QStringList{asked(), typedRefused, typedRefused}));
    EXPECT_FALSE(db.isOpen());

    questions_.clear();
    answers_ = {QStringLiteral("wrong"), password_};
    SetDatabase::Open(db, dictionary_, SetDatabase::Network);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(questions_, (QStringList{asked(), typedRefused}));
    // A second connection opens without a new question, because the password accepted above is
    // kept for the session.
    qel::db::Connection again;
    SetDatabase::Open(again, dictionary_, SetDatabase::Network);
    EXPECT_EQ(questions_.size(), 2) << "the password given is kept for the session";
}

TEST_F(ServerPasswordTest, AStoredPasswordThatIsRefusedIsAskedForSayingWhere)
{
    const QString passwordFile = folder_.file(QStringLiteral("pgpass"));
    const qel::db::ServerAddress& server = server_.address();
    // The line follows the password file format host:port:database:user:password, so the outdated
    // password matches exactly this server and is tried before any question.
    writeText(passwordFile, QStringLiteral("%1:%2:%3:%4:outdated\n")
                                .arg(server.host)
                                .arg(server.port)
                                .arg(server.database, server.user)
                                .toUtf8());
    // The client library ignores a password file that others may read, so access is limited to the
    // owner.
    QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", QFile::encodeName(passwordFile));

    answers_ = {password_};
    qel::db::Connection db;
    SetDatabase::Open(db, dictionary_, SetDatabase::Network);
    EXPECT_TRUE(db.isOpen());
    // A single question is asked, and its opening line names the password file whose password was
    // refused.
    EXPECT_EQ(questions_, QStringList{QStringLiteral("The password stored in %1 was refused.\n").arg(passwordFile) + asked()});
}
