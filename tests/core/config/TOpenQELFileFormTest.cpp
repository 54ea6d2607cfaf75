/*
 * Tests TOpenQELFileForm, the list from which the user switches the program to another set in the
 * configuration table. The fixture writes three sets and opens the configuration so the rank-1 set
 * is in use. Each test builds the form over ConfigurationTable() with a callback that counts how
 * often the form closes the main tables. Selecting a list row moves the table's current row with
 * it, and OKClick returns whether the form closes. When the chosen set's folder is missing, both
 * the table and the list go back to the set in use.
 */
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/config/TOpenQELFileForm.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;

namespace {

// Three sets; "Second" and "Gone" share rank 2, and the folder of "Gone" is missing.
class TOpenQELFileFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program().SystemDir = system_.path();
        CreateConfigurationTable();
        TConfigurationTable& table = ConfigurationTable();
        table.Open();
        // Only sets marked as existing get their folder made, so "Gone" names an absent folder;
        // all three rows are appended before the table is closed for OpenConfiguration.
        const auto add = [&](int rank, const QString& name, bool exists) {
            const QString folder = system_.file(name) + QLatin1Char('/');
            if (exists)
                QDir().mkpath(folder);
            ConfigurationRow row;
            row.FileRank = rank;
            row.FileDescription = name;
            row.ServerConnection = QStringLiteral("Local");
            row.DataFilesPath = folder;
            row.UseWebVideo = true;
            table.Append(row);
        };
        add(1, QStringLiteral("First"), true);
        add(2, QStringLiteral("Gone"), false);
        add(2, QStringLiteral("Second"), true);
        table.Close();
        // No answers are scripted because "First", rank 1, has its folder, so the opening settles
        // on it without a question.
        ScriptedPrompts quiet;
        OpenConfiguration();
        ASSERT_TRUE(Program().ConfigOK);
    }

    // Makes "Second" the set in use.
    void useSecond()
    {
        ASSERT_TRUE(ConfigurationTable().LocateDescriptionPrefix(QStringLiteral("Second")));
        // Locating moves the table's current row, and LoadCurrentConfiguration then makes that row
        // the set in use for Program().
        LoadCurrentConfiguration();
    }

    qel::test::TempFolder system_;
    // Counts calls of the close callback the form is given: a switch to another set calls it once,
    // and staying on the set in use never calls it.
    int closed_ = 0;
};

TEST_F(TOpenQELFileFormTest, ListsTheSetsInRankOrder)
{
    TOpenQELFileForm form(ConfigurationTable(), [this] { ++closed_; });
    ASSERT_EQ(form.FileList->count(), 3);
    EXPECT_EQ(form.FileList->item(0)->text(), QStringLiteral("First"));
    // "Gone" and "Second" share rank 2, so they are ordered by description.
    EXPECT_EQ(form.FileList->item(1)->text(), QStringLiteral("Gone"));
    EXPECT_EQ(form.FileList->item(2)->text(), QStringLiteral("Second"));
    EXPECT_EQ(form.FileList->currentRow(), 0);
}

TEST_F(TOpenQELFileFormTest, SwitchingToAnotherSet)
{
    ScriptedPrompts prompts;
    TOpenQELFileForm form(ConfigurationTable(), [this] { ++closed_; });

    // The set in use again: closes with OK and changes nothing.
    EXPECT_TRUE(form.OKClick());
    EXPECT_EQ(closed_, 0);

    // A set whose folder is missing: a warning, and the set in use stays current.
    form.FileList->setCurrentRow(1);
    EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("Gone"));
    EXPECT_FALSE(form.OKClick());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("The path for the data file you have selected")));
    EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("First"));
    EXPECT_EQ(closed_, 0);

    // A set that exists: the main tables close and the path values follow it.
    form.FileList->setCurrentRow(2);
    EXPECT_TRUE(form.OKClick());
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(Program().DataPath.str(), system_.file(QStringLiteral("Second")) + QLatin1Char('/'));
    EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("Second"));
}

TEST_F(TOpenQELFileFormTest, MissingFolderReturnsToTheSetInUseEvenWhenRanksAreShared)
{
    ScriptedPrompts prompts;
    useSecond();
    TOpenQELFileForm form(ConfigurationTable(), [this] { ++closed_; });
    EXPECT_EQ(form.FileList->currentRow(), 2);
    form.FileList->setCurrentRow(1); // "Gone" has the same rank as "Second"
    EXPECT_FALSE(form.OKClick());
    // Because "Gone" shares the rank of "Second", the table must return to the set in use itself,
    // not to a row found by rank.
    EXPECT_EQ(ConfigurationTable().Current().FileDescription, QStringLiteral("Second"));
    EXPECT_EQ(form.FileList->currentRow(), 2);
}

// Two sets of the same name (a copy, say): choosing the one not in use did nothing.
TEST_F(TOpenQELFileFormTest, ASetNamedAsTheOneInUseIsOpenedToo)
{
    ScriptedPrompts prompts;
    TConfigurationTable& table = ConfigurationTable();
    const QString copy = system_.file(QStringLiteral("First copy")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(copy));
    ConfigurationRow row;
    row.FileRank = 2;
    row.FileDescription = QStringLiteral("First");
    row.ServerConnection = QStringLiteral("Local");
    row.DataFilesPath = copy;
    row.UseWebVideo = true;
    table.Append(row);
    // The prefix search lands on the rank-1 "First", which the check below confirms, so the copy
    // is the set not in use.
    ASSERT_TRUE(table.LocateDescriptionPrefix(QStringLiteral("First")));
    LoadCurrentConfiguration();
    ASSERT_NE(Program().DataPath.str(), copy);

    TOpenQELFileForm form(table, [this] { ++closed_; });
    int other = -1;
    // The search starts at row 1 because row 0 is the rank-1 "First" that is in use.
    for (int i = 1; i < form.FileList->count(); ++i)
        if (form.FileList->item(i)->text() == QStringLiteral("First"))
            other = i;
    ASSERT_GE(other, 0);
    form.FileList->setCurrentRow(other);
    EXPECT_TRUE(form.OKClick());
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(Program().DataPath.str(), copy);
}

} // namespace
