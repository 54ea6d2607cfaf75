// The print-names tool as the README runs it: from build/devtools, with or without a display.

#include "../contributions/GiftRows.h"
#include "../members/MembersSet.h"
#include "ToolRun.h"

#include "core/schema/SchemaCatalogue.h"

#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using qel::test::runTool;
using qel::test::ToolRun;

// Every print-names run in this file goes through runTool, so it gets the same environment without
// a display and the same one-minute limit; an empty workingFolder leaves the child in the test's
// own working folder.
ToolRun runPrintNames(const QStringList& arguments, const QString& workingFolder = {})
{
    return runTool(QStringLiteral("printnames"), arguments, workingFolder);
}

// A name list and a statement run of the set in `folder`, each to a text dump in `out`.
struct ToolCase {
    const char* tool;
    QStringList arguments;
};
// Both set tests loop over these two runs in this order: print-names with form 0, then a statement
// run. Each dumps to its own file in `out`, so a caller can read names.txt back once the loop is
// done.
QList<ToolCase> toolCases(const QString& folder, const qel::test::TempFolder& out)
{
    return {{"printnames", {folder, QStringLiteral("--form"), QStringLiteral("0"), QStringLiteral("--dump"),
                            out.file(QStringLiteral("names.txt"))}},
            {"statements", {folder, QStringLiteral("--dump"), out.file(QStringLiteral("statements.txt"))}}};
}

// The printout a run wrote all the same (`kind` "--pdf" or "--dump"): a PDF file, or a dump that
// holds `text`.
void expectWritten(const QString& file, const char* kind, const char* text, const ToolRun& run)
{
    QFile written(file);
    // An ASSERT inside a void helper returns only from this helper, not from the test. The tool's
    // standard error is streamed so that a missing file is reported together with the tool's own
    // reason.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << run.err.toStdString();
    const QByteArray contents = written.readAll();
    // `kind` picks the check: for "--pdf" only the leading %PDF marker is tested and the body is
    // not searched. For any other kind the dump must hold `text` byte for byte.
    if (QLatin1String(kind) == QLatin1String("--pdf")) {
        EXPECT_TRUE(contents.startsWith("%PDF"));
    } else {
        EXPECT_TRUE(contents.contains(text)) << contents.toStdString();
    }
}

class PrintNamesToolTest : public ::testing::Test {
protected:
    // Three families, Post0 to Post2, each get one rank-1 person "Pat" and a full residential
    // address in Fairview, OH. If the set is invalid, the ASSERT ends SetUp and the test body does
    // not run.
    void SetUp() override
    {
        ASSERT_TRUE(data.set.isValid()) << data.set.error().toStdString();
        for (int i = 0; i < 3; ++i) {
            // House numbers start at 1: Post0 lives at "1 Main St", Post1 at "2 Main St" and Post2
            // at "3 Main St".
            const qint32 family = data.addFamily(QStringLiteral("Post%1").arg(i),
                                                 {{"resAddress1", QStringLiteral("%1 Main St").arg(i + 1)},
                                                  {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
            data.addPerson(family, 1, QStringLiteral("Post%1").arg(i), QStringLiteral("Pat"), QStringLiteral("Pat"));
        }
    }

    // A fresh set for each test. Tests add families to it and hand its dataPath to the tools.
    MembersSet data;
    // A scratch folder for tool output, so no dump lands in the set's folder, whose file list
    // several tests compare before and after.
    qel::test::TempFolder out;
};

} // namespace

TEST_F(PrintNamesToolTest, BulkLabelsFindTheShippedTableAndSayItIsPartial)
{
    const QString dump = out.file(QStringLiteral("bulk.txt"));
    const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("0"),
                                       QStringLiteral("--bulk"), QStringLiteral("--dump"), dump});
    // A run that never started or timed out keeps exitCode -1 and may have empty streams, so every
    // later check would be meaningless; this is why finished is asserted, not just expected.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The dump must contain "Pat Post1", the person of the second fixture family written first
    // name then last name. Standard error must mention the partial shipped table and must not say
    // a file could not be read.
    EXPECT_TRUE(run.err.contains(QStringLiteral("partial one shipped with the program"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("could not be read"))) << run.err.toStdString();
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Pat Post1"));
}

TEST_F(PrintNamesToolTest, AMessageGoesToStandardErrorAndTheToolFails)
{
    // An ASCII export of no field is refused with a warning: no box waits for it.
    const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("18"),
                                       QStringLiteral("--dump"), out.file(QStringLiteral("ascii.txt"))});
    // Form 18 with no field chosen must end with a nonzero exit and put the warning on standard
    // error. A run that waited on a box would hit the one-minute limit, and then finished would be
    // false.
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warning: You must select the fields you wish to export")))
        << run.err.toStdString();
}

// A label that cannot hold its lines is named, and the labels are written all the same; the run
// then fails. Nothing is written but the named file: not in the set, not where the tool started.
TEST_F(PrintNamesToolTest, ALabelCutShortIsNamedAfterTheFileIsWritten)
{
    QStringList abroad{QStringLiteral("APARTADO POSTAL 1234, COLONIA DEL VALLE,")};
    for (int line = 2; line <= 8; ++line)
        abroad << QStringLiteral("Line %1").arg(line);
    const qint32 family = data.addFamily(QStringLiteral("Nguyen"), {{"resAddress1", "1 Short St"},
                                                                    {"IntlAddress", abroad.join(QStringLiteral("\r\n"))}});
    data.addPerson(family, 1, QStringLiteral("Nguyen"), QStringLiteral("Zoe"), QStringLiteral("Zoe"));
    // Taken after the family is added, so the comparison at the end sees only what the tool runs
    // changed.
    const QStringList before = QDir(data.set.dataPath()).entryList(QDir::Files);
    // An empty folder used as the tool's working folder. After both runs it must still be empty,
    // so the tool writes nothing relative to where it was started.
    qel::test::TempFolder started;
    for (const char* kind : {"--pdf", "--dump"}) {
        SCOPED_TRACE(kind);
        // The output files are named labels--pdf and labels--dump, one for each kind, both under
        // `out`.
        const QString file = out.file(QStringLiteral("labels%1").arg(QLatin1String(kind)));
        const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("0"),
                                           QStringLiteral("--label-type"), QStringLiteral("2"), QStringLiteral("--label-size"),
                                           QStringLiteral("0"), QLatin1String(kind), file},
                                          started.path());
        ASSERT_TRUE(run.finished);
        // The code must be exactly 1, not just nonzero: the cut label fails the run only after the
        // file is written.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("(Zoe Nguyen): \"Line 7\" had no room on the label")))
            << run.err.toStdString();
        expectWritten(file, kind, "Line 8", run);
    }
    EXPECT_EQ(QDir(started.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(data.set.dataPath()).entryList(QDir::Files), before);
}

// A printout reads the set and leaves its folder as it found it: no table is taken for use through
// a file there.
TEST_F(PrintNamesToolTest, APrintoutLeavesNoFileInTheSetsFolder)
{
    const QStringList before = QDir(data.set.dataPath()).entryList(QDir::Files);
    // Form numbers, some with extra options: form 8 with --rap-sheet, and form 9 with --visitation
    // 1, 2 or 3. The pre-incremented `runs` gives the dumps form1.txt, form2.txt and so on, so no
    // two runs share a dump file.
    const QStringList forms[] = {{"22"}, {"3"}, {"21"}, {"20"}, {"0"}, {"8"}, {"8", "--rap-sheet"},
                                 {"9"}, {"9", "--visitation", "1"}, {"9", "--visitation", "2"}, {"9", "--visitation", "3"}};
    int runs = 0;
    for (const QStringList& form : forms) {
        SCOPED_TRACE(form.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = runPrintNames(QStringList{data.set.dataPath(), QStringLiteral("--form")} + form
                                          + QStringList{QStringLiteral("--dump"), out.file(QStringLiteral("form%1.txt").arg(++runs))});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The folder is compared after every run, so the scoped trace names the exact form that
        // left a file behind.
        EXPECT_EQ(QDir(data.set.dataPath()).entryList(QDir::Files), before);
    }
}

// On the pre-stamped postcard a label text of the field's 40 characters is fitted to the card as on
// a label: nothing is cut and the tool succeeds.
TEST_F(PrintNamesToolTest, AFortyCharacterLabelTextFitsThePreStampedPostcard)
{
    // The text is exactly 40 characters: "The " is 4, "Featherstonehaugh" is 17, the hyphen 1,
    // "Worthington" 11 and " Family" 7.
    const QString labelText = QStringLiteral("The Featherstonehaugh-Worthington Family");
    const qint32 family = data.addFamily(QStringLiteral("Nguyen"), {{"resAddress1", "1 Short St"}, {"resCity", "Fairview"},
                                                                   {"resState", "OH"}, {"resZip", "44101"},
                                                                   {"Label Text", labelText}});
    data.addPerson(family, 1, QStringLiteral("Nguyen"), QStringLiteral("Zoe"), QStringLiteral("Zoe"));
    const QString file = out.file(QStringLiteral("cards.txt"));
    // Form 1 with --stock 2. The dump must contain the label text whole, compared as Latin-1
    // bytes, so no character was dropped.
    const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QStringLiteral("1"),
                                       QStringLiteral("--stock"), QStringLiteral("2"), QStringLiteral("--dump"), file});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(labelText.toLatin1()));
}

TEST_F(PrintNamesToolTest, AnOutputFormOutsideTheListIsRefused)
{
    const QString dump = out.file(QStringLiteral("none.txt"));
    // "26" lies above the list and "-1" below it. Each must give the message with the number
    // echoed as typed. Both runs share one dump path, so the second check also confirms that the
    // first run created nothing.
    for (const char* number : {"26", "-1"}) {
        const ToolRun run = runPrintNames({data.set.dataPath(), QStringLiteral("--form"), QLatin1String(number),
                                           QStringLiteral("--dump"), dump});
        ASSERT_TRUE(run.finished);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QStringLiteral("There is no output form %1.").arg(QLatin1String(number))))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(dump));
    }
}

TEST_F(PrintNamesToolTest, AStatementRunWhosePriorPeriodStartsAfterItsPeriodIsRefused)
{
    const QString dump = out.file(QStringLiteral("statements.txt"));
    // The prior start, 2009-06-15, lies after the period start, 2009-06-01. The error must name
    // both dates in month/day/year form without leading zeros, 6/15/2009 and 6/1/2009, and no dump
    // may appear.
    const ToolRun run = runTool(QStringLiteral("statements"),
                                {data.set.dataPath(), QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--from"),
                                 QStringLiteral("2009-06-01"), QStringLiteral("--to"), QStringLiteral("2009-06-30"),
                                 QStringLiteral("--prior"), QStringLiteral("2009-06-15"), QStringLiteral("--dump"), dump});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("6/15/2009")) && run.err.contains(QStringLiteral("6/1/2009")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dump));
}

// A statement printed without its address (the household record is missing) is named, and the
// statements are written all the same, to a PDF file or a dump; the run then fails.
TEST_F(PrintNamesToolTest, AStatementWithoutItsAddressIsNamedAfterTheFileIsWritten)
{
    // The Mitchell family gets one person, David, and a 25.00 Tithe gift dated 2009-06-07. Its
    // FamilyRecords row is then deleted, so the person and the gift remain without a household
    // record.
    const qint32 family = data.addFamily(QStringLiteral("Mitchell"));
    const qint32 david = data.addPerson(family, 1, QStringLiteral("Mitchell"), QStringLiteral("David"), QStringLiteral("David"));
    data.db.declareTables(qel::core::schema::dataSetTables());
    addGift(data.db, david, QDate(2009, 6, 7), {{QStringLiteral("Tithe"), "25.00"}});
    data.db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?"), {family});
    for (const char* kind : {"--pdf", "--dump"}) {
        SCOPED_TRACE(kind);
        const QString file = out.file(QStringLiteral("statements%1").arg(QLatin1String(kind)));
        const ToolRun run = runTool(QStringLiteral("statements"), {data.set.dataPath(), QStringLiteral("--date"),
                                                                   QStringLiteral("2009-06-30"), QLatin1String(kind), file});
        ASSERT_TRUE(run.finished);
        // Exit code 1 for both kinds, while expectWritten shows that David Mitchell's statement
        // still reached the file.
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("Warning: Printed without an address (the household record is missing): David Mitchell")))
            << run.err.toStdString();
        expectWritten(file, kind, "David Mitchell", run);
    }
}

TEST(ToolsOnASetTest, AServerSetIsReadThroughItsServerFileAndItsFolderGetsNoNewFile)
{
    // Skipped with the NoTestServer message when no test server is reachable. Otherwise the set is
    // built on the PostgreSQL backend, and both tools must succeed and leave its folder's file
    // list as it was.
    if (!qel::test::testServer())
        GTEST_SKIP() << qel::test::NoTestServer;
    MembersSet data(qel::test::Backend::PostgreSQL);
    ASSERT_TRUE(data.set.isValid()) << data.set.error().toStdString();
    const qint32 sam = data.addPerson(data.addFamily(QStringLiteral("Served"), {{"resAddress1", "1 Main St"}, {"resCity", "Fairview"},
                                                               {"resState", "OH"}, {"resZip", "44101"}}),
                                      1, QStringLiteral("Served"),
                                      QStringLiteral("Sam"), QStringLiteral("Sam"));
    data.db.declareTables(qel::core::schema::dataSetTables());
    addGift(data.db, sam, QDate::currentDate(), {{QStringLiteral("Tithe"), "25.00"}});
    const QStringList before = QDir(data.set.dataPath()).entryList(QDir::Files);
    qel::test::TempFolder out;
    for (const ToolCase& tool : toolCases(data.set.dataPath(), out)) {
        SCOPED_TRACE(tool.tool);
        const ToolRun run = runTool(QString::fromLatin1(tool.tool), tool.arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Only the name list is checked for content; the statement run is checked by its exit code
    // alone.
    QFile names(out.file(QStringLiteral("names.txt")));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    const QByteArray printed = names.readAll();
    EXPECT_TRUE(printed.contains("Served")) << printed.toStdString();
    EXPECT_EQ(QDir(data.set.dataPath()).entryList(QDir::Files), before);
}

TEST(ToolsOnASetTest, AFolderWithoutASetIsAnErrorAndStaysEmpty)
{
    qel::test::TempFolder empty;
    qel::test::TempFolder out;
    // Both tools must exit with 1 and say the folder holds no data-file set. The final isEmpty
    // check shows that neither tool creates files there on the way to that error.
    for (const ToolCase& tool : toolCases(empty.path(), out)) {
        SCOPED_TRACE(tool.tool);
        const ToolRun run = runTool(QString::fromLatin1(tool.tool), tool.arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("holds no data-file set"))) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}
