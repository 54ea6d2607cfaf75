#include "printing/outputs/ChurchDirectoryFile.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// The print-names congregation in the directory, with markers, Ana Garcia's address abroad, a
// home without address or dependants before the Browns, and the Müllers: a quote and a comma in
// their address, accents in their names and twelve children.
class ChurchDirectoryFileTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Address for Directory\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("International"), data.garcias});
        // Listed by a mailing address she has not given: the residence she gave is listed.
        const qint32 adams = data.addFamily(QStringLiteral("Adams"), {{"Home Phone", "555-222-4444"},
                                                                      {"resAddress1", "3 Ash St"},
                                                                      {"Address for Directory", "Mail"}});
        data.addPerson(adams, 1, QStringLiteral("Adams"), QStringLiteral("Ada"), QStringLiteral("Ada"),
                       {{"Family Status", "Single Adult"}, {"Membership Status", "Member"}});
        const qint32 mullers = data.addFamily(QStringLiteral("Müller"),
                                              {{"resAddress1", QStringLiteral("5 Elm St, Apt \"B\"")},
                                               {"resCity", QStringLiteral("Québec")}, {"resState", "QC"},
                                               {"resZip", "G1R 4P5"}, {"Home Phone", "418-555-0101"}});
        data.addPerson(mullers, 1, QStringLiteral("Müller"), QStringLiteral("José"), QStringLiteral("Pepe"),
                       {{"Title", "Mr."}, {"Family Status", "Husband"}, {"Membership Status", "Member"},
                        {"Birth", "1970-04-03"}, {"Anniversary", "1995-06-10"}, {"Work Phone", "418-555-0199"}, {"Work Phone Confidential", 1}});
        data.addPerson(mullers, 2, QStringLiteral("Müller"), QStringLiteral("Zoë"), QStringLiteral("Zo \"Z\""),
                       {{"Title", "Mrs."}, {"Family Status", "Wife"}, {"Membership Status", "Visitor"},
                        {"Work Phone", "418-555-0177"}, {"EMail Address", "zoe@example.org"}});
        const char* const children[] = {"Ann", "Ben", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jay", "Kit", "Lou"};
        for (int i = 0; i < 12; ++i)
            data.addPerson(mullers, 3 + i, i == 2 ? QStringLiteral("MÜLLER") : QStringLiteral("Müller"),
                           QLatin1String(children[i]), QLatin1String(children[i]),
                           {{"Family Status", "Minor Child"}, {"Membership Status", "Member"},
                            {"Birth", QStringLiteral("2000-01-%1").arg(i + 1, 2, 10, QLatin1Char('0'))}});
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
        savedStatuses = Program().MemStatPickList;
        Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
        parms.setOutputForm(20);
        parms.setDestination(2);
        parms.setMemStatMarker(0, QStringLiteral("m"));
        parms.setMemStatMarker(1, QStringLiteral("v"));
        parms.setInvertName(true);
        parms.setUseTitles(true);
        parms.setTitleSeparator(0);
        parms.setDirIncludeEMail(true);
        parms.setDirectoryPhone(0, true);  // work
        parms.setDirectoryPhone(2, true);  // cell
        parms.setLinesBetween(0);
    }
    void TearDown() override { Program().MemStatPickList = savedStatuses; }

    PrintRequest request() const
    {
        PrintRequest r = ListRequest(OutputForm::ChurchDirectory, parms, QString());
        r.destination = PrintDestination::Disk;
        return r;
    }

    // Writes the directory of the record's format into a new file of the work folder (named
    // without its suffix, which the dialog adds); the file's bytes.
    QByteArray write(int format)
    {
        parms.setDirectoryFormat(qint16(format));
        const QString name = QStringLiteral("directory%1").arg(++files);
        prompts.thenChooseSaveFile(folder.file(name));
        const PrintOutcome outcome = driver.BeginPrinting(request());
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Exported);
        return qel::test::readFile(folder.file(name + (format == 6 ? QStringLiteral(".csv") : QStringLiteral(".txt"))));
    }

    QStringList savedStatuses;
    qel::test::TempFolder folder;
    int files = 0;
};

} // namespace

TEST_P(ChurchDirectoryFileTest, EachLayoutByteForByte)
{
    struct Case {
        int format;
        bool homePhoneFirst;
        const char* golden;
    };
    for (const Case c : {Case{0, false, "DirectoryFileA.txt"}, Case{1, false, "DirectoryFileB.txt"},
                         Case{1, true, "DirectoryFileBPhoneFirst.txt"}, Case{3, false, "DirectoryFileC.txt"},
                         Case{8, false, "DirectoryFileNamesOnly.txt"}}) {
        SCOPED_TRACE(c.golden);
        parms.setHomePhonePosition(c.homePhoneFirst ? 1 : 0);
        const QByteArray bytes = write(c.format);
        EXPECT_EQ(prompts.shown(Kind::SaveFile).back().caption, QStringLiteral("Save Church Directory File As..."));
        // Windows-1252 and CR LF; the problem family in its entry and in the notes at the end.
        EXPECT_TRUE(bytes.contains("M\xfcller, Mr. & Mrs. Jos\xe9m & Zo\xebv"));
        EXPECT_TRUE(bytes.contains(" *** Young *** (see end notes)"));
        EXPECT_TRUE(bytes.contains("\r\n\r\n\r\nFollowing is a list of families that need to be edited before printing "
                                   "your final directory:\r\n\r\nYoung\r\n\r\n"));
        EXPECT_TRUE(bytes.endsWith("please contact us for additional help.\r\n"));
        EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
        if (c.format != 8) {
            // The address abroad line by line; the children joined up to 40 characters a line.
            EXPECT_TRUE(bytes.contains("\tCalle Mayor 3\r\n\t28013 Madrid\r\n\tSPAIN\r\n"));
            EXPECT_TRUE(bytes.contains("\tAnnm, Benm, Calm, Deem, Evem, Faym, Gusm\r\n\tHalm, Ivym, Jaym, Kitm, Loum\r\n"));
        }
        qel::test::expectGoldenBytes(QStringLiteral("printing/golden/") + QLatin1String(c.golden), bytes);
    }
}

TEST_P(ChurchDirectoryFileTest, FormatACarriesTheAreaCodeToTheNextLine)
{
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Address for Directory\" = ? WHERE \"Family Name\" = ?"),
                 {QStringLiteral("None"), QStringLiteral("Adams")});
    const QByteArray bytes = write(0);
    // Ada Adams, her address left out, has nothing under her name: her area code is a line of its
    // own, never the start of the Browns' first line, and the blank lines between households follow it.
    EXPECT_TRUE(bytes.contains("222-4444\tAdams, Adam\r\n(555) \r\n444-5555\tBrown, Dr. Robertm/Jones, Ms. Susanv\r\n"));
    EXPECT_TRUE(bytes.contains("555-6666\tLee, Alexm & Samuelm\r\n(444) \t9 Elm Ct\r\n"));
    parms.setLinesBetween(1);
    EXPECT_TRUE(write(0).contains("222-4444\tAdams, Adam\r\n(555) \r\n\r\n444-5555\tBrown, Dr. Robertm/Jones, Ms. Susanv\r\n"));
}

TEST_P(ChurchDirectoryFileTest, AsciiExportByteForByte)
{
    parms.setOverridePhoneConfidentiality(false);
    const QByteArray bytes = write(6);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 2);
    // The names parted by bare commas: a blank after them would begin the next name.
    EXPECT_EQ(lines.first().count(',') + 1, 89);
    EXPECT_FALSE(lines.first().contains(", "));
    EXPECT_TRUE(lines.first().startsWith("Family Last Name,Full Adult Names,Home Area Code,Home Phone,resAddress1"));
    EXPECT_TRUE(lines.first().endsWith("Dep10 MemStat,Dep10 FamStat\r"));
    // A quote doubled, a comma kept inside its quotes; the adults' statuses and the work number
    // that is not confidential; ten of the twelve children.
    EXPECT_TRUE(bytes.contains("\"5 Elm St, Apt \"\"B\"\"\",\"\",\"Qu\xe9" "bec\",\"QC\",\"G1R 4P5\""));
    EXPECT_TRUE(bytes.contains("\"Mr.\",\"Jos\xe9\",\"m\",\"4/3/1970\",\"38\",\"\",\"Member\",\"Husband\",\"\","
                               "\"Mrs.\",\"Zo\xeb\",\"v\",\"\",\"\",\"418-555-0177\",\"Visitor\",\"Wife\",\"zoe@example.org\","
                               "\"6/10/1995\",\"Ann\",\"1/1/2000\",\"9\",\"Member\",\"Minor Child\""));
    EXPECT_TRUE(bytes.contains("\"Jay\",\"1/10/2000\",\"9\",\"Member\",\"Minor Child\"\r\n"));
    EXPECT_FALSE(bytes.contains("\"Kit\""));
    // One row per household, the header first; no problem notes in the table.
    // The header and nine rows; the address abroad keeps its two line breaks inside its quotes.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 9 + 2);
    EXPECT_FALSE(bytes.contains("Following is a list"));
    qel::test::expectGoldenBytes(QStringLiteral("printing/golden/DirectoryFileExport.csv"), bytes);
}

// A household that lists no address in the directory ("None") has none in the export either; the
// others carry all three blocks, whichever they list.
TEST_P(ChurchDirectoryFileTest, AsciiExportLeavesOutTheAddressesOfAHouseholdThatListsNone)
{
    const qint32 hidden = data.addFamily(QStringLiteral("Nobel"),
                                         {{"Home Phone", "555-999-1212"}, {"Address for Directory", "None"},
                                          {"resAddress1", "1 Hidden Ln"}, {"resCity", "Quietville"},
                                          {"mailAddress1", "PO Box 77"}, {"altAddress1", "9 Summer Rd"},
                                          {"IntlAddress", "Far Away 1"}});
    data.addPerson(hidden, 1, QStringLiteral("Nobel"), QStringLiteral("Nora"), QStringLiteral("Nora"),
                   {{"Family Status", "Single Adult"}, {"Membership Status", "Member"}, {"Include in Directory", 1}});
    const QByteArray bytes = write(6);
    const qsizetype at = bytes.indexOf("\"Nobel\"");
    ASSERT_GE(at, 0);
    const QByteArray row = bytes.mid(at, bytes.indexOf("\r\n", at) - at);
    EXPECT_TRUE(row.contains("\"Nora\"")) << row.toStdString();
    for (const char* address : {"Hidden", "Quietville", "PO Box", "Summer", "Far Away"})
        EXPECT_FALSE(row.contains(address)) << address;
    EXPECT_TRUE(row.contains("\"999-1212\"" + QByteArray(",\"\"").repeated(16) + ",")) << row.toStdString();
    // Ada Adams lists her mailing address and still carries the residence block she gave.
    EXPECT_TRUE(bytes.contains("\"3 Ash St\""));
}

TEST_P(ChurchDirectoryFileTest, FormatsWithoutAFileLayoutAreRefusedAndWriteNothing)
{
    for (const int format : {2, 4, 5, 7}) {
        SCOPED_TRACE(format);
        parms.setDirectoryFormat(qint16(format));
        driver.BeginPrinting(request());
        EXPECT_TRUE(prompts.shown(Kind::SaveFile).empty());
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("This directory format has no file layout.")));
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_P(ChurchDirectoryFileTest, AFailedOrAbortedRunLeavesTheOlderFile)
{
    ASSERT_TRUE(folder.write(QStringLiteral("directory.txt"), "older\r\n"));
    // Aborted at the second household.
    AbortingRun aborting(data.db, 2);
    parms.setDirectoryFormat(1);
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("directory.txt")));
    EXPECT_TRUE(aborting.driver.BeginPrinting(request()).aborted);
    EXPECT_EQ(qel::test::readFile(folder.file(QStringLiteral("directory.txt"))), QByteArray("older\r\n"));
    // A folder that is not there: the error is told.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("missing/directory.txt")));
    driver.BeginPrinting(request());
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("The file ")));
}

TEST_P(ChurchDirectoryFileTest, AFileThatWasNotWrittenLeavesNoCountBehind)
{
    // The panels as the window shows them last.
    class LastShown : public PrintStatusDisplay {
    public:
        void setStatusText(const QString& text) override { status = text.trimmed(); }
        void setCountText(const QString& text) override { count = text.trimmed(); }
        QString status, count;
    } shown;
    PrintRunDriver window{data.db, shown};
    parms.setDirectoryFormat(1);
    const auto counted = [&](const QString& name) {
        prompts.thenChooseSaveFile(folder.file(name));
        // The run names the file it wrote, which the window's status panel shows.
        ASSERT_EQ(window.BeginPrinting(request()).filePath, folder.file(name + QStringLiteral(".txt")));
        ASSERT_NE(shown.count, QStringLiteral("Idle"));
    };
    // The file choice cancelled after a run.
    counted(QStringLiteral("first"));
    prompts.thenChooseSaveFile(std::nullopt);
    window.BeginPrinting(request());
    EXPECT_EQ(shown.status, QStringLiteral("Printing Status"));
    EXPECT_EQ(shown.count, QStringLiteral("Idle"));
    // A file that could not be written.
    counted(QStringLiteral("second"));
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("missing/directory.txt")));
    window.BeginPrinting(request());
    EXPECT_EQ(shown.status, QStringLiteral("Printing Status"));
    EXPECT_EQ(shown.count, QStringLiteral("Idle"));
}

QEL_ON_EVERY_BACKEND(ChurchDirectoryFileTest);

namespace {

DirectoryFamily withDependants(std::initializer_list<const char*> names, const QString& headLast = QStringLiteral("Smith"))
{
    DirectoryFamily f;
    f.HeadFirst = QStringLiteral("John");
    f.HeadLast = headLast;
    for (const char* name : names) {
        const QStringList parts = QString::fromLatin1(name).split(QLatin1Char(' '));
        DirectoryDependant d;
        d.first = parts.at(0);
        d.last = parts.value(1, headLast);
        f.Dependants << d;
    }
    return f;
}

} // namespace

TEST(DirectoryFileDependantLines, WrapAtFortyCharactersAndMoveTheLastName)
{
    struct Case {
        const char* what;
        DirectoryFamily family;
        bool oneLine;
        QStringList lines;
    };
    const Case cases[] = {
        {"four short names share a line", withDependants({"Ann", "Ben", "Cal", "Dee"}), true,
         {QStringLiteral("Ann, Ben, Cal, Dee")}},
        {"one a line without the single-line style", withDependants({"Ann", "Ben"}), false,
         {QStringLiteral("Ann"), QStringLiteral("Ben")}},
        {"another last name follows the first name, the family's in another case does not",
         withDependants({"Ann Jones", "Ben SMITH"}), true, {QStringLiteral("Ann Jones, Ben")}},
        {"the last name reaching 40 characters moves to a line of its own",
         withDependants({"Alexandra", "Bartholomew", "Christopher", "Dominique"}), true,
         {QStringLiteral("Alexandra, Bartholomew, Christopher"), QStringLiteral("Dominique")}},
        {"a line of 40 characters ends it and the next one starts a new line",
         withDependants({"Alexandra", "Bartholomew", "Christophers", "Ed", "Flo"}), true,
         {QStringLiteral("Alexandra, Bartholomew, Christophers, Ed"), QStringLiteral("Flo")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DirectoryFileDependantLines(c.family, c.oneLine), c.lines);
    }
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("Child%1").arg(i);
    DirectoryFamily big = withDependants({});
    for (const QString& name : many)
        big.Dependants << DirectoryDependant{name, QStringLiteral("Smith"), {}, {}, {}, {}, {}, -1};
    EXPECT_EQ(DirectoryFileDependantLines(big, false).size(), 20);
}
