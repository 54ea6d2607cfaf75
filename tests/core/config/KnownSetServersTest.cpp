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

    void serverFile(const QString& name, const QString& host, int port) const
    {
        qel::db::ServerAddress server;
        server.host = host;
        server.port = port;
        server.database = QStringLiteral("qel_") + name;
        server.user = QStringLiteral("secretary");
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

    KeepServerOfSet(folder(QStringLiteral("church")), {QStringLiteral("office-pc"), 5433});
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

// A configuration made before the workstations kept their server: the main program, which writes
// the table, keeps the server the set's file names at its first opening (the one the workstation
// has used all along); a companion program, which only reads the table, keeps none and refuses.
TEST_F(KnownSetServersTest, AnOlderConfigurationKeepsTheServerItUsesWhereTheTableMayBeWritten)
{
    {
        // The layout before: no server fields.
        qel::db::Connection old;
        old.openSqlite(work_.file(TConfigurationTable::FileName));
        old.exec(QStringLiteral("CREATE TABLE \"QEL Configuration\" (\"Config ID Num\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "\"File Rank\" INTEGER, \"FileDescription\" VARCHAR(30), \"ServerConnection\" VARCHAR(7), "
                                "\"DataFilesPath\" VARCHAR(200), \"PicPath\" VARCHAR(200), \"UseWebVideo\" INTEGER, "
                                "\"VideoPath\" VARCHAR(200))"));
        old.exec(QStringLiteral("INSERT INTO \"QEL Configuration\" (\"File Rank\", \"FileDescription\", \"ServerConnection\", "
                                "\"DataFilesPath\", \"UseWebVideo\") VALUES (1, 'church', 'Network', ?, 1)"),
                 {folder(QStringLiteral("church"))});
    }
    qel::test::ScriptedPrompts prompts;
    OpenConfiguration(qel::db::OpenMode::ReadOnly);
    ASSERT_TRUE(Program().ConfigOK);
    EXPECT_TRUE(opened(QStringLiteral("church")).contains(QStringLiteral("made by an older QEL")))
        << qPrintable(opened(QStringLiteral("church")));
    ConfigurationTable().Close();
    EXPECT_TRUE(storedRows().front().ServerHost.isEmpty());

    OpenConfiguration();
    ASSERT_TRUE(Program().ConfigOK);
    EXPECT_EQ(opened(QStringLiteral("church")), QStringLiteral("office-pc"));
    serverFile(QStringLiteral("church"), QStringLiteral("collector"), 5432);
    EXPECT_TRUE(opened(QStringLiteral("church")).contains(QStringLiteral("\"collector\"")));
    ConfigurationTable().Close();
    EXPECT_EQ(storedRows().front().ServerHost, QStringLiteral("office-pc"));
}

} // namespace
