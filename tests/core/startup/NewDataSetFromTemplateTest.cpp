/*
 * Tests building a new data set from the template archive. A successful request returns no
 * message, sets ConfigOK and the data, dictionary and pictures paths, writes a preferences file,
 * creates a login-required dictionary with an admin user, and adds a configuration record. The
 * first set gets rank 1 and a later one rank 2. A folder that already holds a set, or a missing
 * template, returns a message and leaves the configuration table's record count unchanged. The
 * fixture gives each test a temporary program folder.
 */
#include "core/Core.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/startup/NewDataSetFromTemplate.h"
#include "core/users/DataSetUsers.h"

#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class NewDataSetFromTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test needs the template archive, so a missing one stops the test here.
        ASSERT_TRUE(QFileInfo::exists(qel::test::dataTemplatePath()));
        SystemDir = system_.path();
        // Cleared so each test sees only what its own creations set.
        ConfigOK = false;
    }
    // A creation leaves the table returned by ConfigurationTable() open, so it is closed before
    // the next test.
    void TearDown() override { ConfigurationTable().Close(); }

    NewDataSetRequest request(const QString& folder, const QString& description)
    {
        // The members follow NewDataSetRequest's order: template, target folder inside the
        // temporary program folder, description, and program folder.
        return {qel::test::dataTemplatePath(), system_.file(folder), description, system_.path()};
    }

    qel::test::TempFolder system_;
};

TEST_F(NewDataSetFromTemplateTest, FirstSetBecomesTheDefaultAndAFurtherOneRanksSecond)
{
    // std::nullopt means success; any returned text is a refusal message.
    ASSERT_EQ(CreateDataSetFromTemplate(request(QStringLiteral("Church Data"), QStringLiteral("Church"))), std::nullopt);
    EXPECT_TRUE(ConfigOK);
    // DataPath is expected to end with a separator.
    const QString dataPath = system_.file(QStringLiteral("Church Data")) + QLatin1Char('/');
    EXPECT_EQ(DataPath.str(), dataPath);
    EXPECT_EQ(DictionaryPath.str(), dataPath + QStringLiteral("QEL2009.ADD"));
    EXPECT_TRUE(QFileInfo(PicturesFolder).isDir());
    EXPECT_TRUE(QFileInfo::exists(dataPath + QStringLiteral("QELPreferences.ZRV")));
    {
        qel::db::Connection db;
        db.openSqlite(DictionaryPath);
        EXPECT_TRUE(DataSetUsers(db).loginRequired());
        EXPECT_EQ(DataSetUsers(db).groupOfUser(QStringLiteral("admin")), QStringLiteral("Administrative"));
    }
    TConfigurationTable& table = ConfigurationTable();
    ASSERT_TRUE(table.IsOpen());
    EXPECT_EQ(table.Current().FileRank, 1);
    EXPECT_EQ(table.Current().FileDescription, QStringLiteral("Church"));
    EXPECT_EQ(table.Current().DataFilesPath, dataPath);

    // The second set is appended and becomes the current record.
    ASSERT_EQ(CreateDataSetFromTemplate(request(QStringLiteral("Second"), QStringLiteral("Other"))), std::nullopt);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.Current().FileRank, 2);
    EXPECT_EQ(table.Current().FileDescription, QStringLiteral("Other"));
}

TEST_F(NewDataSetFromTemplateTest, FolderThatHoldsASetIsRefused)
{
    ASSERT_EQ(CreateDataSetFromTemplate(request(QStringLiteral("Data"), QStringLiteral("Church"))), std::nullopt);
    // Reset so the check below shows that a refused creation never sets ConfigOK.
    ConfigOK = false;
    const std::optional<QString> refusal = CreateDataSetFromTemplate(request(QStringLiteral("Data"), QStringLiteral("Again")));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("You cannot install into this path.")));
    EXPECT_FALSE(ConfigOK);
    EXPECT_EQ(ConfigurationTable().RecordCount(), 1);

    NewDataSetRequest broken = request(QStringLiteral("Elsewhere"), QStringLiteral("Broken"));
    // The template path points at a file that does not exist, so the request must fail without
    // adding a record.
    broken.templatePath = system_.file(QStringLiteral("missing.zip"));
    EXPECT_TRUE(CreateDataSetFromTemplate(broken).has_value());
    EXPECT_EQ(ConfigurationTable().RecordCount(), 1);
}

} // namespace
