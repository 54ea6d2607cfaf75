/*
 * Tests the window shown when the program folder has no configuration table yet. It covers
 * creating only a configuration for an existing local or server set, refusing a folder whose
 * contents contradict the network box, cancelling either dialog, and failing on a missing
 * template. whenModalShows drives each dialog the form opens, and a fixture-owned ScriptedPrompts
 * records the messages shown. The fixture points Program().SystemDir and the configuration table
 * at a temporary folder and starts from the "Local" server connection.
 */
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/settings/TPreferences.h"
#include "core/setmaint/TCreateFileForm.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "core/startup/TMissingConfigurationWarningForm.h"
#include "core/users/SharedSettingsRights.h"

#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QFile>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::whenModalShows;

namespace {

// The first start: no configuration table in the program folder yet.
class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program().SystemDir = system_.path();
        Program().CurrentServerConnection = QStringLiteral("Local");
        // The configuration table's file is then looked for, and written, inside the temporary
        // program folder.
        ConfigurationTable().SetFolder(Program().SystemDir);
    }

    void putTemplateInProgramFolder()
    {
        // Copying the template into the program folder lets CreateNewFileClick reach its creation
        // dialog; without it the missing-template path is taken.
        ASSERT_TRUE(QFile::copy(qel::test::dataTemplatePath(), system_.file(QStringLiteral("QEL2009Data.Zip"))));
    }

    qel::test::TempFolder system_;
    // Constructed with the fixture; the tests read from it the messages the forms show, without
    // passing it to them.
    qel::test::ScriptedPrompts prompts_;
};

TEST_F(FirstStartTest, ConfigurationOnlyAddsTheExistingSetAndRunsOnItsOwnPreferences)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    // The set's own shared preferences, and other ones in memory.
    Program().DataPath = set.dataPath();
    ASSERT_TRUE(Program().GlobalPreferences.SetDefaultPreferences(Program().DataPath));
    // 555 is written into the set's shared preferences, and 999 is left only in memory. Expecting
    // 555 at the end shows the set's stored preferences were loaded again.
    Program().GlobalPreferences.setDefaultAreaCode(QStringLiteral("555"));
    ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
    Program().GlobalPreferences.setDefaultAreaCode(QStringLiteral("999"));
    // Cleared so the check below shows that creating the configuration set DataPath.
    Program().DataPath = QString();

    TMissingConfigurationWarningForm form;
    EXPECT_TRUE(form.CreateConfigOnlyBtn->isEnabled());
    whenModalShows([&](QWidget* modal) {
        auto* reconstruct = qobject_cast<TReconstructConfigForm*>(modal);
        ASSERT_NE(reconstruct, nullptr);
        // The configuration-only button must open the dialog in its create mode.
        EXPECT_EQ(reconstruct->Tag(), int(TReconstructConfigForm::CreateMode));
        // The path label is set directly instead of browsing for a folder.
        reconstruct->lblSelectedPath->setText(set.dataPath());
        EXPECT_TRUE(reconstruct->OKClick());
    });
    form.CreateConfigOnlyClick();

    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_EQ(Program().DataPath.str(), set.dataPath());
    EXPECT_EQ(Program().DictionaryPath.str(), set.dictionaryPath());
    EXPECT_TRUE(ConfigurationTable().IsOpen());
    EXPECT_EQ(ConfigurationTable().RecordCount(), 1);
    EXPECT_EQ(Program().GlobalPreferences.DefaultAreaCode(), QStringLiteral("555"));
}

TEST_F(FirstStartTest, AFurtherWorkstationOfAServerSetGoesOnToItsLogin)
{
    qel::test::DataSetFixture set(qel::test::Backend::PostgreSQL);
    // The test is skipped when no database server is available for tests.
    if (!qel::test::testServer())
        GTEST_SKIP() << qel::test::NoTestServer;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();

    TMissingConfigurationWarningForm form;
    whenModalShows([&](QWidget* modal) {
        auto* reconstruct = qobject_cast<TReconstructConfigForm*>(modal);
        ASSERT_NE(reconstruct, nullptr);
        reconstruct->lblSelectedPath->setText(set.dataPath());
        // The network box is ticked, so the configuration names the server connection.
        reconstruct->cbNetwork->setChecked(true);
        EXPECT_TRUE(reconstruct->OKClick());
    });
    form.CreateConfigOnlyClick();

    ASSERT_TRUE(Program().ConfigOK);
    EXPECT_TRUE(prompts_.lastText().contains(QStringLiteral("Configuration File created")));
    EXPECT_EQ(ConfigurationTable().Current().ServerConnection, SetDatabase::Network);
    // The login opens the server set, not a dictionary file the server set does not have.
    EXPECT_EQ(Program().CurrentServerConnection.str(), SetDatabase::Network);
    ASSERT_TRUE(SetDatabase::Exists(Program().DictionaryPath, Program().CurrentServerConnection));
    qel::db::Connection login;
    SetDatabase::OpenCurrent(login, qel::db::OpenMode::ReadOnly);
    EXPECT_TRUE(login.tableExists(QStringLiteral("FamilyRecords")));
    // The folder holds no dictionary file, so the login above can only have reached the set
    // through the server.
    EXPECT_FALSE(QFileInfo::exists(set.dictionaryPath()));
}

// A further workstation joins what the folder holds: "Get path" ticks the server box by the folder's
// files, and a box that says otherwise, or a folder holding both kinds, is refused with nothing written.
TEST_F(FirstStartTest, ConfigurationOnlyTakesTheKindOfSetFromTheFolder)
{
    qel::test::DataSetFixture localSet;
    ASSERT_TRUE(localSet.isValid()) << localSet.error().toStdString();
    qel::test::TempFolder serverFolder;
    // The server file written from these values marks a folder as holding a server set. One folder
    // gets only that file, and another gets it beside a local dictionary.
    qel::db::ServerAddress server;
    server.host = QStringLiteral("church-server");
    server.database = QStringLiteral("qel_church");
    server.user = QStringLiteral("secretary");
    SetDatabase::WriteServerFile(serverFolder.file(SetDatabase::ServerFileName), server);
    qel::test::DataSetFixture bothFolder;
    ASSERT_TRUE(bothFolder.isValid()) << bothFolder.error().toStdString();
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(bothFolder.dictionaryPath()), server);

    struct Case {
        const char* name;
        QString folder;
        bool tickedByGetPath;
        bool boxTicked; // as the user leaves it
        const char* refusal;
    };
    const Case cases[] = {
        {"server set, box unticked again", serverFolder.path(), true, false, "holds a set on a database server"},
        {"local set, box ticked", localSet.dataPath(), false, true, "not on a database server"},
        {"both kinds", bothFolder.dataPath(), false, false, "holds both \"QEL2009.ADD\""},
        {"both kinds, box ticked", bothFolder.dataPath(), true, true, "holds both \"QEL2009.ADD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.clear();
        TReconstructConfigForm form(ConfigurationTable());
        // The box is preset to the state Get path should leave. The check after the folder is
        // chosen confirms it stays that way.
        form.cbNetwork->setChecked(c.tickedByGetPath);
        prompts_.thenChooseFolder(c.folder);
        form.GetPathClick();
        EXPECT_EQ(form.cbNetwork->isChecked(), c.tickedByGetPath);
        // Then the box is set as the user leaves it, which in every case contradicts the folder or
        // meets a folder holding both kinds.
        form.cbNetwork->setChecked(c.boxTicked);
        EXPECT_FALSE(form.OKClick());
        // Each refusal shows exactly one warning, and its text must contain the case's phrase.
        ASSERT_EQ(prompts_.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
        EXPECT_TRUE(prompts_.lastText().contains(QString::fromLatin1(c.refusal))) << qPrintable(prompts_.lastText());
        EXPECT_FALSE(form.Success());
    }
    // After four refusals no configuration file exists.
    EXPECT_FALSE(QFileInfo::exists(ConfigurationTable().FilePath()));
}

TEST_F(FirstStartTest, CancelledWindowsLeaveNoSetChosen)
{
    putTemplateInProgramFolder();
    {
        TMissingConfigurationWarningForm form;
        // The creation dialog is rejected as if cancelled.
        whenModalShows([](QWidget* modal) { EXPECT_NE(qobject_cast<TCreateFileForm*>(modal), nullptr); },
                       QDialog::Rejected);
        EXPECT_TRUE(form.CreateNewFileClick()); // the first-start window closes all the same
        EXPECT_FALSE(Program().ConfigOK);
    }
    {
        TMissingConfigurationWarningForm form;
        whenModalShows([](QWidget* modal) { EXPECT_NE(qobject_cast<TReconstructConfigForm*>(modal), nullptr); },
                       QDialog::Rejected);
        form.CreateConfigOnlyClick();
        EXPECT_FALSE(Program().ConfigOK);
    }
    EXPECT_FALSE(QFileInfo::exists(ConfigurationTable().FilePath()));
}

// No template is copied here, so creating a new file shows the error window with this title,
// returns false and rejects the form.
TEST_F(FirstStartTest, MissingTemplateShowsItsWindowAndEndsTheProgram)
{
    TMissingConfigurationWarningForm form;
    whenModalShows([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Error Creating New QEL File..."));
    });
    EXPECT_FALSE(form.CreateNewFileClick());
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    EXPECT_FALSE(Program().ConfigOK);
}

} // namespace
