// A workstation keeps the database server it joined each set on, beside the set's folder in its own
// configuration; the set's server file, which every workstation may write, names no other server
// to it.
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

class KnownSetServersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work_.isValid());
        Program().SystemDir = work_.path();
        for (const char* folder : {"church", "school"}) {
            QDir(work_.path()).mkpath(QString::fromLatin1(folder));
            serverFile(QString::fromLatin1(folder), QStringLiteral("office-pc"), 5432);
        }
        KeepPasswordsOnKnownServers();
    }

    QString folder(const QString& name) const { return work_.file(name) + QLatin1Char('/'); }
    QString dictionary(const QString& name) const { return folder(name) + QStringLiteral("QEL2009.ADD"); }

    void serverFile(const QString& name, const QString& host, int port, const QString& sslMode = {},
                    const QString& sslRootCert = {}) const
    {
        qel::db::ServerAddress server;
        server.host = host;
        server.port = port;
        server.database = QStringLiteral("qel_") + name;
        server.user = QStringLiteral("secretary");
        server.sslMode = sslMode;
        server.sslRootCert = sslRootCert;
        SetDatabase::WriteServerFile(folder(name) + SetDatabase::ServerFileName, server);
    }

    ConfigurationRow row(const QString& name, int rank) const
    {
        ConfigurationRow r;
        r.FileRank = rank;
        r.FileDescription = name;
        r.ServerConnection = SetDatabase::Network;
        r.DataFilesPath = folder(name);
        r.UseWebVideo = true;
        return r;
    }

    QList<ConfigurationRow> storedRows() const
    {
        TConfigurationTable table;
        table.SetFolder(work_.path());
        table.Open(TConfigurationTable::ConfigIdNumOrder, qel::db::OpenMode::ReadOnly);
        return table.Rows();
    }

    // The server each set's opening goes to: its host, or the refusal.
    QString opened(const QString& name) const
    {
        try {
            return SetDatabase::ServerOfSet(dictionary(name)).host;
        } catch (const SetDatabase::ServerChangedError& e) {
            return e.userMessage();
        }
    }

    // A configuration of an earlier layout, its one row the church's set on "office-pc" where the
    // layout keeps the server.
    enum class OlderLayout { WithoutServer, ServerWithoutChannel };
    void olderConfiguration(OlderLayout layout) const
    {
        const bool server = layout == OlderLayout::ServerWithoutChannel;
        qel::db::Connection old;
        old.openSqlite(work_.file(TConfigurationTable::FileName));
        old.exec(QStringLiteral("CREATE TABLE \"QEL Configuration\" (\"Config ID Num\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "\"File Rank\" INTEGER, \"FileDescription\" VARCHAR(30), \"ServerConnection\" VARCHAR(7), "
                                "\"DataFilesPath\" VARCHAR(200), \"PicPath\" VARCHAR(200), \"UseWebVideo\" INTEGER, "
                                "\"VideoPath\" VARCHAR(200)%1)")
                     .arg(server ? QStringLiteral(", \"ServerHost\" VARCHAR(255), \"ServerPort\" INTEGER") : QString()));
        old.exec(QStringLiteral("INSERT INTO \"QEL Configuration\" (\"File Rank\", \"FileDescription\", \"ServerConnection\", "
                                "\"DataFilesPath\", \"UseWebVideo\"%1) VALUES (1, 'church', 'Network', ?, 1%2)")
                     .arg(server ? QStringLiteral(", \"ServerHost\", \"ServerPort\"") : QString(),
                          server ? QStringLiteral(", 'office-pc', 5432") : QString()),
                 {folder(QStringLiteral("church"))});
    }

    qel::test::TempFolder work_;
};

// Joining a set keeps the server its file names then; a file that names another server later, or
// the same server on another port, is refused with both servers named, and the server's name in
// other capitals is the same server. An administrator's acceptance keeps the new one, in that
// set's row alone, and leaves the set in use where it was.
TEST_F(KnownSetServersTest, AWorkstationGoesOnlyToTheServerItJoinedEachSetOn)
{
    CreateConfigurationTable();
    ConfigurationTable().Open(TConfigurationTable::ConfigIdNumOrder);
    for (const auto& [name, rank] : {std::pair{QStringLiteral("church"), 1}, std::pair{QStringLiteral("school"), 2}}) {
        ConfigurationRow joined = row(name, rank);
        TakeServerOfSet(joined);
        EXPECT_EQ(joined.ServerHost, QStringLiteral("office-pc"));
        EXPECT_EQ(joined.ServerPort, 5432);
        ConfigurationTable().Append(joined);
    }
    ConfigurationTable().LocateConfigIdNum(1);

    struct Case {
        const char* host;
        int port;
        const char* opened;
    };
    const Case cases[] = {
        {"OFFICE-PC", 5432, "OFFICE-PC"},
        {"collector", 5432, "names the database server \"collector\" (port 5432), but this workstation was set up "
                            "with the database server \"office-pc\" (port 5432)"},
        {"office-pc", 5433, "names the database server \"office-pc\" (port 5433)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        serverFile(QStringLiteral("church"), QString::fromLatin1(c.host), c.port);
        EXPECT_TRUE(opened(QStringLiteral("church")).contains(QString::fromLatin1(c.opened)))
            << qPrintable(opened(QStringLiteral("church")));
    }

    KeepServerOfSet(folder(QStringLiteral("church")), {QStringLiteral("office-pc"), 5433, QStringLiteral("prefer"), {}});
    EXPECT_EQ(opened(QStringLiteral("church")), QStringLiteral("office-pc"));
    EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("church"));
    serverFile(QStringLiteral("school"), QStringLiteral("office-pc"), 5433);
    EXPECT_TRUE(opened(QStringLiteral("school")).contains(QStringLiteral("(port 5433), but")));
    ConfigurationTable().Close();
    const QList<ConfigurationRow> stored = storedRows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].ServerPort, 5433);
    EXPECT_EQ(stored[1].ServerPort, 5432);
}

// A workstation keeps the channel it joined each set over, beside its server: a server file that
// checks the server less (its sslmode line deleted or lowered, another root certificate named) is
// refused as a moved server is, naming both channels; one as strong or stronger is taken. An
// administrator's acceptance keeps the channel accepted.
TEST_F(KnownSetServersTest, AWorkstationRefusesAServerFileThatWeakensTheChannelItJoinedOver)
{
    const QString rootCert = QStringLiteral("/etc/qel/root.crt");
    serverFile(QStringLiteral("church"), QStringLiteral("office-pc"), 5432, QStringLiteral("verify-full"), rootCert);
    CreateConfigurationTable();
    ConfigurationTable().Open(TConfigurationTable::ConfigIdNumOrder);
    for (const auto& [name, rank] : {std::pair{QStringLiteral("church"), 1}, std::pair{QStringLiteral("school"), 2}}) {
        ConfigurationRow joined = row(name, rank);
        TakeServerOfSet(joined);
        ConfigurationTable().Append(joined);
    }
    ConfigurationTable().LocateConfigIdNum(1);

    struct Case {
        const char* host;
        const char* sslMode;
        const char* rootCert;
        const char* opened;
    };
    const Case cases[] = {
        {"office-pc", "", "",
         "names the database server \"office-pc\" (port 5432) with sslmode=prefer, a weaker check of the server than "
         "this workstation was set up with (sslmode=verify-full and sslrootcert=/etc/qel/root.crt).\r\rNothing is sent "
         "with sslmode=prefer until"},
        {"office-pc", "require", "/etc/qel/root.crt", "with sslmode=require, a weaker check"},
        {"office-pc", "verify-full", "/srv/qel/Data/other.crt",
         "with sslmode=verify-full and sslrootcert=/srv/qel/Data/other.crt, a weaker check"},
        {"collector", "", "",
         "names the database server \"collector\" (port 5432) with sslmode=prefer, a weaker check of the server than "
         "this workstation was set up with (sslmode=verify-full and sslrootcert=/etc/qel/root.crt), but this "
         "workstation was set up with the database server \"office-pc\" (port 5432)"},
        {"office-pc", "verify-full", "/etc/qel/root.crt", "office-pc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.sslMode + " " + c.rootCert);
        serverFile(QStringLiteral("church"), QString::fromLatin1(c.host), 5432, QString::fromLatin1(c.sslMode),
                   QString::fromLatin1(c.rootCert));
        EXPECT_TRUE(opened(QStringLiteral("church")).contains(QString::fromLatin1(c.opened)))
            << qPrintable(opened(QStringLiteral("church")));
    }

    // The school was joined with no sslmode named: the client library's own, which any is as strong as.
    for (const char* mode : {"", "prefer", "require", "verify-full"}) {
        serverFile(QStringLiteral("school"), QStringLiteral("office-pc"), 5432, QString::fromLatin1(mode));
        EXPECT_EQ(opened(QStringLiteral("school")), QStringLiteral("office-pc")) << mode;
    }
    serverFile(QStringLiteral("school"), QStringLiteral("office-pc"), 5432, QStringLiteral("disable"));
    EXPECT_TRUE(opened(QStringLiteral("school")).contains(QStringLiteral("with sslmode=disable, a weaker check")));

    KeepServerOfSet(folder(QStringLiteral("church")), {QStringLiteral("office-pc"), 5432, QStringLiteral("require"), {}});
    serverFile(QStringLiteral("church"), QStringLiteral("office-pc"), 5432, QStringLiteral("require"));
    EXPECT_EQ(opened(QStringLiteral("church")), QStringLiteral("office-pc"));
    ConfigurationTable().Close();
    const QList<ConfigurationRow> stored = storedRows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].ServerSslMode, QStringLiteral("require"));
    EXPECT_TRUE(stored[0].ServerRootCert.isEmpty());
    EXPECT_EQ(stored[1].ServerSslMode, QStringLiteral("prefer"));
}

// A configuration made before the workstations kept their server, or its channel: the main
// program, which writes the table, keeps what the set's file names at its first opening (what the
// workstation has used all along), and a server it kept stays; a companion program, which only
// reads the table, keeps nothing and refuses.
TEST_F(KnownSetServersTest, AnOlderConfigurationKeepsWhatItLacksWhereTheTableMayBeWritten)
{
    struct Case {
        OlderLayout layout;
        const char* sslMode;      // the file's at the first opening
        const char* laterHost;    // the file's later
        const char* laterSslMode;
        const char* refused;
    };
    const Case cases[] = {
        {OlderLayout::WithoutServer, "", "collector", "", "\"collector\""},
        {OlderLayout::ServerWithoutChannel, "require", "office-pc", "", "with sslmode=prefer, a weaker check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        QFile::remove(work_.file(TConfigurationTable::FileName));
        olderConfiguration(c.layout);
        serverFile(QStringLiteral("church"), QStringLiteral("office-pc"), 5432, QString::fromLatin1(c.sslMode));
        qel::test::ScriptedPrompts prompts;
        OpenConfiguration(qel::db::OpenMode::ReadOnly);
        ASSERT_TRUE(Program().ConfigOK);
        EXPECT_TRUE(opened(QStringLiteral("church")).contains(QStringLiteral("made by an older QEL")))
            << qPrintable(opened(QStringLiteral("church")));
        ConfigurationTable().Close();
        EXPECT_TRUE(storedRows().front().ServerSslMode.isEmpty());
        EXPECT_EQ(storedRows().front().ServerHost.isEmpty(), c.layout == OlderLayout::WithoutServer);

        OpenConfiguration();
        ASSERT_TRUE(Program().ConfigOK);
        EXPECT_EQ(opened(QStringLiteral("church")), QStringLiteral("office-pc"));
        serverFile(QStringLiteral("church"), QString::fromLatin1(c.laterHost), 5432, QString::fromLatin1(c.laterSslMode));
        EXPECT_TRUE(opened(QStringLiteral("church")).contains(QString::fromLatin1(c.refused)))
            << qPrintable(opened(QStringLiteral("church")));
        ConfigurationTable().Close();
        EXPECT_EQ(storedRows().front().ServerHost, QStringLiteral("office-pc"));
        EXPECT_EQ(storedRows().front().ServerSslMode, c.sslMode[0] ? QString::fromLatin1(c.sslMode) : QStringLiteral("prefer"));
    }
}

} // namespace
