/*
 * Tests OpenConfiguration, the start-up step that reads the configuration table in the system
 * folder and picks the set the program runs on. The cases are a missing data folder, several sets,
 * a table with no rows, a null web-video field, an older column layout, and a table another
 * program already holds. Each test writes rows with writeTable, scripts the user's answers with
 * ScriptedPrompts, calls OpenConfiguration, and then checks the global Program() state and the
 * rows storedRows reads back. A successful opening leaves the table open and held, so tests close
 * ConfigurationTable() before opening the file again.
 */
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

class OpenConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system_.isValid());
        // Program() is global, so each test points the system folder at its own temporary folder
        // and resets DataPath and ConfigOK; otherwise an earlier test's successful opening would
        // show through.
        Program().SystemDir = system_.path();
        Program().DataPath.clear();
        Program().ConfigOK = false;
    }

    // A data folder that exists, with a trailing separator as the table keeps it.
    QString existingFolder(const QString& name)
    {
        QDir(system_.path()).mkpath(name);
        return system_.file(name) + QLatin1Char('/');
    }
    // Same path shape as existingFolder but never created, so OpenConfiguration finds the set's
    // folder missing.
    QString missingFolder(const QString& name) { return system_.file(name) + QLatin1Char('/'); }

    void writeTable(const QList<ConfigurationRow>& rows)
    {
        CreateConfigurationTable();
        TConfigurationTable& table = ConfigurationTable();
        table.Open(TConfigurationTable::ConfigIdNumOrder);
        for (const auto& row : rows)
            table.Append(row);
        // Closing releases the file, which an open table holds for sole use, so OpenConfiguration
        // can take it afterwards.
        table.Close();
    }

    static ConfigurationRow row(int rank, const QString& description, const QString& path,
                                std::optional<bool> webVideo = true)
    {
        ConfigurationRow r;
        r.FileRank = rank;
        r.FileDescription = description;
        r.ServerConnection = QStringLiteral("Local");
        r.DataFilesPath = path;
        // The picture path is derived from the description, e.g. "Second" gives
        // "/pictures/Second/", which SeveralSetsAreTriedInRankOrder checks through PicturesFolder.
        r.PicPath = QStringLiteral("/pictures/") + description + QLatin1Char('/');
        // Passing std::nullopt leaves UseWebVideo null, the case the web-video and reader tests
        // depend on.
        r.UseWebVideo = webVideo;
        r.VideoPath = QStringLiteral("/videos/");
        return r;
    }

    // The stored rows, read afresh from the file.
    QList<ConfigurationRow> storedRows()
    {
        // While the global table is open, a second TConfigurationTable opening the same file
        // throws LockError (see TableIsHeldForSoleUse), so it is closed first.
        ConfigurationTable().Close();
        TConfigurationTable table;
        table.SetFolder(system_.path());
        table.Open(TConfigurationTable::ConfigIdNumOrder);
        return table.Rows();
    }

    qel::test::TempFolder system_;
};

TEST_F(OpenConfigurationTest, OneSetWithAMissingFolder)
{
    struct Case {
        const char* name;
        Answer answer;
        bool chooseFolder;
        std::optional<QString> chosen; // nullptr: the folder dialog is cancelled
        bool configOK;
    };
    const QString chosenFolder = existingFolder(QStringLiteral("Found"));
    const std::vector<Case> cases = {
        {"yes and a folder chosen", Answer::Yes, true, chosenFolder.chopped(1), true},
        {"yes and the folder dialog cancelled", Answer::Yes, true, std::nullopt, false},
        {"no", Answer::No, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file makes each case start from a new table holding only its one row.
        QFile::remove(system_.file(TConfigurationTable::FileName));
        const QString missing = missingFolder(QStringLiteral("Gone"));
        writeTable({row(1, QStringLiteral("Church"), missing)});

        ScriptedPrompts prompts;
        // With only one set in the table, Yes leads on to the folder dialog, which the cases that
        // answer Yes script next.
        prompts.thenAnswer(c.answer, QStringLiteral("currently defined for QEL is not valid:\r\r") + missing);
        if (c.chooseFolder)
            prompts.thenChooseFolder(c.chosen);
        OpenConfiguration();

        EXPECT_EQ(Program().ConfigOK, c.configOK);
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 1);
        EXPECT_EQ(prompts.shown().front().helpContext, 14);
        if (c.configOK) {
            // The dialog hands the folder back without its trailing separator, and the opening
            // restores it, e.g. ".../Found" becomes ".../Found/".
            EXPECT_EQ(Program().DataPath.str(), chosenFolder);
            EXPECT_EQ(Program().DictionaryPath.str(), chosenFolder + QStringLiteral("QEL2009.ADD"));
            EXPECT_EQ(Program().CurrentServerConnection.str(), QStringLiteral("Local"));
            EXPECT_TRUE(ConfigurationTable().IsOpen());
        }
        // The row follows the chosen folder; otherwise it keeps its old one.
        EXPECT_EQ(storedRows().front().DataFilesPath, c.configOK ? chosenFolder : missing);
    }
}

TEST_F(OpenConfigurationTest, SeveralSetsAreTriedInRankOrder)
{
    const QString second = existingFolder(QStringLiteral("Second"));
    const QString missing = missingFolder(QStringLiteral("Gone"));
    // Stored out of rank order: the walk goes by rank, then description.
    writeTable({row(2, QStringLiteral("Second"), second), row(1, QStringLiteral("Default"), missing)});

    {
        ScriptedPrompts prompts;
        // Yes on the rank-1 set with the missing folder carries the walk on to the rank-2 set
        // "Second"; no folder dialog is scripted.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("set is not valid:\r\r") + missing);
        OpenConfiguration();
        EXPECT_TRUE(Program().ConfigOK);
        EXPECT_EQ(Program().DataPath.str(), second);
        EXPECT_EQ(Program().PicturesFolder.str(), QStringLiteral("/pictures/Second/"));
        EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("Second"));
        EXPECT_EQ(ConfigurationTable().RecNo(), 1);
    }
    // A successful opening leaves the table held, so it is closed before the next start.
    ConfigurationTable().Close();
    {
        ScriptedPrompts prompts;
        // No on the first question stops the walk at once, even though "Second" still has its
        // folder.
        prompts.thenAnswer(Answer::No);
        OpenConfiguration();
        EXPECT_FALSE(Program().ConfigOK);
    }
    ConfigurationTable().Close();
    {
        // Yes on the last set with a missing folder ends the walk without a further question.
        QDir(second).removeRecursively();
        ScriptedPrompts prompts;
        // One answer for each set, since both folders are now missing.
        prompts.thenAnswer(Answer::Yes).thenAnswer(Answer::Yes);
        OpenConfiguration();
        EXPECT_FALSE(Program().ConfigOK);
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 2);
    }
}

TEST_F(OpenConfigurationTest, EmptyTableAsksOnceWithAnEmptyPathAndNeverRuns)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        QFile::remove(system_.file(TConfigurationTable::FileName));
        writeTable({});
        ScriptedPrompts prompts;
        // With no rows the question still comes, with an empty path between the carriage returns;
        // neither answer lets the program run.
        prompts.thenAnswer(answer, QStringLiteral("set is not valid:\r\r\r\r"));
        OpenConfiguration();
        EXPECT_FALSE(Program().ConfigOK);
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 1);
        ConfigurationTable().Close();
    }
}

TEST_F(OpenConfigurationTest, EmptyWebVideoIsWrittenTrueOnlyWhenTheSetIsAlone)
{
    const QString data = existingFolder(QStringLiteral("Data"));
    writeTable({row(1, QStringLiteral("Church"), data, std::nullopt)});
    {
        ScriptedPrompts prompts;
        OpenConfiguration();
        EXPECT_TRUE(Program().ConfigOK);
        EXPECT_TRUE(Program().WebVideoEnabled);
        EXPECT_EQ(storedRows().front().UseWebVideo, std::optional<bool>(true));
    }

    QFile::remove(system_.file(TConfigurationTable::FileName));
    // A second set reverses both results: the null stays in the file and web video is off for the
    // run, whereas the lone set above was enabled and had true written back.
    writeTable({row(1, QStringLiteral("Church"), data, std::nullopt), row(2, QStringLiteral("Other"), data)});
    {
        ScriptedPrompts prompts;
        OpenConfiguration();
        EXPECT_TRUE(Program().ConfigOK);
        EXPECT_FALSE(Program().WebVideoEnabled);
        EXPECT_FALSE(storedRows().front().UseWebVideo.has_value());
    }
}

TEST_F(OpenConfigurationTest, OlderLayoutGetsTheMissingFields)
{
    const QString data = existingFolder(QStringLiteral("Data"));
    {
        // The layout of an older program: no pictures, web video or video fields, a wider connection.
        qel::db::Connection old;
        // The table is built straight over SQLite with the older columns, bypassing
        // CreateConfigurationTable, so OpenConfiguration meets the old layout.
        old.openSqlite(system_.file(TConfigurationTable::FileName));
        old.exec(QStringLiteral("CREATE TABLE \"QEL Configuration\" (\"Config ID Num\" INTEGER PRIMARY KEY "
                                "AUTOINCREMENT, \"File Rank\" INTEGER, \"FileDescription\" VARCHAR(30), "
                                "\"ServerConnection\" VARCHAR(10), \"DataFilesPath\" VARCHAR(200))"));
        old.exec(QStringLiteral("INSERT INTO \"QEL Configuration\" (\"File Rank\", \"FileDescription\", "
                                "\"ServerConnection\", \"DataFilesPath\") VALUES (?, ?, ?, ?)"),
                 {1, QStringLiteral("Church"), QStringLiteral("Network"), data});
    }

    ScriptedPrompts prompts;
    // Opening brings the table to the current layout. The missing picture field reads empty, web
    // video is taken as on and written as true, and the path and connection carry over.
    OpenConfiguration();
    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_EQ(Program().DataPath.str(), data);
    EXPECT_TRUE(Program().PicturesFolder.isEmpty());
    EXPECT_TRUE(Program().WebVideoEnabled);
    EXPECT_EQ(Program().CurrentServerConnection.str(), QStringLiteral("Network"));
    EXPECT_TRUE(ConfigurationTable().HasCurrentLayout());

    const QList<ConfigurationRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().UseWebVideo, std::optional<bool>(true));
    EXPECT_EQ(rows.front().DataFilesPath, data);

    // A second start finds the current layout and changes nothing.
    OpenConfiguration();
    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_EQ(storedRows().size(), 1);
}

TEST_F(OpenConfigurationTest, TableIsHeldForSoleUse)
{
    writeTable({row(1, QStringLiteral("Church"), existingFolder(QStringLiteral("Data")))});
    ScriptedPrompts prompts;
    OpenConfiguration();
    ASSERT_TRUE(Program().ConfigOK);

    TConfigurationTable other;
    other.SetFolder(Program().SystemDir);
    // While the program holds the table after its opening, any other open of the file is refused
    // with LockError.
    EXPECT_THROW(other.Open(), qel::db::LockError);

    // A second program's start gets a clear message and does not run.
    ConfigurationTable().Close();
    // Now "other" holds the file in place of a second program, and OpenConfiguration must report
    // this through an error prompt rather than let the LockError escape.
    other.Open();
    OpenConfiguration();
    EXPECT_FALSE(Program().ConfigOK);
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("in use by another QEL program")));
}

TEST_F(OpenConfigurationTest, AReaderOpensBesideTheProgramThatHoldsItAndWritesNothingBack)
{
    const QString missing = missingFolder(QStringLiteral("Gone"));
    const QString chosen = existingFolder(QStringLiteral("Found"));
    writeTable({row(1, QStringLiteral("Church"), missing, std::nullopt)});
    // The main program holds the table for the run.
    TConfigurationTable program;
    program.SetFolder(Program().SystemDir);
    program.Open();

    ScriptedPrompts prompts;
    // The reader still asks about the missing folder and takes the chosen one, which is given
    // without its trailing separator.
    prompts.thenAnswer(Answer::Yes, missing).thenChooseFolder(chosen.chopped(1));
    OpenConfiguration(qel::db::OpenMode::ReadOnly);
    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 0) << qPrintable(prompts.lastText());
    EXPECT_TRUE(ConfigurationTable().IsReadOnly());
    // The run goes on the folder chosen and the web video given, kept in memory only.
    EXPECT_EQ(Program().DataPath.str(), chosen);
    EXPECT_TRUE(Program().WebVideoEnabled);
    // The holder is released so storedRows can open the file. The row still has its missing folder
    // and null web video, because the reader wrote nothing back.
    program.Close();
    const QList<ConfigurationRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().DataFilesPath, missing);
    EXPECT_FALSE(rows.front().UseWebVideo.has_value());
}

} // namespace
