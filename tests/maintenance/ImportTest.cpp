// Import of earlier yearly data: every member's keys kept with gaps, its field differences, the
// conditional tables, "DELETE ME" rows kept, a source refused (values named before the question),
// declined or failing midway leaving the set exactly as it was, values cut told after the run, and
// the converted file read without changing its folder.
#include "ImportSet.h"
#include "MaintenanceSet.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListDefaults.h"
#include "core/users/GroupRightsPolicy.h"
#include "maintenance/import/ImportRun.h"
#include "maintenance/import/SqliteOldData.h"
#include "maintenance/import/ValueCheck.h"
#include "platform/db/Error.h"
#include "platform/db/TableLock.h"
#include "support/AmericanLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

using namespace qel::maintenance;
using importset::addMemberTables;
using importset::addRow;
using qel::test::OldDataFile;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// The length 13 is given because the bytes hold a zero byte, at which a C-string read would stop;
// the picture must come back from the import byte for byte.
const QByteArray PictureBytes("\xFF\xD8\xFF\x00picture\x01\x02", 13);

// Each test writes a converted old data file into `oldFolder` through OldDataFile, then runs
// ImportRun against the set of MaintenanceSetTest, with every question answered by `prompts` as
// scripted in advance.
class ImportTest : public MaintenanceSetTest {
protected:
    // Households 2, 5 and 6 (each taking "Front Desk OK" from another old field), their people,
    // an office, a gift with its split, and a committee, an event and a template named "DELETE ME".
    void writeSample(OldDataFile& old, const ImportMember& member, bool conditional = true)
    {
        // Every table the member reads is created empty first; with `conditional` false the tables
        // imported only when present are left out, and the `old.has` checks below then skip their
        // rows.
        addMemberTables(old, member, conditional);
        const QString families = QStringLiteral("FamilyRecords");
        addRow(old, families, {{"Family ID Num", 2}, {"Family Name", "Baker"}, {"resCountry", "Canada"},
                               {"Pic File", "baker.jpg"}, {"Front Desk OK", 1}, {"Kiosk OK", 0},
                               {"Member Household", 0}, {"Include Family in Directory", 0}, {"Last Update", "2007-03-04"}});
        // Household 5 gives its key as the text "5" and "Kiosk OK" as "T", so the conversion must
        // read them as the key 5 and a set flag; its empty "Last Update" must stay null.
        addRow(old, families, {{"Family ID Num", "5"}, {"Family Name", "Carter"}, {"Front Desk OK", 0},
                               {"Kiosk OK", "T"}, {"Member Household", 0}, {"Include Family in Directory", 0},
                               {"Last Update", ""}});
        // "DELETE ME" is ordinary data here: the import keeps the household, the person, the gift
        // deposit and the named committee, event and template as they are.
        addRow(old, families, {{"Family ID Num", 6}, {"Family Name", "DELETE ME"}, {"Front Desk OK", 0},
                               {"Kiosk OK", 0}, {"Member Household", 1}, {"Include Family in Directory", 1}});
        const QString people = QStringLiteral("Individuals");
        // "Birth" carries a midnight time that is stored as the date "1960-04-05" alone, and the
        // text "12" of "Env Num" must come in as the number 12.
        addRow(old, people, {{"Indiv ID Num", 2}, {"Family ID Num", 2}, {"Last Name", "Baker"}, {"First Name", "Hal"},
                             {"Family Status", "Husband"}, {"Birth", "1960-04-05 00:00:00"}, {"Picture", PictureBytes},
                             {"Last Update", "2001-01-01"}, {"Env Num", "12"}});
        // The lower-case "husband" does not make person 5 a prime addressee, and the empty "Birth"
        // is stored as null.
        addRow(old, people, {{"Indiv ID Num", 5}, {"Family ID Num", 5}, {"Last Name", "Carter"}, {"First Name", "Ann"},
                             {"Family Status", "husband"}, {"Birth", ""}});
        addRow(old, people, {{"Indiv ID Num", 6}, {"Family ID Num", 6}, {"Last Name", "DELETE ME"},
                             {"First Name", "DELETE ME"}, {"Family Status", "Single Parent"}});
        addRow(old, QStringLiteral("Offices"), {{"Offices ID Num", 3}, {"Indiv ID Num", 5}, {"Office", "Elder"}});
        // Gift rows exist only where the member's file has the table; the totals come as the text
        // "12.3456", the double 7.1 and the whole number 100, stored as 123456, 71000 and 1000000
        // ten-thousandths.
        if (old.has(QStringLiteral("ContribRecords"))) {
            addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", 4}, {"Indiv ID Num", 5}, {"Family ID Num", 5},
                                                           {"Deposit", "DELETE ME"}, {"Total", "12.3456"}});
            addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", 1}, {"Indiv ID Num", 2}, {"Total", 7.1}});
            addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", 7}, {"Indiv ID Num", 2}, {"Total", 100}});
            addRow(old, QStringLiteral("ContribSplits"), {{"Split ID Num", 9}, {"Con ID Num", 4}, {"Indiv ID Num", 5},
                                                          {"Account", "Tithe"}, {"Amount", "12.3456"}});
        }
        if (old.has(QStringLiteral("NomComID")))
            addRow(old, QStringLiteral("NomComID"), {{"Comm ID Num", 3}, {"Comm Title", "DELETE ME"}});
        if (old.has(QStringLiteral("WorshipEvents"))) {
            addRow(old, QStringLiteral("WorshipEvents"), {{"Event ID Num", 2}, {"Event Name", "DELETE ME"},
                                                          {"Event Date", "2008-05-04"},
                                                          {"Event Start Time", "1899-12-30 10:30:00"}});
            addRow(old, QStringLiteral("WorshipTemplates"), {{"Template ID Num", 7}, {"Template Name", "DELETE ME"}});
        }
        // Only a version with a PickLists table takes its titles from this row; the others read
        // the pick-list files written next with the same two titles, so either way TitlesPickList
        // ends up "Rev.\r\nDr.".
        if (old.has(QStringLiteral("PickLists")))
            addRow(old, QStringLiteral("PickLists"), {{"TitlesPickList", "Rev.\r\nDr."}});
        importset::writePickListFiles(oldFolder.path(), member, "Rev.\r\nDr.\r\n");
        if (old.has(QStringLiteral("GivingBreakdown")))
            addRow(old, QStringLiteral("GivingBreakdown"), {{"GBRec", 1}, {"Range Display", "0 - 100"}});
    }

    // Unless `answerYes` is false, a Yes is queued for the confirmation containing "will be
    // replaced"; false is passed when the run must stop before that question or when the caller
    // queues its own answer.
    ImportRun::Outcome runImport(const ImportMember& member, const QString& folder, bool answerYes = true)
    {
        if (answerYes)
            prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
        ImportRun run(*dm, member);
        return run.Run(folder);
    }

    QStringList keys(const QString& table, const QString& key)
    {
        return column(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"%1\"").arg(key, table));
    }

    // Every household, person, gift and office as stored, to see that nothing changed.
    QStringList snapshot()
    {
        // The keys of the four tables and the member-status list are joined in one list, so any
        // row added or removed, or that list replaced, changes the result.
        return keys(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"))
            + keys(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"))
            + keys(QStringLiteral("ContribRecords"), QStringLiteral("Con ID Num"))
            + keys(QStringLiteral("Offices"), QStringLiteral("Offices ID Num"))
            + column(QStringLiteral("SELECT COALESCE(\"MemStatPickList\", '') FROM \"PickLists\""));
    }

    qel::test::TempFolder oldFolder;
};

TEST_P(ImportTest, EveryMemberKeepsTheOldKeysAndItsOwnFieldDifferences)
{
    // Every imported person is expected to carry this ISO date as "Last Update", whatever the old
    // row held.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (const ImportMember& member : ImportMembers()) {
        SCOPED_TRACE(member.year);
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        // Taken before the run, for the versions whose old file has no giving breakdown and so
        // leave the set's own rows.
        const int breakdownBefore = count("GivingBreakdown");
        // One row of tallies and a backup date is put in, so that the run emptying "BackupInfo"
        // can be seen.
        db.exec(QStringLiteral("DELETE FROM \"BackupInfo\""));
        db.exec(QStringLiteral("INSERT INTO \"BackupInfo\" (\"Current Session Talley\", \"Current Record Talley\", "
                               "\"Last External Backup Date\") VALUES (?, ?, ?)"),
                {7, 45, QStringLiteral("2009-03-01")});
        ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
        // The tallies and backup dates were those of the data replaced: they go with it.
        EXPECT_EQ(count("BackupInfo"), 0);

        // Gaps stay gaps, and a real "DELETE ME" stays.
        EXPECT_EQ(keys("FamilyRecords", "Family ID Num"), QStringList({"2", "5", "6"}));
        EXPECT_EQ(keys("Individuals", "Indiv ID Num"), QStringList({"2", "5", "6"}));
        EXPECT_EQ(stored("SELECT \"Family Name\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 6").toString(), "DELETE ME");
        // The office copied whole still points at person 5; the old set's offices are gone.
        EXPECT_EQ(column("SELECT \"Indiv ID Num\" FROM \"Offices\""), QStringList({"5"}));
        EXPECT_EQ(count("Attendance"), 0);
        EXPECT_EQ(count("InterestFile"), 0);

        // Household 6 alone has "Member Household" and "Include Family in Directory".
        const QString frontDesk = QString::fromLatin1(member.frontDesk == FrontDeskFrom::FrontDeskOK ? "2"
                                                      : member.frontDesk == FrontDeskFrom::KioskOK ? "5"
                                                                                                    : "6");
        // The member's source of "Front Desk OK" picks the one household flagged: household 2 when
        // the old "Front Desk OK" is read, household 5 when "Kiosk OK" is, and otherwise household
        // 6, the only one with "Member Household" and "Include Family in Directory" set.
        EXPECT_EQ(column("SELECT \"Family ID Num\" FROM \"FamilyRecords\" WHERE \"Front Desk OK\" = 1"), QStringList{frontDesk});
        EXPECT_EQ(stored("SELECT \"resCountry\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 2").toString(),
                  member.countries ? "Canada" : "");
        EXPECT_EQ(stored("SELECT \"Pic File\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 2").toString(),
                  member.picFiles ? "baker.jpg" : "");
        EXPECT_EQ(stored("SELECT \"Interest File Family\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 2").isNull(),
                  !member.interestFlags);
        // A household keeps its date (but for 2001); an empty old date stays empty; every person is
        // changed today.
        EXPECT_EQ(stored("SELECT \"Last Update\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 2").toString(),
                  member.familyDates ? "2007-03-04" : "");
        EXPECT_TRUE(stored("SELECT \"Last Update\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 5").isNull());
        EXPECT_EQ(column("SELECT DISTINCT \"Last Update\" FROM \"Individuals\""), QStringList{today});
        EXPECT_EQ(stored("SELECT \"Birth\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 2").toString(), "1960-04-05");
        EXPECT_TRUE(stored("SELECT \"Birth\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 5").isNull());
        EXPECT_EQ(stored("SELECT \"Picture\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 2").toByteArray(), PictureBytes);
        EXPECT_EQ(stored("SELECT \"Env Num\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = 2").toInt(), 12);
        // "Husband" exactly, "Single Parent": prime addressees; "husband" is not.
        EXPECT_EQ(column("SELECT \"Indiv ID Num\" FROM \"Individuals\" WHERE \"Prime Addressee\" = 1 ORDER BY 1"),
                  QStringList({"2", "6"}));

        EXPECT_EQ(keys("ContribRecords", "Con ID Num"), QStringList({"1", "4", "7"}));
        // Amounts are stored in whole ten-thousandths: 12.3456 becomes 123456 and the double 7.1
        // becomes 71000.
        EXPECT_EQ(stored("SELECT \"Total\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 4").toLongLong(), 123456);
        EXPECT_EQ(stored("SELECT \"Total\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 1").toLongLong(), 71000);
        // A converter that writes a whole amount as a whole number: 100 is a hundred.
        EXPECT_EQ(stored("SELECT \"Total\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 7").toLongLong(), 1000000);
        EXPECT_EQ(column("SELECT \"Con ID Num\" FROM \"ContribSplits\""), QStringList({"4"}));
        // The 2001 version kept no committees or worship data: the set's own are gone all the same.
        const bool worship = old.has("NomComID");
        EXPECT_EQ(column("SELECT \"Comm Title\" FROM \"NomComID\" WHERE \"Comm ID Num\" = 3"),
                  worship ? QStringList({"DELETE ME"}) : QStringList());
        // The event's start time was kept with a date part; only "10:30:00" is stored.
        EXPECT_EQ(column("SELECT \"Event Start Time\" FROM \"WorshipEvents\" WHERE \"Event ID Num\" = 2"),
                  worship ? QStringList({"10:30:00"}) : QStringList());
        EXPECT_EQ(keys("WorshipTemplates", "Template ID Num"), worship ? QStringList({"7"}) : QStringList());

        // The 2008 lists come from the old PickLists row, the others from their pick-list files; a
        // list whose optional file is missing holds its default.
        EXPECT_EQ(stored("SELECT \"TitlesPickList\" FROM \"PickLists\"").toString(), "Rev.\r\nDr.");
        // The "User1" file is not among those written as required, so a member that reads files
        // stores the default memo of that list.
        if (ReadsPickListFiles(member)) {
            EXPECT_EQ(stored("SELECT \"User1PickList\" FROM \"PickLists\"").toString(),
                      qel::core::PickListDefaultMemo(qel::core::PickListId::User1).value_or(QString()));
        }
        // Run after run the giving breakdown is replaced, never doubled; a version without one
        // leaves the set's own.
        EXPECT_EQ(count("GivingBreakdown"), old.has("GivingBreakdown") ? 1 : breakdownBefore);
        // Each run uses exactly the answers queued for it.
        EXPECT_FALSE(prompts.pending());
    }
}

TEST_P(ImportTest, TablesRunOnlyWhenTheyExistAreSkippedWhenMissing)
{
    for (const ImportMember& member : ImportMembers()) {
        const QLatin1String year(member.year);
        SCOPED_TRACE(member.year);
        OldDataFile old(oldFolder.path());
        // With `conditional` false every table imported only when present is missing from the
        // file, and the run must still complete.
        writeSample(old, member, false);
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
        EXPECT_EQ(keys("Individuals", "Indiv ID Num"), QStringList({"2", "5", "6"}));
        // None of these three tables has rows in the file, and none holds any after the run.
        EXPECT_EQ(count("PlacesInfo") + count("EventCast") + count("GivingBreakdown"), 0);
        // 2002/2003 and 2001 without gifts import none, and the set's own gifts are gone all the same.
        EXPECT_EQ(count("ContribRecords"), year == QLatin1String("2002/2003") || year == QLatin1String("2001") ? 0 : 3);
    }
}

// One way to spoil an otherwise good file: `what` names the case in the trace, `year` picks the
// member, `spoil` changes the file before it is written, and `message` is a part the refusal text
// must contain.
struct Refusal {
    const char* what;
    const char* year;
    std::function<void(OldDataFile&)> spoil;
    const char* message;
};

TEST_P(ImportTest, AFaultySourceIsRefusedBeforeAnythingChanges)
{
    // Each case spoils a fresh sample for its own member; in the messages "\r" separates the lines
    // of the text shown.
    const Refusal refusals[] = {
        {"unconditional table missing", "2008", [](OldDataFile& old) { old.without("Talents"); },
         "The table \"Talents\" is missing."},
        {"field a conversion reads", "2006",
         [](OldDataFile& old) {
             // The table is made again with every field but "Kiosk OK", which drops the column;
             // the 2006 conversion reads that field, so the run refuses.
             QStringList names = old.fields("FamilyRecords");
             names.removeAll("Kiosk OK");
             old.table("FamilyRecords", names);
         },
         "has no field \"Kiosk OK\""},
        {"key twice in a converted table", "2004",
         [](OldDataFile& old) { addRow(old, "Individuals", {{"Indiv ID Num", "5"}, {"Last Name", "Twice"}}); },
         "\"Individuals\" holds the key \"Indiv ID Num\" 5 more than once"},
        {"key twice in a copied table", "2008",
         [](OldDataFile& old) { addRow(old, "Offices", {{"Offices ID Num", 3}, {"Indiv ID Num", 2}}); },
         "\"Offices\" holds the key \"Offices ID Num\" 3 more than once"},
        {"row without its key", "2005",
         [](OldDataFile& old) { addRow(old, "ContribRecords", {{"Con ID Num", ""}, {"Deposit", "x"}}); },
         "\"ContribRecords\" has a row without its key"},
        // Values are checked before the question too, each named by table, key and field.
        {"a date that does not exist", "2008",
         [](OldDataFile& old) { addRow(old, "Individuals", {{"Indiv ID Num", 9}, {"Family ID Num", 5}, {"Birth", "02/30/2001"}}); },
         "1 value cannot go into the fields of this version:\rIndividuals, \"Indiv ID Num\" 9: \"02/30/2001\" is not a valid "
         "value for the field \"Birth\".\rNothing has been changed."},
        {"an amount that is no number", "2008",
         [](OldDataFile& old) { addRow(old, "ContribRecords", {{"Con ID Num", 8}, {"Total", "twelve"}}); },
         "ContribRecords, \"Con ID Num\" 8: \"twelve\" is not a valid value for the field \"Total\"."},
        {"a copied table's value", "2007",
         [](OldDataFile& old) { addRow(old, "Offices", {{"Offices ID Num", 4}, {"Indiv ID Num", "five"}}); },
         "Offices, \"Offices ID Num\" 4: \"five\" is not a valid value for the field \"Indiv ID Num\"."},
        {"a value of many megabytes", "2006",
         [](OldDataFile& old) {
             // One character more than LargestOldValue; the message gives the limit as 16 MB.
             addRow(old, "Individuals", {{"Indiv ID Num", 9}, {"Comments", QString(LargestOldValue + 1, QLatin1Char('x'))}});
         },
         "Individuals, \"Indiv ID Num\" 9: the value of \"Comments\" is larger than any field takes (16 MB)."},
    };
    // Taken once: every refusal must leave the set exactly as it was before the first one.
    const QStringList before = snapshot();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const ImportMember& member = ImportMemberOf(QString::fromLatin1(refusal.year));
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        refusal.spoil(old);
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        // Cleared so that the last text and the confirmation count belong to this case alone.
        prompts.clear();
        // No answer is queued, and the confirmation count of zero below shows the refusal came
        // before the question.
        EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Refused);
        EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(refusal.message))) << qPrintable(prompts.lastText());
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(ImportTest, OriginalFilesAloneOrNothingAtAllAreRefused)
{
    const QStringList before = snapshot();
    const ImportMember& member2008 = ImportMemberOf(QStringLiteral("2008"));
    // An empty folder is refused as NotFound with exactly this text, "\r" breaking its line.
    EXPECT_EQ(runImport(member2008, oldFolder.path(), false), ImportRun::Outcome::NotFound);
    EXPECT_EQ(prompts.lastText(), "QEL 2008 Data files were not\rfound at the path you specified.");
    // An empty path is NotFound too.
    EXPECT_EQ(runImport(member2008, QString(), false), ImportRun::Outcome::NotFound);

    // For each version an original data file stands alone in the folder: the run offers to take
    // the settings only, the No gives NotConverted, and the text names "QELOldData.sqlite".
    for (const auto& [year, file] : {std::pair{"2008", "qel2008.add"}, {"2002/2003", "FAMILYRECORDS.ADT"}}) {
        QFile original(oldFolder.file(QString::fromLatin1(file)));
        ASSERT_TRUE(original.open(QIODevice::WriteOnly));
        original.write("not read");
        original.close();
        prompts.thenAnswer(Answer::No, QStringLiteral("only its settings and pick lists"));
        EXPECT_EQ(runImport(ImportMemberOf(QString::fromLatin1(year)), oldFolder.path(), false),
                  ImportRun::Outcome::NotConverted);
        EXPECT_TRUE(prompts.lastText().contains("QELOldData.sqlite")) << qPrintable(prompts.lastText());
    }
    // A file of that name that is no database at all.
    QFile damaged(oldFolder.file(QString::fromLatin1(ConvertedFileName)));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    EXPECT_EQ(runImport(member2008, oldFolder.path(), false), ImportRun::Outcome::Refused);
    EXPECT_EQ(snapshot(), before);
}

// A group that may not replace the data is told so before any question, whichever way the run
// would take; a group that may goes on to the question.
TEST_P(ImportTest, AGroupThatMayNotReplaceTheDataIsRefusedBeforeTheQuestion)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    QFile original(oldFolder.file(QStringLiteral("qel2008.add")));
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write("not read");
    original.close();
    // The subfolder holds only a copy of the original file, so a run there takes the settings-only
    // way, while `oldFolder` takes the full import.
    const QString originalOnly = oldFolder.file(QStringLiteral("original"));
    ASSERT_TRUE(QDir().mkpath(originalOnly));
    ASSERT_TRUE(QFile::copy(original.fileName(), originalOnly + QStringLiteral("/qel2008.add")));
    const QStringList before = snapshot();

    // The settings and pick lists alone change no comment: "General Access" may take those.
    const struct {
        const char* group;
        const char* told;
        bool settingsOnlyToo;
    } refused[] = {
        {"Read Only Full Access", "has no rights to", true},
        {"General Access", "You do not have rights to access comments.", false},
        {"Attendance Only", "has no rights to", true},
    };
    // Each group is tried on every folder in its list, and each run must refuse before any
    // confirmation; "General Access" is tried on the full folder alone, where the refusal names
    // the comments.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.group);
        qel::core::InstallGroupRights(db, QString::fromLatin1(c.group));
        QStringList folders{oldFolder.path()};
        if (c.settingsOnlyToo)
            folders << originalOnly;
        for (const QString& folder : folders) {
            prompts.clear();
            EXPECT_EQ(runImport(member, folder, false), ImportRun::Outcome::Refused);
            EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(c.told))) << qPrintable(prompts.lastText());
            EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
        }
        db.setAccessPolicy(nullptr); // the snapshot reads tables beyond some groups' rights
        EXPECT_EQ(snapshot(), before);
    }
    // "Full Access" passes the rights check and reaches the question, and the No given there ends
    // the run as Declined.
    qel::core::InstallGroupRights(db, QStringLiteral("Full Access"));
    prompts.clear();
    prompts.thenAnswer(Answer::No, QStringLiteral("will be replaced"));
    EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Declined);
    db.setAccessPolicy(nullptr);
}

// No step reads the earlier interest file, and the set's own goes with the rest of its data: the
// question and the closing message say so, counting the earlier data's prospects where it has any.
TEST_P(ImportTest, TheQuestionAndTheClosingMessageSayTheInterestFileIsNotImported)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    for (const int prospects : {3, 0}) {
        SCOPED_TRACE(prospects);
        prompts.clear();
        // One row is put into the set's own interest file before each run; every run must leave
        // that file empty.
        db.exec(QStringLiteral("INSERT INTO \"InterestFile\" (\"Indiv ID Num\") VALUES (?)"), {1});
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        // With prospects the old file gains a three-row "InterestFile", which no step reads; the
        // question and closing message then add "(3 prospect records)", and without it they leave
        // that phrase out.
        if (prospects > 0)
            old.table(QStringLiteral("InterestFile"), {QStringLiteral("Interest ID Num"), QStringLiteral("Indiv ID Num")},
                      {{1, 2}, {2, 5}, {3, 6}});
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
        const QString held = prospects > 0 ? QStringLiteral(" of that data (3 prospect records)") : QString();
        const auto asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
        // Exactly one confirmation is asked per run.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked.front().text.endsWith(QStringLiteral("\r\rThe interest file%1 is not imported: this set's "
                                                               "interest file will be empty.\r\rAre you sure?")
                                                    .arg(held)))
            << qPrintable(asked.front().text);
        EXPECT_TRUE(prompts.lastText().endsWith(
            QStringLiteral("The interest file%1 was not imported: this set's interest file is empty.").arg(held)))
            << qPrintable(prompts.lastText());
        EXPECT_EQ(count(QStringLiteral("InterestFile")), 0);
    }
}

// The closing message counts and adds up the money the import took; an amount stored as bytes
// holding "100" is a hundred dollars, as the text "100" and the number 100 are.
TEST_P(ImportTest, TheClosingMessageCountsAndAddsUpTheMoneyImported)
{
    // The American locale fixes the money format the messages are checked against, such as
    // "$219.45" and "$625,000.00".
    const qel::test::AmericanLocale locale;
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    // The total stored as the bytes "100" is stored after the import as 1000000, the same as the
    // number 100.
    addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", 8}, {"Indiv ID Num", 2}, {"Total", QByteArray("100")}});
    // The pledge of the text "520" is the one pledge the closing message counts, shown as
    // "$520.00".
    addRow(old, QStringLiteral("ContribPledges"), {{"Pledge ID Num", 3}, {"Indiv ID Num", 2}, {"Pledge Year", 2008},
                                                   {"Pledge Account", "Tithe"}, {"Pledge Amount", "520"}});
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    EXPECT_EQ(stored("SELECT \"Total\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 8").toLongLong(), 1000000);
    // 12.3456 + 7.10 + 100 + 100 of the gifts, 12.3456 of the split.
    EXPECT_TRUE(prompts.lastText().contains(
        QStringLiteral("Imported: 4 gifts ($219.45), 1 split ($12.35) and 1 pledge ($520.00).\r\r")))
        << qPrintable(prompts.lastText());
    const auto asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    // Among these amounts 12.3456 and 7.1 carry cents and the average is small, so the question
    // holds no warning of amounts too large.
    EXPECT_FALSE(asked.front().text.contains(QStringLiteral("too large"))) << qPrintable(asked.front().text);
}

// Amounts copied as the older engine's raw whole numbers are 10,000 times too large: the question
// says so when nearly every amount is whole (an amount typed with cents among them does not hide
// it) and the gifts and splits average an implausible amount.
TEST_P(ImportTest, TheQuestionWarnsOfWholeAmountsAveragingImplausiblyMuch)
{
    const qel::test::AmericanLocale locale;
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    const struct {
        const char* what;
        qint64 scale;
        bool oneWithCents;
        const char* said; // nothing: no warning
    } cases[] = {
        {"raw numbers", 10000, false,
         "Every amount of its gifts, splits and pledges is a whole number of dollars, and its gifts and splits average "
         "$625,000.00: they look 10,000 times too large"},
        {"raw numbers and one amount with cents", 10000, true,
         "amounts of its gifts, splits and pledges are whole numbers of dollars, and its gifts and splits average"},
        {"dollars", 1, false, nullptr},
        {"dollars and one amount with cents", 1, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        for (const char* table : {"ContribRecords", "ContribSplits"})
            old.table(QString::fromLatin1(table), old.fields(QString::fromLatin1(table)));
        for (int gift = 1; gift <= 10; ++gift) {
            // Odd gifts take 25 and even gifts 100, times `scale`: ten gifts average (5 × 25 + 5 ×
            // 100) / 10 = 62.5, and with `scale` 10000 that is the $625,000.00 of the first case,
            // splits the same.
            const qint64 amount = (gift % 2 ? 25 : 100) * c.scale;
            addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", gift}, {"Indiv ID Num", 2}, {"Total", amount}});
            addRow(old, QStringLiteral("ContribSplits"), {{"Split ID Num", gift}, {"Con ID Num", gift}, {"Indiv ID Num", 2},
                                                          {"Account", "Tithe"}, {"Amount", amount}});
        }
        // Gift 11 carries cents; with raw numbers the warning still appears, worded "amounts ...
        // are whole numbers" instead of "Every amount".
        if (c.oneWithCents)
            addRow(old, QStringLiteral("ContribRecords"), {{"Con ID Num", 11}, {"Indiv ID Num", 5}, {"Total", "12.35"}});
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        // The No keeps the set as it was; only the question's text is checked.
        prompts.thenAnswer(Answer::No, QStringLiteral("will be replaced"));
        EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Declined);
        const auto asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
        ASSERT_EQ(asked.size(), 1u);
        const QString text = asked.front().text;
        EXPECT_EQ(text.contains(QStringLiteral("they look 10,000 times too large")), c.said != nullptr) << qPrintable(text);
        if (c.said)
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.said))) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\rAre you sure?")));
    }
}

// A gift whose total is not the sum of its splits is named in the question (by its key, with both
// figures) and imported as it was kept; gifts that agree, to four places, are not named, and past
// ten the rest are counted.
TEST_P(ImportTest, TheQuestionNamesGiftsWhoseTotalsDisagreeWithTheirSplits)
{
    const qel::test::AmericanLocale locale;
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    const QString gifts = QStringLiteral("ContribRecords");
    const QString splits = QStringLiteral("ContribSplits");
    // Writes the sample with empty gift and split tables, then the gifts below; one counter
    // numbers the splits of all gifts in order.
    const auto fixture = [&](int moreDisagreeing) {
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        for (const QString& table : {gifts, splits})
            old.table(table, old.fields(table));
        int split = 0;
        const auto gift = [&](int id, const QVariant& total, const QVariantList& amounts) {
            addRow(old, gifts, {{"Con ID Num", id}, {"Indiv ID Num", 2}, {"Total", total}});
            for (const QVariant& amount : amounts)
                addRow(old, splits, {{"Split ID Num", ++split}, {"Con ID Num", id}, {"Indiv ID Num", 2},
                                     {"Account", "Tithe"}, {"Amount", amount}});
        };
        gift(1, 25, {20, "5.00"});           // agrees
        gift(2, "12.3456", {"12.3456"});     // agrees to four places
        gift(3, 25, {20});                   // splits short
        gift(4, "12.3456", {"12.3455"});     // a ten-thousandth apart
        gift(5, 40, {});                     // no splits
        gift(6, QVariant(), {});             // nothing either way
        gift(9, 10, {15});                   // splits over
        for (int extra = 0; extra < moreDisagreeing; ++extra)
            gift(100 + extra, 1, {});
        // A split of gift 77, which does not exist, is not named among the gifts and still comes
        // in as the seventh split.
        addRow(old, splits, {{"Split ID Num", ++split}, {"Con ID Num", 77}, {"Account", "Tithe"}, {"Amount", 3}});
        EXPECT_TRUE(old.write()) << qPrintable(old.error());
    };

    fixture(0);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    // Gifts 3, 4, 5 and 9 disagree, four in all; gift 6 has neither a total nor splits and is not
    // named; gift 4 is shown to four places, since to the cent both figures read $12.35.
    ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    auto asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains(
        QStringLiteral("\r\rThe totals of 4 gifts are not the sums of their splits; they are imported as they are:\r"
                       "Gift 3: total $25.00, splits $20.00\r"
                       "Gift 4: total 12.3456, splits 12.3455\r"
                       "Gift 5: total $40.00, no splits\r"
                       "Gift 9: total $10.00, splits $15.00\r\r")))
        << qPrintable(asked.front().text);
    EXPECT_TRUE(asked.front().text.endsWith(QStringLiteral("\r\rAre you sure?")));
    // Imported whole, as kept.
    EXPECT_EQ(keys(gifts, QStringLiteral("Con ID Num")), QStringList({"1", "2", "3", "4", "5", "6", "9"}));
    // Gift 3 keeps its total of 25 as 250000 while its splits add to 200000: the disagreement is
    // imported as it was.
    EXPECT_EQ(stored("SELECT \"Total\" FROM \"ContribRecords\" WHERE \"Con ID Num\" = 3").toLongLong(), 250000);
    EXPECT_EQ(stored("SELECT SUM(\"Amount\") FROM \"ContribSplits\" WHERE \"Con ID Num\" = 3").toLongLong(), 200000);
    // Six splits of gifts 1, 2, 3, 4 and 9, plus the split of gift 77.
    EXPECT_EQ(count(splits), 7);

    prompts.clear();
    // With nine more, 13 gifts disagree: the first ten named are 3, 4, 5, 9 and 100 to 105, and
    // gifts 106 to 108 make the "3 others".
    fixture(9);
    prompts.thenAnswer(Answer::No, QStringLiteral("will be replaced"));
    EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Declined);
    asked = prompts.shown(ScriptedPrompts::Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("The totals of 13 gifts are not")));
    EXPECT_TRUE(asked.front().text.contains(QStringLiteral("Gift 105: total $1.00, no splits\rand 3 others.\r\r")))
        << qPrintable(asked.front().text);
}

TEST_P(ImportTest, DeclinedOrInUseChangesNothing)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2005"));
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    const QStringList before = snapshot();

    prompts.thenAnswer(Answer::No, QStringLiteral("will be replaced"));
    EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Declined);
    EXPECT_EQ(snapshot(), before);

    // Another workstation has the set open.
    qel::db::Connection other;
    // A second connection opens the same set; its shared lock on "FamilyRecords", held until the
    // block ends, makes the run report InUse with the "sole use" text.
    set.open(other);
    {
        const auto held = qel::db::TableLock::acquire(other, QStringLiteral("FamilyRecords"), qel::db::LockMode::Shared);
        EXPECT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::InUse);
        EXPECT_TRUE(prompts.lastText().contains("sole use")) << qPrintable(prompts.lastText());
    }
    EXPECT_EQ(snapshot(), before);
    // After the run gave way to the lock, the data module's households table is open again.
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());
}

TEST_P(ImportTest, RefusedValuesAreNamedUpToTwentyAndCutValuesAreToldAfterTheRun)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    const QStringList before = snapshot();
    {
        OldDataFile old(oldFolder.path());
        writeSample(old, member);
        // Stored last key first: the refusals are still named in the order of their keys.
        for (int key = 124; key >= 100; --key)
            addRow(old, "Individuals", {{"Indiv ID Num", key}, {"Family ID Num", 5}, {"Anniversary", "13/13/2001"}});
        ASSERT_TRUE(old.write()) << qPrintable(old.error());
        // Keys 100 to 124 give 25 refusals; the first twenty, 100 to 119, are named in key order,
        // and 120 to 124 are counted as "and 5 more".
        EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Refused);
        const QString text = prompts.lastText();
        EXPECT_TRUE(text.contains("25 values cannot go into the fields")) << qPrintable(text);
        EXPECT_TRUE(text.contains("Individuals, \"Indiv ID Num\" 100: \"13/13/2001\"")) << qPrintable(text);
        EXPECT_TRUE(text.contains("\"Indiv ID Num\" 119:")) << qPrintable(text);
        EXPECT_FALSE(text.contains("\"Indiv ID Num\" 120:")) << qPrintable(text);
        EXPECT_TRUE(text.contains("\rand 5 more.\r")) << qPrintable(text);
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
        EXPECT_EQ(snapshot(), before);
    }
    // Texts longer than their field go in cut, and the run says how many and where.
    prompts.clear();
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    // 300 characters overflow "resAddress1" and 301 overflow "mailAddress1"; the trailing spaces
    // of "resCity" are dropped without counting as a cut, and the 90-character last name is the
    // third value cut.
    const QString longAddress(300, QLatin1Char('a'));
    addRow(old, "FamilyRecords", {{"Family ID Num", 7}, {"Family Name", "Long"}, {"resAddress1", longAddress},
                                  {"mailAddress1", longAddress + "b"}, {"resCity", "Salem" + QString(200, QLatin1Char(' '))}});
    addRow(old, "Individuals", {{"Indiv ID Num", 7}, {"Family ID Num", 7}, {"Last Name", QString(90, QLatin1Char('L'))}});
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    ImportRun run(*dm, member);
    QStringList captions;
    // Captions are collected so that the last one, "Finished.", shows the run went to its end.
    run.progress.caption = [&](const QString& text) { captions << text; };
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    ASSERT_EQ(run.Run(oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    EXPECT_EQ(captions.last(), "Finished.");
    // The width comes from the schema's field definition, so the expected text follows whatever
    // width that field has.
    const qel::db::FieldDef& address = *qel::core::schema::findTable("FamilyRecords")->field("resAddress1");
    EXPECT_EQ(stored("SELECT \"resAddress1\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 7").toString(),
              longAddress.left(address.width));
    EXPECT_EQ(stored("SELECT \"resCity\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 7").toString(), "Salem");
    EXPECT_TRUE(prompts.lastText().startsWith("3 values were cut to their field's width:\rFamilyRecords \"mailAddress1\": 1\r"
                                              "FamilyRecords \"resAddress1\": 1\rIndividuals \"Last Name\": 1"))
        << qPrintable(prompts.lastText());
    // The cut report is part of the single information message the run shows.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
}

// The import only reads the folder it is given: no journal rolled back into the file, no file made
// beside it, and no link followed to another set's live database.
TEST_P(ImportTest, TheConvertedFileIsReadAsItStands)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2005"));
    // Hidden entries are listed too, so any file the run left beside the converted file would
    // show.
    const auto listing = [&] { return QDir(oldFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    {
        // A separate connection switches the file to write-ahead journaling and closes at the
        // block's end; the run must then leave the folder's entries and the file's bytes exactly
        // as they were.
        qel::db::Connection wal;
        wal.openSqlite(old.path());
        wal.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    const QStringList files = listing();
    const QByteArray contents = bytes(old.path());
    ASSERT_EQ(runImport(member, oldFolder.path()), ImportRun::Outcome::Done) << qPrintable(prompts.lastText());
    EXPECT_EQ(listing(), files);
    EXPECT_EQ(bytes(old.path()), contents);

    // A save left unfinished beside it: refused, the journal and the file left as they are.
    const QString journal = old.path() + QStringLiteral("-journal");
    // A leftover journal of 512 bytes of 0x01 named after the file makes the run refuse with "did
    // not finish", and both the journal and the file keep their bytes.
    ASSERT_TRUE(oldFolder.write(QFileInfo(journal).fileName(), QByteArray(512, '\x01')));
    const QStringList before = snapshot();
    prompts.clear();
    EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Refused);
    EXPECT_TRUE(prompts.lastText().contains("did not finish")) << qPrintable(prompts.lastText());
    EXPECT_EQ(bytes(journal), QByteArray(512, '\x01'));
    EXPECT_EQ(bytes(old.path()), contents);
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(QFile::remove(journal));

    // A link to another folder's database is never opened.
    qel::test::TempFolder elsewhere;
    const QString target = elsewhere.file(QStringLiteral("live.sqlite"));
    // The file is moved to another folder and a link put in its place; the run refuses, naming the
    // link, before any question.
    ASSERT_TRUE(QFile::rename(old.path(), target));
    ASSERT_TRUE(QFile::link(target, old.path()));
    EXPECT_EQ(runImport(member, oldFolder.path(), false), ImportRun::Outcome::Refused);
    EXPECT_TRUE(prompts.lastText().contains("is a link to another file")) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
    EXPECT_EQ(snapshot(), before);
}

// The converted file with one table that breaks when it is read again, after the check of every
// value read it whole.
class BreakingSource : public OldDataSource {
public:
    // Every call goes to the wrapped SqliteOldData except reads of rows of the table named by
    // `breaks`.
    BreakingSource(const QString& file, QString breaks) : inner_(file), breaks_(std::move(breaks)) {}
    bool hasTable(const QString& table) const override { return inner_.hasTable(table); }
    QStringList fields(const QString& table) const override { return inner_.fields(table); }
    qint64 rowCount(const QString& table) const override { return inner_.rowCount(table); }
    std::unique_ptr<OldRows> rows(const QString& table, const QString& keyField, RowOrder order) const override
    {
        // The name matches regardless of case; the first read, made by the check of every value,
        // goes through, and each later read throws DatabaseError in the middle of the import.
        if (table.compare(breaks_, Qt::CaseInsensitive) == 0 && ++reads_ > 1)
            throw qel::db::DatabaseError(QStringLiteral("The old table could not be read."), QStringLiteral("I/O error"));
        return inner_.rows(table, keyField, order);
    }
    std::optional<QString> repeatedKey(const QString& table, const QString& keyField) const override
    {
        return inner_.repeatedKey(table, keyField);
    }

private:
    SqliteOldData inner_;
    QString breaks_;
    // Counts reads of the breaking table; mutable because `rows` is const.
    mutable int reads_ = 0;
};

TEST_P(ImportTest, AFailureMidwayLeavesTheSetAsItWas)
{
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    OldDataFile old(oldFolder.path());
    writeSample(old, member);
    ASSERT_TRUE(old.write()) << qPrintable(old.error());
    const QStringList before = snapshot();
    const QString titles = stored("SELECT \"TitlesPickList\" FROM \"PickLists\"").toString();

    // A table that cannot be read after households, people and gifts went in.
    BreakingSource breaking(old.path(), QStringLiteral("Talents"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    ImportRun run(*dm, member);
    QStringList captions;
    run.progress.caption = [&](const QString& text) { captions << text; };
    // RunOn reads the given source instead of opening the folder's file.
    EXPECT_EQ(run.RunOn(breaking, oldFolder.path()), ImportRun::Outcome::Failed);
    EXPECT_TRUE(captions.contains("Importing Talents...")) << qPrintable(captions.join("|"));
    EXPECT_FALSE(captions.contains("Finished."));
    EXPECT_TRUE(prompts.lastText().contains("as it was before")) << qPrintable(prompts.lastText());
    // No override cursor is left set after the failure.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(stored("SELECT \"TitlesPickList\" FROM \"PickLists\"").toString(), titles);
    EXPECT_TRUE(dm->tbFamilyInfo->isOpen());

    // So do the pick lists of the files, written after every table went in; no settings file is
    // written then.
    const ImportMember& member2005 = ImportMemberOf(QStringLiteral("2005"));
    OldDataFile old2005(oldFolder.path());
    writeSample(old2005, member2005);
    ASSERT_TRUE(old2005.write()) << qPrintable(old2005.error());
    // A grid layout file is put in the old folder, so its absence from the data path shows no
    // settings file was written.
    ASSERT_TRUE(oldFolder.write(QStringLiteral("ConGrids.Ini"), "[Grid]\r\n"));
    // Writing the titles value into "PickLists" fails; the pick lists are written after every
    // table, so the run fails at the pick-list caption and every table goes back as it was.
    refuseWriting(QStringLiteral("PickLists"), QStringLiteral("TitlesPickList"), QStringLiteral("Rev.\r\nDr."));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("will be replaced"));
    ImportRun closing(*dm, member2005);
    captions.clear();
    closing.progress.caption = [&](const QString& text) { captions << text; };
    EXPECT_EQ(closing.Run(oldFolder.path()), ImportRun::Outcome::Failed);
    EXPECT_TRUE(captions.contains("Importing pick lists & preferences...")) << qPrintable(captions.join("|"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(QFile::exists(qel::core::FileInFolder(qel::core::Program().DataPath, QStringLiteral("ConGrids.Ini"))));
}

} // namespace

QEL_ON_EVERY_BACKEND(ImportTest);

namespace {

// A value larger than any field takes is measured where it lies and never read: the source hands
// on its length alone, however many such values the file holds.
TEST(ConvertedOldData, AValueLargerThanAnyFieldIsMeasuredInTheFileAndNeverRead)
{
    qel::test::TempFolder folder;
    OldDataFile old(folder.path());
    old.table(QStringLiteral("Individuals"), {QStringLiteral("Indiv ID Num"), QStringLiteral("Comments"), QStringLiteral("Picture")},
              {{1, QString(LargestOldValue + 1, QLatin1Char('x')), QByteArray("small")},
               {2, QStringLiteral("a note"), QByteArray(LargestOldValue + 2, 'p')},
               {3, QString(LargestOldValue, QLatin1Char('y')), QVariant()}});
    ASSERT_TRUE(old.write()) << qPrintable(old.error());

    // The source is read directly, its rows in key order.
    const SqliteOldData source(old.path());
    const std::unique_ptr<OldRows> rows = source.rows(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), RowOrder::Key);
    const int comments = rows->indexOf(QStringLiteral("Comments"));
    const int picture = rows->indexOf(QStringLiteral("picture"));
    // Gives the length an OversizedOldValue carries, or -1 for any other value, so a value read
    // whole can never pass for an oversized one.
    const auto oversized = [](const QVariant& value) -> qint64 {
        return value.metaType() == QMetaType::fromType<OversizedOldValue>() ? value.value<OversizedOldValue>().length : -1;
    };
    ASSERT_TRUE(rows->next());
    // Row 1 comes with only the length of its comments, while its small picture is read whole.
    EXPECT_EQ(oversized(rows->at(comments)), LargestOldValue + 1);
    EXPECT_EQ(rows->at(picture).toByteArray(), QByteArray("small"));
    // The check names it as it names any value too large.
    const qel::db::FieldDef memo{QStringLiteral("Comments"), qel::db::FieldType::Memo};
    ValueCheck check;
    // Taking the oversized value gives a null value and records one refusal, named by table, key
    // and field.
    EXPECT_TRUE(ValueCheck::take(&check, QStringLiteral("Individuals"), memo, rows->at(comments),
                                 OldRowName{*rows, QStringLiteral("Indiv ID Num"), rows->indexOf(QStringLiteral("Indiv ID Num"))})
                    .isNull());
    EXPECT_EQ(check.refused(), 1);
    EXPECT_TRUE(check.refusalText().contains("Individuals, \"Indiv ID Num\" 1: the value of \"Comments\" is larger"))
        << qPrintable(check.refusalText());
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->at(comments).toString(), QStringLiteral("a note"));
    // In row 2 the picture, two bytes over the limit, is the oversized value, while the short
    // comments are read.
    EXPECT_EQ(oversized(rows->at(picture)), LargestOldValue + 2);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->at(comments).toString().size(), LargestOldValue); // the largest value a field takes comes whole
    // The missing picture of row 3 stays null.
    EXPECT_TRUE(rows->at(picture).isNull());
    EXPECT_FALSE(rows->next());
}

} // namespace
