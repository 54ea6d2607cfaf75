/*
 * Exercises the windows and helpers that maintain the configuration table of data sets: choosing
 * the default, updating, including, creating, clearing and resetting sets, and backing up a
 * damaged one. SetMaintenanceTest points the program's system folder at a temporary folder and
 * gives each test a TConfigurationTable stored there. Its ScriptedPrompts answers the message
 * boxes, folder choices and text prompts the windows raise, in the order they were queued, and
 * records what was shown. CreateFileTest adds a template path and a parent folder; SetTablesTest
 * runs the work on a set's own tables on each backend. Many checks compare Program() state
 * (DataPath, PicturesFolder, VideoFolder, ConfigOK) before and after an action, to show which
 * actions change it.
 */
#include "core/ProgramState.h"
#include "core/backup/TBackupDataForm.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListDefaults.h"
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "core/setmaint/DefaultDataSet.h"
#include "core/setmaint/TConfigUpdateForm.h"
#include "core/setmaint/TCreateFileForm.h"
#include "core/setmaint/TDataWarningForm.h"
#include "core/setmaint/TInstallInfoForm.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/Table.h"
#include "platform/db/TableLock.h"
#include "platform/zip/ZipArchive.h"

#include "support/ActiveWindow.h"
#include "support/DataSetFixture.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"
#include "support/TestServer.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::whenModalShows;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

class SetMaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with an empty DataPath and a configuration table in its own temporary
        // system folder, so no test sees another's sets.
        Program().SystemDir = system.path();
        Program().DataPath = QString();
        table.SetFolder(system.path());
    }
    void TearDown() override { table.Close(); }

    void openTable()
    {
        // Creates the table file the first time, so addSets works on a fresh folder.
        if (!table.FileExists())
            table.Create();
        table.Open();
    }

    // Rows with the given descriptions, the first ranked 1.
    void addSets(const QStringList& descriptions)
    {
        openTable();
        for (const QString& d : descriptions) {
            ConfigurationRow row;
            row.FileDescription = d;
            // The first row appended gets rank 1 and every later one rank 2: {"Alpha", "Beta"}
            // gives Alpha:1 and Beta:2.
            row.FileRank = table.RecordCount() == 0 ? 1 : 2;
            // The data folder is a path under the system folder named by the description, with a
            // trailing slash; the folder itself is not created.
            row.DataFilesPath = system.file(d) + QLatin1Char('/');
            row.ServerConnection = QStringLiteral("Local");
            row.UseWebVideo = true;
            table.Append(row);
        }
        // Leaves the first row current, the one ranked 1.
        table.First();
    }

    QStringList descriptionsInRankOrder() const
    {
        QStringList out;
        // Rows() lists the rank-1 row first, as the expectations after MakeDefaultDataSet show:
        // Gamma, appended third, comes first once it is the default.
        for (const ConfigurationRow& row : table.Rows())
            out << QStringLiteral("%1:%2").arg(row.FileDescription).arg(row.FileRank);
        return out;
    }

    qel::test::TempFolder system;
    TConfigurationTable table;
    ScriptedPrompts prompts;
};

// The congratulations show whole; only a local set is told that its login may be switched off: a
// set on a server always asks, whatever its "Login required" says.
TEST(InstallInfo, TheCongratulationsShowWholeAndOfferTheLoginOffOnlyToALocalSet)
{
    // Runs once for a local set and once for a server set, with the text expected to differ only
    // in the login advice.
    for (const bool onServer : {false, true}) {
        SCOPED_TRACE(onServer ? "server" : "local");
        TInstallInfoForm info(QStringLiteral("lumenrod"), onServer);
        info.show();
        QApplication::processEvents();
        // expectTextsShowWhole checks that no text of the window is cut off.
        qel::test::expectTextsShowWhole(info);
        const QString text = info.findChild<QLabel*>(QStringLiteral("TextLabel"))->text();
        EXPECT_TRUE(text.contains(QStringLiteral("lumenrod")));
        EXPECT_EQ(text.contains(QStringLiteral("clearing \"Login required\"")), !onServer) << qPrintable(text);
        EXPECT_EQ(text.contains(QStringLiteral("always asks for the login")), onServer) << qPrintable(text);
    }
}

TEST_F(SetMaintenanceTest, DefaultSetGetsRankOneAndEveryOtherRankTwo)
{
    addSets({"Alpha", "Beta", "Gamma"});
    // Rows().at(2) is Gamma, the third appended. Once it is the default it ranks 1 and comes
    // first, and Alpha and Beta both drop to 2.
    MakeDefaultDataSet(table, table.Rows().at(2).ConfigIdNum);
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Gamma:1", "Alpha:2", "Beta:2"}));
    EXPECT_EQ(table.Current().FileDescription, QStringLiteral("Gamma"));

    // After the reorder Rows() gives Gamma, Alpha, Beta, so index 2 is now Beta.
    MakeDefaultDataSet(table, table.Rows().at(2).ConfigIdNum); // Beta
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Beta:1", "Alpha:2", "Gamma:2"}));

    // Through the window: choose the third set, tick "Use as Default Data File", save, close.
    qel::db::Connection none;
    // The window takes a TDM, but these tests touch no set's tables, so a Connection that is never
    // opened is enough.
    TDM dm(none);
    TConfigUpdateForm form(table, dm);
    EXPECT_EQ(form.cbSelectDataFile->count(), 3);
    form.ShowSet(QStringLiteral("Gamma"));
    // Save starts disabled and becomes enabled only once something changes.
    EXPECT_FALSE(form.btnSave->isEnabled());
    // Gamma is no longer the default, since Beta is, so the box can be ticked.
    EXPECT_TRUE(form.cbUseAsDefault->isEnabled());
    form.cbUseAsDefault->click();
    EXPECT_TRUE(form.btnSave->isEnabled());
    form.SaveChangesClick();
    form.FormClose();
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Gamma:1", "Alpha:2", "Beta:2"}));
    EXPECT_EQ(form.Tag(), 1) << "saved changes end the program";
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("needs to be restarted")));
}

// A description emptied or typed with blanks around it was saved so: a set without a name in the
// open-set list, or one found under its blanks.
TEST_F(SetMaintenanceTest, UpdateWindowSavesTheDescriptionWithoutBlanksAndRefusesNone)
{
    addSets({"Alpha", "Beta"});
    qel::db::Connection none;
    TDM dm(none);
    TConfigUpdateForm form(table, dm);
    form.ShowSet(QStringLiteral("Beta"));
    // Blanks alone count as no description and are refused with nothing saved.
    form.edDescription->setText(QStringLiteral("   "));
    form.SaveChangesClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a File Description!"));
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Alpha:1", "Beta:2"}));

    // Leading and trailing blanks are trimmed; the inner blanks and accented letters are kept as
    // typed.
    form.edDescription->setText(QStringLiteral("  St. Mary's Église "));
    form.SaveChangesClick();
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Alpha:1", "St. Mary's Église:2"}));
    prompts.clear();
}

TEST_F(SetMaintenanceTest, UpdateWindowLocatesByPrefixAndRefusesToRemoveTheOnlySet)
{
    // Four sets would make the prefix case ambiguous; here "Church Youth" ranks 1 and "Church" 2,
    // so a prefix match picks the former.
    addSets({"Church Youth", "Church", "Zion"}); // "Church Youth" is the default and the set in use
    qel::db::Connection none;
    TDM dm(none);
    {
        TConfigUpdateForm form(table, dm);
        EXPECT_FALSE(form.cbUseAsDefault->isEnabled()) << "the default set cannot be made default again";
        // The prefix "Church" finds "Church Youth", the first match in rank order, not the exact
        // "Church".
        form.ShowSet(QStringLiteral("Church"));
        EXPECT_EQ(form.edDescription->text(), QStringLiteral("Church Youth")) << "the first in rank order";
        // Removing the set in use: the window no longer finds it when it closes.
        prompts.thenAnswer(Answer::Yes, "for removal");
        // Removing confirms with the queued Yes, then reports the removal; both the table and the
        // window's list shrink to two.
        form.RemoveFileClick();
        EXPECT_EQ(prompts.lastText(), QStringLiteral("The file set you selected has been removed."));
        EXPECT_EQ(table.RecordCount(), 2);
        EXPECT_EQ(form.cbSelectDataFile->count(), 2);
        form.FormClose();
        EXPECT_FALSE(form.ReturnFlag());
        EXPECT_EQ(form.Tag(), 0);
    }
    TConfigUpdateForm form(table, dm);
    form.ShowSet(QStringLiteral("Zion"));
    // Two removals are queued. The first removes Zion and leaves one set; the second would remove
    // that last set and is refused with the message answered by the Ok.
    prompts.thenAnswer(Answer::Yes, "for removal").thenAnswer(Answer::Yes, "for removal");
    prompts.thenAnswer(Answer::Ok, "You cannot remove a data file set if there is");
    form.RemoveFileClick();
    form.RemoveFileClick();
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You cannot remove a data file set if there is")));
    EXPECT_EQ(table.RecordCount(), 1);
    form.FormClose();
    EXPECT_TRUE(form.ReturnFlag()) << "the set in use when the window opened is still there";
}

// The work on a set's tables, on each engine.
class SetTablesTest : public SetMaintenanceTest, public ::testing::WithParamInterface<qel::test::Backend> {
protected:
    void SetUp() override
    {
        // The backend check runs before SetMaintenanceTest's own SetUp, which QEL_SET_UP_BASE then
        // calls.
        QEL_REQUIRE_BACKEND();
        QEL_SET_UP_BASE(SetMaintenanceTest);
    }
};

TEST_P(SetTablesTest, ClearingAnotherSetNeedsItsSoleUse)
{
    // A seeded set distinct from any the session uses, added as the table's only row, so the
    // window clears this one.
    qel::test::DataSetFixture other(GetParam());
    ASSERT_TRUE(other.isValid()) << other.error().toStdString();
    ASSERT_TRUE(other.seedSmallCongregation());
    openTable();
    ConfigurationRow row;
    row.FileDescription = QStringLiteral("Other");
    row.FileRank = 1;
    row.DataFilesPath = other.dataPath();
    row.ServerConnection = other.serverConnection();
    table.Append(row);

    qel::db::Connection main;
    TDM dm(main);
    // Each count opens its own connection, so it reads the set as stored, not through main or the
    // held table.
    const auto families = [&] {
        qel::db::Connection look;
        other.open(look);
        return look.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt();
    };

    qel::db::Connection workstation;
    other.open(workstation);
    // FamilyRecords held open on another connection stands for another workstation using the set,
    // so the first clear must be refused.
    auto held = std::make_unique<qel::db::Table>(workstation, *schema::findTable(QStringLiteral("FamilyRecords")));
    held->open();
    {
        TConfigUpdateForm form(table, dm);
        prompts.thenAnswer(Answer::Yes, "Remember! This is permanent!");
        form.ClearDataClick();
        ASSERT_FALSE(prompts.shown(Kind::Confirmation).empty());
        // The confirmation carries Stake::Irreversible, the stake the test requires so that Enter
        // does not erase a set.
        EXPECT_EQ(prompts.shown(Kind::Confirmation).front().stake, qel::ui::Stake::Irreversible)
            << "Enter must not erase a set";
        EXPECT_EQ(families(), qel::test::DataSetFixture::SeededFamilies);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Nothing was cleared")));
        // The session's connection main stays closed throughout, whether the clear is refused or
        // done.
        EXPECT_FALSE(main.isOpen());
    }
    // Releasing the held table gives the window sole use for the next attempt.
    held.reset();
    const auto membersList = [&] {
        qel::db::Connection look;
        other.open(look);
        return look.scalar(QStringLiteral("SELECT \"MembersPickList\" FROM \"PickLists\"")).toString();
    };
    {
        qel::db::Connection edit;
        other.open(edit);
        // A custom members list written before the clear, so the later answers show whether it is
        // kept or replaced.
        edit.exec(QStringLiteral("UPDATE \"PickLists\" SET \"MembersPickList\" = ?"), {QStringLiteral("Pillar\r\nGuest")});
    }
    TConfigUpdateForm form(table, dm);
    // The two answers are used in order: Yes to the permanence warning, then No to restoring the
    // default menus.
    prompts.thenAnswer(Answer::Yes, "Remember! This is permanent!").thenAnswer(Answer::No, "default menus");
    form.ClearDataClick();
    EXPECT_EQ(families(), 0);
    EXPECT_EQ(membersList(), QStringLiteral("Pillar\r\nGuest")) << "No to the default menus keeps the church's own";
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Your data files have been cleared."));
    EXPECT_FALSE(main.isOpen());

    prompts.thenAnswer(Answer::Yes, "Remember! This is permanent!").thenAnswer(Answer::Yes, "default menus");
    form.ClearDataClick();
    // Yes to the default menus replaces the list with PickListDefaultMemo's text for Members, or
    // with an empty string when that gives none.
    EXPECT_EQ(membersList(), PickListDefaultMemo(PickListId::Members).value_or(QString()));
}

TEST_F(SetMaintenanceTest, IncludeNeedsADescriptionAndASetInTheFolderAndLeavesDataPathAloneOtherwise)
{
    addSets({"Main"});
    qel::test::DataSetFixture second;
    ASSERT_TRUE(second.isValid());
    // A marker DataPath that must survive every refused include unchanged.
    Program().DataPath = QStringLiteral("/in/use/");

    TReconstructConfigForm form(table);
    // IncludeMode selects the include behaviour, and FormActivate then sets the window up for it,
    // including the caption checked below.
    form.SetTag(TReconstructConfigForm::IncludeMode);
    form.FormActivate();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Include Another QEL File"));
    EXPECT_FALSE(form.OKClick());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a File Description!"));
    // Blanks alone are no description either; blanks around one are no part of it.
    form.edDescription->setText(QStringLiteral("   "));
    EXPECT_FALSE(form.OKClick());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a File Description!"));

    form.edDescription->setText(QStringLiteral("  Second "));
    // The system folder holds the configuration table but no set, so the include is refused and
    // neither DataPath nor the table changes.
    prompts.thenChooseFolder(system.path()); // holds no set
    form.GetPathClick();
    EXPECT_FALSE(form.OKClick());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("There was no QEL 2009 data file found")));
    EXPECT_EQ(Program().DataPath.str(), QStringLiteral("/in/use/"));
    EXPECT_EQ(table.RecordCount(), 1);

    // chopped(1) drops the trailing slash that dataPath carries; after the include DataPath equals
    // the path with the slash again.
    prompts.thenChooseFolder(second.dataPath().chopped(1));
    form.GetPathClick();
    EXPECT_TRUE(form.OKClick());
    EXPECT_TRUE(form.Success());
    EXPECT_EQ(Program().DataPath.str(), second.dataPath());
    EXPECT_EQ(table.RecordCount(), 2);
    // The included set is appended with rank 2 and its description trimmed.
    EXPECT_EQ(table.Current().FileRank, 2);
    EXPECT_EQ(table.Current().FileDescription, QStringLiteral("Second"));
}

// Enter in the description of the create and update windows pressed their first button, "Get path",
// and opened a folder choice; it is the window's own OK ("Save changes" in the update window, which
// does nothing until something changed).
TEST_F(SetMaintenanceTest, EnterInTheDescriptionIsTheWindowsOkNeverGetPath)
{
    addSets({"Main"});
    TReconstructConfigForm create(table);
    create.SetTag(TReconstructConfigForm::CreateMode);
    // showActive shows and activates the window, so key events reach the focused widget.
    ASSERT_TRUE(qel::test::showActive(create));
    // Having had the focus does not make "Get path" the default either.
    create.btnGetPath->setFocus();
    create.edDescription->setFocus();
    QTest::keyClicks(create.edDescription, QStringLiteral("Main"));
    // Return runs OK with "Main", and that folder holds no set, so the refusal appears without any
    // folder choice being shown.
    QTest::keyClick(create.edDescription, Qt::Key_Return);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("There was no QEL 2009 data file found")));
    EXPECT_TRUE(prompts.shown(ScriptedPrompts::Kind::Folder).empty());
    // Enter on "Get path" itself, when it has the focus, is that button.
    create.btnGetPath->setFocus();
    // nullopt cancels the folder choice, but it is still recorded as shown, giving the count of
    // one checked next.
    prompts.thenChooseFolder(std::nullopt);
    QTest::keyClick(create.btnGetPath, Qt::Key_Return);
    EXPECT_EQ(prompts.shown(ScriptedPrompts::Kind::Folder).size(), 1u);

    qel::db::Connection none;
    TDM dm(none);
    TConfigUpdateForm update(table, dm);
    update.ShowSet(QStringLiteral("Main"));
    ASSERT_TRUE(qel::test::showActive(update));
    update.edDescription->setFocus();
    // With nothing changed, Return reaches Save, which does nothing, and still no folder choice is
    // shown.
    QTest::keyClick(update.edDescription, Qt::Key_Return);
    EXPECT_EQ(prompts.shown(ScriptedPrompts::Kind::Folder).size(), 1u);
    // The typed text is appended, giving "Main Church", and Return then saves it.
    QTest::keyClicks(update.edDescription, QStringLiteral(" Church"));
    QTest::keyClick(update.edDescription, Qt::Key_Return);
    EXPECT_EQ(prompts.shown(ScriptedPrompts::Kind::Folder).size(), 1u);
    EXPECT_EQ(descriptionsInRankOrder(), (QStringList{"Main Church:1"}));
}

TEST_F(SetMaintenanceTest, IncludeFindsAServerSetByItsServerFile)
{
    addSets({"Main"});
    qel::test::TempFolder networkSet;
    qel::db::ServerAddress address;
    address.host = QStringLiteral("office-pc");
    address.database = QStringLiteral("qel");
    address.user = QStringLiteral("secretary");
    // The folder gets only a server file naming an address, no database file, so it looks like a
    // set kept on a server.
    SetDatabase::WriteServerFile(networkSet.file(SetDatabase::ServerFileName), address);

    TReconstructConfigForm form(table);
    form.SetTag(TReconstructConfigForm::IncludeMode);
    form.FormActivate();
    form.edDescription->setText(QStringLiteral("Office server"));
    prompts.thenChooseFolder(networkSet.path());
    form.GetPathClick();
    EXPECT_TRUE(form.cbNetwork->isChecked()) << "the folder's server file ticks the server box";
    // With the box cleared the folder must hold a local set's database file, which it lacks, so OK
    // is refused with a message.
    form.cbNetwork->setChecked(false);
    EXPECT_FALSE(form.OKClick()) << "a local set needs its database file";
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("holds a set on a database server"))) << qPrintable(prompts.lastText());
    form.cbNetwork->setChecked(true);
    EXPECT_TRUE(form.OKClick());
    // With the box ticked the row records SetDatabase::Network as its server connection.
    EXPECT_EQ(table.Current().ServerConnection, SetDatabase::Network);
}

class CreateFileTest : public SetMaintenanceTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(SetMaintenanceTest);
        // The template that TCreateFileForm unzips must exist, or every test of the fixture would
        // fail for that reason alone.
        ASSERT_TRUE(QFileInfo::exists(qel::test::dataTemplatePath()));
    }

    std::unique_ptr<TCreateFileForm> makeForm(const QString& folderName)
    {
        // The data, picture and video parent labels all point at the test's parent folder, so
        // everything the window makes lands under it.
        auto form = std::make_unique<TCreateFileForm>(table);
        form->SetTemplatePath(qel::test::dataTemplatePath());
        form->edFolderName->setText(folderName);
        form->lblDataParent->setText(parent.path());
        form->lblPicParent->setText(parent.path());
        form->lblVideoParent->setText(parent.path());
        return form;
    }

    qel::test::TempFolder parent;
};

TEST_F(CreateFileTest, ValidPathUnzipsTheTemplateOnlyWhereNoSetExists)
{
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("Empty")));
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("OldSet")));
    // The temporary QFile creates an empty file and closes it when destroyed; an older set's table
    // file is enough to mark the folder as taken.
    QFile(parent.file(QStringLiteral("OldSet/FamilyRecords.ADT"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("Live")));
    // The dictionary gets known bytes, so the test can show afterwards that nothing overwrote it.
    QFile live(parent.file(QStringLiteral("Live/QEL2009.ADD")));
    live.open(QIODevice::WriteOnly);
    live.write("precious data");
    live.close();

    // dataFolder can differ from folderName: "Church Data" is expected to land in "ChurchData". A
    // null message means no message is checked.
    struct Case {
        const char* name;
        QString folderName;
        bool valid;
        QString dataFolder;   // where the set lands when valid
        const char* message;  // part of the last message when refused
    } cases[] = {
        {"a new folder", "Church Data", true, "ChurchData", nullptr},
        {"an empty folder that exists", "Empty", true, "Empty", nullptr},
        {"a folder of an older set", "OldSet", false, "", "You cannot install into this path."},
        {"a folder holding a set", "Live", false, "", "You cannot install into this path."},
        {"only blanks and separators", " \\ ", false, "", nullptr},
        {"a parent that does not exist", "Missing/Deeper", false, "", "The path you entered is not valid."},
        {"the parent folder itself", ".", false, "", "The path you entered is not valid."},
        {"the folder above the parent", "..", false, "", "The path you entered is not valid."},
    };
    for (const Case& c : cases) {
        prompts.clear();
        auto form = makeForm(c.folderName);
        // For this case the data parent is a folder that does not exist, so "Missing/Deeper" has
        // no parent to go under.
        if (QString(c.name) == "a parent that does not exist")
            form->lblDataParent->setText(parent.file(QStringLiteral("nowhere")));
        // Only the cases refused with the installation warning need an Ok queued; the other
        // refusals are judged by their return value and message.
        if (QString(c.message) == "You cannot install into this path.")
            prompts.thenAnswer(Answer::Ok, "You cannot install into this path.");
        // Reset before each case, so a valid case shows that ValidPath itself set DataPath.
        Program().DataPath = QString();
        EXPECT_EQ(form->ValidPath(), c.valid) << c.name;
        if (c.valid) {
            const QString data = parent.file(c.dataFolder) + QLatin1Char('/');
            EXPECT_EQ(Program().DataPath.str(), data) << c.name;
            EXPECT_TRUE(QFileInfo::exists(data + "QEL2009.ADD")) << c.name;
            EXPECT_EQ(form->lblProgress->text(), QStringLiteral("Done.")) << c.name;
        } else if (c.message) {
            ASSERT_FALSE(prompts.shown().empty()) << c.name;
            EXPECT_TRUE(prompts.shown().back().text.contains(QString::fromLatin1(c.message))) << c.name;
        }
        // Checked after every case, refused ones included.
        EXPECT_TRUE(QFileInfo(parent.file(QStringLiteral("QEL Pictures"))).isDir()) << c.name;
        EXPECT_TRUE(QFileInfo(parent.file(QStringLiteral("QEL Video Training"))).isDir()) << c.name;
    }
    // After all the cases, the dictionary in Live still holds exactly the bytes written at the
    // start.
    EXPECT_EQ(qel::test::readFile(parent.file(QStringLiteral("Live/QEL2009.ADD"))), QByteArray("precious data"));

    // The refusal names the file it found there.
    for (const QString& name : {QStringLiteral("OldSet"), QStringLiteral("Live")}) {
        prompts.clear();
        auto form = makeForm(name);
        prompts.thenAnswer(Answer::Ok, "You cannot install into this path.");
        EXPECT_FALSE(form->ValidPath());
        const QString file = name == QStringLiteral("OldSet") ? QStringLiteral("FamilyRecords.ADT") : QStringLiteral("QEL2009.ADD");
        // The whole refusal text: the chosen path with a trailing slash and the file found there,
        // split into lines by carriage returns.
        EXPECT_EQ(prompts.lastText(), QStringLiteral("The Path you have chosen: \r\r") + parent.file(name)
                                          + QStringLiteral("/\r\ris already in existence, and there is a\r\"") + file
                                          + QStringLiteral("\" file already there.\rYou cannot install into this path."));
    }
    EXPECT_FALSE(QFileInfo::exists(parent.file(QStringLiteral("OldSet/QEL2009.ADD"))));
    EXPECT_FALSE(QFileInfo::exists(parent.file(QStringLiteral("QEL2009.ADD")))) << "nothing unzipped into the parent";
}

TEST_F(CreateFileTest, ASetNotMadeLeavesTheSessionsFoldersAlone)
{
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("Live")));
    QFile(parent.file(QStringLiteral("Live/QEL2009.ADD"))).open(QIODevice::WriteOnly);
    // Marker session folders that a refused or cancelled creation must leave as they are.
    Program().PicturesFolder = QStringLiteral("/in/use/pictures/");
    Program().VideoFolder = QStringLiteral("/in/use/videos/");
    {
        auto refused = makeForm(QStringLiteral("Live"));
        // Web video is off, so a successful creation also makes a video folder, whose effect on
        // VideoFolder can be checked.
        refused->cbWebVideo->setChecked(false);
        prompts.thenAnswer(Answer::Ok, "You cannot install into this path.");
        EXPECT_FALSE(refused->OKClick());
        auto cancelled = makeForm(QStringLiteral("Data"));
        // reject() cancels the window without creating anything.
        cancelled->reject();
    }
    EXPECT_EQ(Program().PicturesFolder.str(), QStringLiteral("/in/use/pictures/"));
    EXPECT_EQ(Program().VideoFolder.str(), QStringLiteral("/in/use/videos/"));

    auto made = makeForm(QStringLiteral("Data"));
    made->cbWebVideo->setChecked(false);
    // Handles the modal window a successful OKClick opens, so the test does not block on it.
    whenModalShows([](QWidget*) {});
    ASSERT_TRUE(made->OKClick());
    EXPECT_EQ(Program().PicturesFolder.str(), parent.file(QStringLiteral("QEL Pictures")) + QLatin1Char('/'));
    EXPECT_EQ(Program().VideoFolder.str(), parent.file(QStringLiteral("QEL Video Training")) + QLatin1Char('/'));
}

TEST_F(SetMaintenanceTest, CreateFolderChangesTheSessionsFolderOnlyForTheSetInUse)
{
    addSets({"In Use", "Other"});
    qel::db::Connection none;
    TDM dm(none);
    TConfigUpdateForm form(table, dm);
    struct Case {
        const char* set;
        bool inUse;
    };
    // "Other" runs first and must leave PicturesFolder at its marker; only "In Use" moves the
    // session's folder to the one just made.
    for (const Case& c : {Case{"Other", false}, Case{"In Use", true}}) {
        SCOPED_TRACE(c.set);
        Program().PicturesFolder = QStringLiteral("/in/use/pictures/");
        form.ShowSet(QString::fromLatin1(c.set));
        form.lblPicPath->setText(system.path());
        form.edPicFolder->setText(QStringLiteral("Pictures %1").arg(c.set));
        form.CreatePicFolderClick();
        const QString made = system.file(QStringLiteral("Pictures %1").arg(c.set)) + QLatin1Char('/');
        EXPECT_TRUE(QFileInfo(made).isDir());
        EXPECT_EQ(table.Current().PicPath, made);
        EXPECT_EQ(Program().PicturesFolder.str(), c.inUse ? made : QStringLiteral("/in/use/pictures/"));
    }
}

// Descriptions and folders longer than the configuration keeps are stopped or refused, never cut.
TEST_F(SetMaintenanceTest, TextsLongerThanTheConfigurationKeepsAreRefused)
{
    addSets({"Main"});
    qel::db::Connection none;
    TDM dm(none);
    TConfigUpdateForm update(table, dm);
    TReconstructConfigForm include(table);
    TCreateFileForm create(table);
    for (QLineEdit* description : {update.edDescription, include.edDescription, create.edDescription}) {
        // Forty-five characters are set in each description box, and each box holds them to
        // DescriptionWidth.
        description->setText(QString(45, QLatin1Char('d')));
        EXPECT_EQ(description->text().size(), TConfigurationTable::DescriptionWidth()) << description->window()->objectName().toStdString();
    }
    EXPECT_EQ(TConfigurationTable::DescriptionWidth(), 30);

    // A slash plus PathWidth letters is one character over the limit.
    const QString deep = QStringLiteral("/") + QString(TConfigurationTable::PathWidth(), QLatin1Char('p'));
    // The folder choices refuse it and keep what they showed.
    include.lblSelectedPath->setText(QStringLiteral("/kept/"));
    prompts.thenChooseFolder(deep);
    include.GetPathClick();
    EXPECT_EQ(include.lblSelectedPath->text(), QStringLiteral("/kept/"));
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("The folder you chose has more than 200 characters.")));
    update.ShowSet(QStringLiteral("Main"));
    const QString shown = update.lblDataPath->text();
    prompts.thenChooseFolder(deep);
    update.GetDataPathClick();
    EXPECT_EQ(update.lblDataPath->text(), shown);
    // The refused choice leaves the shown path and the disabled Save as they were.
    EXPECT_FALSE(update.btnSave->isEnabled());
    // Cancelling a choice keeps the folder shown as well.
    prompts.thenChooseFolder(std::nullopt);
    include.GetPathClick();
    EXPECT_EQ(include.lblSelectedPath->text(), QStringLiteral("/kept/"));

    // The table itself refuses to cut a path and writes nothing.
    ConfigurationRow row = table.Current();
    row.PicPath = deep;
    // Post and Append both throw ValidationError rather than truncate, and neither writes a row.
    EXPECT_THROW(table.Post(row), qel::db::ValidationError);
    row.FileDescription = QStringLiteral("Another");
    EXPECT_THROW(table.Append(row), qel::db::ValidationError);
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_TRUE(table.Current().PicPath.isEmpty());

    // A new set whose folders would not fit is refused before anything is made.
    qel::test::TempFolder parent;
    // With a 150-character parent and a 30-character folder name, the data folder's path plus the
    // temporary folder's own path runs over the limit.
    const QString longParent = parent.file(QString(150, QLatin1Char('q')));
    ASSERT_TRUE(QDir().mkpath(longParent));
    create.edFolderName->setText(QString(30, QLatin1Char('f')));
    create.edDescription->setText(QStringLiteral("Deep"));
    create.lblDataParent->setText(longParent);
    create.lblPicParent->setText(parent.path());
    create.lblVideoParent->setText(parent.path());
    prompts.clear();
    EXPECT_FALSE(create.OKClick());
    // Exactly one warning, and the long parent is left empty, so the refusal comes before anything
    // is made.
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("has more than 200 characters")));
    EXPECT_TRUE(QDir(longParent).isEmpty());
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(CreateFileTest, OkMakesTheSetWithItsRowPreferencesAndAreaCode)
{
    QStringList panels;
    auto form = makeForm(QStringLiteral("Data"));
    // The window reports the main window's two status texts through this callback; they are
    // collected so their wording can be checked.
    form->SetStatusPanels([&](const QString& file, const QString& count) { panels << file << count; });
    form->edDescription->setText(QStringLiteral("First Church"));
    // Four digits are typed; the stored preference shows only the first three are kept.
    form->edAreaCode->setText(QStringLiteral("5551"));
    QString installCaption;
    whenModalShows([&](QWidget* w) { installCaption = w->windowTitle(); });
    ASSERT_TRUE(form->OKClick());
    EXPECT_EQ(installCaption, QStringLiteral("QEL 2009 Data File Installation Completed!"));
    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_EQ(panels, (QStringList{"  File in Use : First Church", "  Names in File : 0"}));

    ASSERT_TRUE(table.IsOpen());
    const ConfigurationRow row = table.Current();
    EXPECT_EQ(row.FileRank, 1);
    EXPECT_EQ(row.DataFilesPath, parent.file(QStringLiteral("Data")) + QLatin1Char('/'));
    EXPECT_EQ(row.PicPath, parent.file(QStringLiteral("QEL Pictures")) + QLatin1Char('/'));
    EXPECT_TRUE(row.VideoPath.isEmpty()) << "web videos keep no video folder";
    EXPECT_EQ(row.ServerConnection, QStringLiteral("Local"));
    TPreferences stored;
    ASSERT_TRUE(stored.LoadPreferences(Program().DataPath));
    EXPECT_EQ(stored.DefaultAreaCode(), QStringLiteral("555"));

    // A second set ranks 2; a folder with a set refuses with both warnings and writes nothing.
    auto second = makeForm(QStringLiteral("Data"));
    prompts.thenAnswer(Answer::Ok, "You cannot install into this path.");
    EXPECT_FALSE(second->OKClick());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Can't set up the file yet.")));
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(Program().DataPath.str(), row.DataFilesPath);

    // A different folder succeeds and appends a second row with rank 2.
    auto third = makeForm(QStringLiteral("Youth"));
    third->edDescription->setText(QStringLiteral("Youth"));
    whenModalShows([](QWidget*) {});
    ASSERT_TRUE(third->OKClick());
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.Current().FileRank, 2);
}

// Enter in a box opened the data folder's "Change path" choice; blanks typed around the description
// were kept in the set's name, and blanks alone made a set without a name; an area code with a
// letter went in front of every new phone number.
TEST_F(CreateFileTest, EnterIsOkTheDescriptionLosesItsBlanksAndAnAreaCodeIsDigits)
{
    auto form = makeForm(QStringLiteral("Data"));
    form->show();
    form->edDescription->setText(QStringLiteral("   "));
    // Return in the description runs OK. Blanks alone are refused before any folder is made, and
    // the window stays open.
    QTest::keyClick(form->edDescription, Qt::Key_Return);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Can't set up the file yet.")));
    EXPECT_FALSE(QFileInfo::exists(parent.file(QStringLiteral("Data"))));
    EXPECT_TRUE(form->isVisible());

    form->edDescription->setText(QStringLiteral("  St. Mary's, Montréal "));
    form->edAreaCode->setText(QStringLiteral("61a"));
    // A letter in the area code is refused on OK, before any folder or configuration row exists.
    QTest::keyClick(form->edAreaCode, Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The telephone area code may hold digits only."));
    EXPECT_FALSE(QFileInfo::exists(parent.file(QStringLiteral("Data"))));
    // The table may not have been opened yet, so a closed table counts as holding no rows.
    EXPECT_EQ(table.IsOpen() ? table.RecordCount() : 0, 0);

    // Surrounding blanks are removed: " 61" is stored as "61".
    form->edAreaCode->setText(QStringLiteral(" 61"));
    whenModalShows([](QWidget*) {});
    // Return in the folder name box is OK as well; it succeeds and the window closes.
    QTest::keyClick(form->edFolderName, Qt::Key_Return);
    EXPECT_TRUE(Program().ConfigOK);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(table.Current().FileDescription, QStringLiteral("St. Mary's, Montréal"));
    TPreferences stored;
    ASSERT_TRUE(stored.LoadPreferences(Program().DataPath));
    EXPECT_EQ(stored.DefaultAreaCode(), QStringLiteral("61"));
}

TEST_P(SetTablesTest, DataWarningResetRebuildsIndexesAndKeepsEveryRow)
{
    qel::test::DataSetFixture set(GetParam());
    ASSERT_TRUE(set.isValid());
    ASSERT_TRUE(set.seedSmallCongregation());
    set.makeCurrent();
    ScriptedPrompts prompts;
    qel::db::Connection main;
    TDM dm(main);
    // The count goes through main, the connection the reset works on.
    const auto people = [&] {
        return main.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"")).toInt();
    };

    TDataWarningForm form(dm);
    // The first reset succeeds and keeps every seeded person.
    EXPECT_TRUE(form.ResetClick());
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Data files successfully reset.")));
    EXPECT_EQ(people(), qel::test::DataSetFixture::SeededIndividuals);

    qel::db::Connection workstation;
    set.open(workstation);
    // Individuals held open on another connection makes the second reset fail, naming the table,
    // with no rows lost.
    qel::db::Table held(workstation, *schema::findTable(QStringLiteral("Individuals")));
    held.open();
    EXPECT_FALSE(form.ResetClick());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Individuals")));
    EXPECT_EQ(people(), qel::test::DataSetFixture::SeededIndividuals);
}

TEST(DataWarning, BackupToSendInHoldsADamagedDatabaseAsFound)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid());
    ASSERT_TRUE(set.seedSmallCongregation());
    // Pages past the first few overwritten: the tables no longer read.
    QByteArray damaged = qel::test::readFile(set.dictionaryPath());
    // Starting three 4096-byte pages in, 200 filler bytes are written 8 bytes into each later page
    // while at least 256 bytes remain: the first span covers bytes 12296 to 12495.
    for (qsizetype page = 4096 * 3; page + 256 < damaged.size(); page += 4096)
        damaged.replace(page + 8, 200, QByteArray(200, char(0xA5)));
    ASSERT_TRUE(qel::test::writeFile(set.dictionaryPath(), damaged));
    // The program's paths now point at the damaged set, for both the ordinary backup and the
    // warning window's backup.
    Program().DataPath = set.dataPath();
    Program().DictionaryPath = set.dictionaryPath();
    ScriptedPrompts prompts;
    qel::test::TempFolder out;

    // An ordinary backup of it is refused: its dates would claim a backup that cannot be restored.
    {
        // A backup form opened directly, not through the warning window, must make no backup of
        // this file.
        TBackupDataForm ordinary;
        ordinary.SetDataSetCount(1);
        prompts.thenChooseSaveFile(out.file(QStringLiteral("ordinary.zip")));
        ordinary.BackupClick();
        EXPECT_FALSE(ordinary.BackupMade());
    }

    qel::db::Connection main;
    main.openSqlite(set.dictionaryPath());
    TDM dm(main);
    TDataWarningForm form(dm);

    // The file as it stands is copied only while no other workstation can write it: with one in
    // the set the backup is refused, naming it.
    {
        // A shared lock taken in the folder, plus a session file naming another workstation, stand
        // for a second desk in the set.
        auto otherDesk = qel::db::TableLock::acquireInFolder(set.dataPath(), QStringLiteral("FamilyRecords"),
                                                             qel::db::LockMode::Shared);
        const auto named = qel::db::keepSessionFile(otherDesk.get(), set.dataPath(), QStringLiteral("QEL2009 on desk-2"));
        QString refusal;
        prompts.thenChooseSaveFile(out.file(QStringLiteral("refused.zip")));
        // Two levels of handler: the outer catches the backup window that the warning form opens,
        // and the inner catches the failure window the backup raises and keeps its text.
        whenModalShows([&](QWidget* window) {
            auto* backup = qobject_cast<TBackupDataForm*>(window);
            ASSERT_NE(backup, nullptr);
            whenModalShows([&](QWidget* refused) {
                EXPECT_EQ(refused->objectName(), QStringLiteral("BackupFailForm"));
                if (const auto* text = refused->findChild<QLabel*>(QStringLiteral("TextLabel")))
                    refusal = text->text();
            });
            backup->BackupClick();
            EXPECT_FALSE(backup->BackupMade());
        });
        form.BackupClick();
        EXPECT_TRUE(refusal.contains(QStringLiteral("QEL2009 on desk-2"))) << qPrintable(refusal);
        EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("refused.zip"))));
    }

    bool made = false;
    // The backup is saved to a chosen file, and No is answered to the offer to verify it.
    prompts.thenChooseSaveFile(out.file(QStringLiteral("send.zip"))).thenAnswer(Answer::No, "verify");
    whenModalShows([&](QWidget* window) {
        auto* backup = qobject_cast<TBackupDataForm*>(window);
        ASSERT_NE(backup, nullptr);
        backup->BackupClick();
        made = backup->BackupMade();
    });
    form.BackupClick();
    EXPECT_TRUE(made);
    qel::test::TempFolder unpacked;
    ASSERT_TRUE(qel::zip::ZipArchive::extract(out.file(QStringLiteral("send.zip")), unpacked.path()).ok());
    // The archived dictionary must equal the damaged bytes exactly, copied as found.
    EXPECT_EQ(qel::test::readFile(unpacked.file(QStringLiteral("QEL2009.ADD"))), damaged);
}

} // namespace

TEST_F(CreateFileTest, ANetworkSetGoesOntoTheServerTheUserNames)
{
    qel::test::ScratchDatabase server;
    // Without a reachable test server there is nothing to create a network set on.
    if (!server.create())
        GTEST_SKIP() << qel::test::NoTestServer;
    const qel::db::ServerAddress& address = server.address();
    // The address in host:port/database/user form, as the window asks for it.
    const QString named = QStringLiteral("%1:%2/%3/%4").arg(address.host).arg(address.port).arg(address.database, address.user);

    // Cancel leaves a folder that may take a set again.
    auto cancelled = makeForm(QStringLiteral("Cancelled"));
    cancelled->cbNetwork->setChecked(true);
    // nullopt cancels the server prompt, so ValidPath fails and no dictionary file is left behind.
    prompts.thenEnterText(std::nullopt);
    EXPECT_FALSE(cancelled->ValidPath());
    EXPECT_FALSE(QFileInfo::exists(parent.file(QStringLiteral("Cancelled/QEL2009.ADD"))));

    // A malformed answer is asked again; the set then lands on the server.
    prompts.clear();
    auto form = makeForm(QStringLiteral("Network"));
    form->cbNetwork->setChecked(true);
    // The first answer lacks the expected form and draws one warning quoting that form; the second
    // is accepted.
    prompts.thenEnterText(QStringLiteral("just-a-host"));
    prompts.thenEnterText(named);
    EXPECT_TRUE(form->ValidPath());
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.shown(ScriptedPrompts::Kind::Warning).front().text.contains(QStringLiteral("host:port/database/user")));
    const QString dictionary = parent.file(QStringLiteral("Network/QEL2009.ADD"));
    // No dictionary file is made in the folder, yet SetDatabase::Exists with Network finds the
    // set.
    EXPECT_FALSE(QFileInfo::exists(dictionary));
    EXPECT_TRUE(SetDatabase::Exists(dictionary, SetDatabase::Network));
    qel::db::Connection db;
    SetDatabase::Open(db, dictionary, SetDatabase::Network);
    // SchemaRefusal gives no refusal for the set made on the server.
    EXPECT_FALSE(SchemaRefusal(db));

    // Its folder is never unzipped over.
    prompts.clear();
    auto again = makeForm(QStringLiteral("Network"));
    prompts.thenAnswer(Answer::Ok, "You cannot install into this path.");
    EXPECT_FALSE(again->ValidPath());
    // The refusal names the server file it found in the folder.
    EXPECT_TRUE(prompts.lastText().contains(SetDatabase::ServerFileName));
}

// Instantiates every TEST_P of SetTablesTest once per backend.
QEL_ON_EVERY_BACKEND(SetTablesTest);
