// The settings and pick lists that close an import run: read and checked before anything changes,
// the pick lists written with the tables, the settings files written once the tables are in, and
// the offer to take over only these when the tables themselves cannot be read.
#include "ImportSet.h"
#include "MaintenanceSet.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListDefaults.h"
#include "core/picklists/PickListText.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "maintenance/import/ImportRun.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"

using namespace qel::maintenance;
using qel::test::OldDataFile;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// Each run reads from a "Data" folder inside a temporary program folder, so files kept above the
// chosen folder, such as the church record, can be written next to it.
class ImportSettingsTest : public MaintenanceSetTest {
protected:
    void SetUp() override
    {
        // The global preferences start as "Visitor" with a date-minder default of 7 and an empty
        // church record, so a run that takes the old settings shows up as "Member", 45 and a
        // church name, while a run that does not leaves these values.
        QEL_SET_UP_BASE(MaintenanceSetTest);
        qel::core::InstallPickListLoading(*dm);
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Data")));
        oldFolder = program.file(QStringLiteral("Data"));
        qel::core::Program().GlobalPreferences.record().clear();
        qel::core::Program().GlobalPreferences.setNewMembershipStatus(QStringLiteral("Visitor"));
        qel::core::Program().GlobalPreferences.setDateMinderDefaultDate(7);
        qel::core::Program().GlobalChurchInfo.record().clear();
    }
    void TearDown() override
    {
        for (qel::core::PickListId id : qel::core::AllPickLists())
            qel::core::PickListItems(id).clear();
        MaintenanceSetTest::TearDown();
    }

    // The write is checked against the full byte count, so a short write fails here instead of
    // showing up later as an unexplained import result.
    void writeIn(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        QFile file(qel::core::FileInFolder(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The 2006 settings: its preferences, its church record above the folder, its grid layouts and
    // its pick lists, the titles with an accented letter, lone carriage returns and a blank line.
    void write2006Settings(int preferencesSize = 984)
    {
        // The record is built at its full 984 bytes and then cut to `preferencesSize`; with 959
        // bytes the cut falls before offset 964, so the file holds no date-minder value at all.
        qel::text::FixedRecord preferences(984);
        preferences.setText(552, 20, QStringLiteral("Member"));
        preferences.setInt16(964, 45); // the first date-minder choice
        writeIn(oldFolder, QStringLiteral("Preferences.QEL"), preferences.bytes().left(preferencesSize));
        qel::core::tChurchInfo church;
        church.setChurchName(QStringLiteral("Grace Chapel"));
        writeIn(program.path(), QStringLiteral("ChurchInfo.QEL"), church.record().bytes());
        writeIn(oldFolder, QStringLiteral("ConGrids.Ini"), "[Grid]\r\n");
        // Lone carriage returns end lines here and the last one ends the list, so this text reads
        // as the three lines "Rev.", an empty line, and "Père".
        importset::writePickListFiles(oldFolder, ImportMemberOf(QStringLiteral("2006")), "Rev.\r\rP\xE8re\r");
    }

    void writeTables(const ImportMember& member)
    {
        OldDataFile old(oldFolder);
        importset::addMemberTables(old, member);
        importset::addRow(old, QStringLiteral("FamilyRecords"), {{"Family ID Num", 4}, {"Family Name", "Dunn"}});
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
    }

    ImportRun::Outcome run(const ImportMember& member)
    {
        ImportRun importRun(*dm, member);
        return importRun.Run(oldFolder);
    }

    QStringList families() { return column(QStringLiteral("SELECT \"Family ID Num\" FROM \"FamilyRecords\" ORDER BY 1")); }
    QString titlesMemo() { return stored(QStringLiteral("SELECT \"TitlesPickList\" FROM \"PickLists\"")).toString(); }

    // Checks both memory and disk: the titles memo and loaded items, the global preferences, a
    // preferences file in the data path that loads back "Member", the church record's file under
    // the system folder, and the grid layouts copied into the data path.
    void expect2006SettingsTaken()
    {
        const QStringList titles{QStringLiteral("Rev."), QString(), QStringLiteral("P\u00E8re")};
        EXPECT_EQ(qel::core::MemoToLines(titlesMemo()), titles);
        EXPECT_EQ(qel::core::PickListItems(qel::core::PickListId::Titles), titles);
        EXPECT_EQ(qel::core::Program().GlobalPreferences.NewMembershipStatus(), QStringLiteral("Member"));
        EXPECT_EQ(qel::core::Program().GlobalPreferences.DateMinderDefaultDate(), 45);
        qel::core::TPreferences saved;
        ASSERT_TRUE(saved.LoadPreferences(qel::core::Program().DataPath));
        EXPECT_EQ(saved.NewMembershipStatus(), QStringLiteral("Member"));
        EXPECT_EQ(qel::core::Program().GlobalChurchInfo.ChurchName(), QStringLiteral("Grace Chapel"));
        EXPECT_TRUE(QFile::exists(qel::core::Program().GlobalChurchInfo.FileName(qel::core::Program().SystemDir)));
        EXPECT_TRUE(QFile::exists(qel::core::FileInFolder(qel::core::Program().DataPath, QStringLiteral("ConGrids.Ini"))));
    }

    qel::test::TempFolder program; // the old program folder; its "Data" is the chosen folder
    QString oldFolder;
};

TEST_P(ImportSettingsTest, ARunTakesThePickListsWithTheTablesAndTheSettingsAfterThem)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2006"));
    writeTables(member);
    write2006Settings();
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    // The run must pass the confirmation containing "will be replaced" before any table changes;
    // it then holds household 4 alone and the settings written above.
    ASSERT_EQ(run(member), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    EXPECT_EQ(families(), QStringList{QStringLiteral("4")});
    expect2006SettingsTaken();
    // A missing optional file leaves the default of its list.
    EXPECT_EQ(stored(QStringLiteral("SELECT \"User1PickList\" FROM \"PickLists\"")).toString(),
              qel::core::PickListDefaultMemo(qel::core::PickListId::User1).value_or(QString()));
}

TEST_P(ImportSettingsTest, AMissingPickListFileOrAShortRecordIsFoundBeforeAnythingChanges)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2004"));
    writeTables(member);
    // The 2004 member is given a preferences record of 959 bytes, short of the 984 that are read,
    // and then its required titles file is removed.
    write2006Settings(959);
    QFile::remove(QDir(oldFolder).filePath(QStringLiteral("TitlesPickList.QEL")));
    const QStringList before = families();
    const QString titles = titlesMemo();

    // The missing titles file alone refuses the run, with no confirmation asked, before
    // households, the titles memo or the grid layout file change.
    EXPECT_EQ(run(member), ImportRun::Outcome::Refused);
    EXPECT_TRUE(prompts.lastText().contains("TitlesPickList.QEL")) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
    EXPECT_EQ(families(), before);
    EXPECT_EQ(titlesMemo(), titles);
    EXPECT_FALSE(QFile::exists(qel::core::FileInFolder(qel::core::Program().DataPath, QStringLiteral("ConGrids.Ini"))));

    // With the file back the run goes through; the short preferences record changes nothing.
    importset::writePickListFiles(oldFolder, member, "Rev.\r\n");
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    // Once the titles file is back the run completes, but the short record is not taken: the
    // status stays "Visitor" and no preferences file is written to the data path.
    ASSERT_EQ(run(member), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    EXPECT_EQ(qel::core::Program().GlobalPreferences.NewMembershipStatus(), QStringLiteral("Visitor"));
    EXPECT_FALSE(QFile::exists(qel::core::Program().GlobalPreferences.FileName(qel::core::Program().DataPath)));
}

TEST_P(ImportSettingsTest, TheOriginalTablesAloneOfferTheSettingsOnly)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2006"));
    write2006Settings();
    // Only an original table file is there, with no converted file beside it, so the run can only
    // offer to take the settings and pick lists alone.
    writeIn(oldFolder, QStringLiteral("QEL2006.ADD"), "not read");
    const QStringList before = families();

    // Declined: nothing is read or written.
    prompts.thenAnswer(Answer::No, QStringLiteral("only its settings and pick lists"));
    // Declining that offer gives NotConverted, and the preferences keep the "Visitor" set up
    // before the run.
    EXPECT_EQ(run(member), ImportRun::Outcome::NotConverted);
    EXPECT_EQ(qel::core::Program().GlobalPreferences.NewMembershipStatus(), QStringLiteral("Visitor"));

    prompts.thenAnswer(Answer::Yes, QStringLiteral("only its settings and pick lists"));
    // Accepting gives SettingsOnly: the households stay as they were, the settings are taken as in
    // a full run, and no scripted answer is left unused.
    EXPECT_EQ(run(member), ImportRun::Outcome::SettingsOnly);
    EXPECT_EQ(families(), before);
    expect2006SettingsTaken();
    EXPECT_FALSE(prompts.pending());
}

} // namespace

QEL_ON_EVERY_BACKEND(ImportSettingsTest);
