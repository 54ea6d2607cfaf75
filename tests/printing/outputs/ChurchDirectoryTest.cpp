/*
 * Tests the church directory output. The fixture puts every individual in the directory, writes
 * three households' phones in different shapes, swaps in a two-entry membership status list with a
 * marker for each, and sets the print parameters. Each test then changes format, columns,
 * orientation or phone position, prints through the run driver, and checks page texts, fonts, text
 * positions, image counts or a golden dump. The status list lives in shared program state, so
 * SetUp saves it and TearDown puts it back.
 */
#include "printing/outputs/ChurchDirectory.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

using qel::report::PrimitiveKind;
using qel::report::ReportDocument;

// The print-names set with everyone in the directory, markers for members and visitors, and a
// few homes whose phones are written in other ways.
class ChurchDirectoryTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        // Every individual is flagged here so that no test loses an entry to the include flag.
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
        // The three phones below take three shapes: spaced digits, area code in parentheses, and
        // ten digits with no separator; the format test expects each to end in 555-xxxx.
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("612 555 1234"), data.browns});
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Work Phone\" = ? WHERE \"Indiv ID Num\" = ?"),
                     {QStringLiteral("(612) 555-7777"), data.robert});
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("6125550000"), data.whites});
        // Program() is shared across tests, so the original list is kept for TearDown to restore.
        savedStatuses = Program().MemStatPickList;
        // The markers below are set by position, 0 and 1, matching the order of these two
        // statuses.
        Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
        parms.setOutputForm(20);
        parms.setMemStatMarker(0, QStringLiteral("m"));
        parms.setMemStatMarker(1, QStringLiteral("v"));
        parms.setInvertName(true);
        parms.setLastNameBold(true);
        parms.setDirIncludeEMail(true);
        parms.setDirectoryPhone(2, true);  // cell
        parms.setOddPageNumber(3);
        parms.setEvenPageNumber(1);
    }
    void TearDown() override { Program().MemStatPickList = savedStatuses; }

    const ReportDocument& print()
    {
        // The headline text given here is the first page text the empty-selection test expects.
        PrintRequest r = ListRequest(OutputForm::ChurchDirectory, parms, QStringLiteral("Grace Church Directory"));
        r.choices.printTotals = true;  // the directory prints no totals line
        return PrintRunTest::print(r);
    }

    // Holds the program's status list from SetUp until TearDown.
    QStringList savedStatuses;
};

} // namespace

// Four formats times one and two columns make eight prints, each compared with a golden file named
// by format name and column count, for example DirectoryB2.txt for format 1 in two columns.
TEST_P(ChurchDirectoryTest, EachFormatInOneAndTwoColumns)
{
    data.addFillers(20);  // enough entries to fill a column
    // The fixture's update ran before the fillers existed, so it is repeated to put them in the
    // directory too.
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
    struct Case {
        int format;
        const char* name;
    };
    for (const Case c : {Case{0, "A"}, Case{1, "B"}, Case{3, "C"}, Case{8, "NamesOnly"}}) {
        for (int columns : {1, 2}) {
            // Labels a failure with the case, for example "C 1".
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(columns));
            parms.setDirectoryFormat(qint16(c.format));
            parms.setColumns(columns);
            const ReportDocument& doc = print();
            const QStringList all = PageTexts(doc);
            // Joining with '|' lets one check span neighboring text items: "Tim|m|, Liz|m" asks
            // for four items in a row.
            const QString joined = all.join(QLatin1Char('|'));
            // Each household one entry: the two Young households side by side are two.
            EXPECT_EQ(all.count(QStringLiteral("Young, ")), 1);  // Chris, the single adult
            EXPECT_TRUE(joined.contains(QStringLiteral(" *** Young *** (see end notes)")));
            // Nobody of the Whites is lost: the independent minor and the other dependent.
            EXPECT_TRUE(joined.contains(QStringLiteral("Tim|m|, Liz|m")));
            EXPECT_FALSE(joined.contains(QStringLiteral("Names Printed")));
            // The problem notes follow on a page of their own.
            const QStringList notes = PageTexts(doc, doc.pageCount() - 1);
            ASSERT_FALSE(notes.isEmpty());
            EXPECT_TRUE(notes.first().startsWith(QStringLiteral("Following is a list of families")));
            EXPECT_TRUE(notes.contains(QStringLiteral("Young")));
            // The phone checks are skipped for format 8.
            if (c.format != 8) {
                EXPECT_TRUE(joined.contains(QStringLiteral("555-1234"))) << "612 555 1234 split whole";
                EXPECT_TRUE(joined.contains(QStringLiteral("555-0000"))) << "ten digits split whole";
            }
            // Only format 1 is checked for Robert's work phone together with its label.
            if (c.format == 1) {
                EXPECT_TRUE(joined.contains(QStringLiteral("(612) 555-7777 (Robert's work)")));
            }
            qel::test::expectGolden(QStringLiteral("printing/golden/Directory%1%2.txt").arg(QLatin1String(c.name)).arg(columns),
                                    qel::report::dumpDocument(doc));
        }
    }
}

// Relies on item order on page 0: the two items right after "Smith, " must be the first name and
// its status marker.
TEST_P(ChurchDirectoryTest, BoldLastNamesAndSuperscriptMarkersInOneLine)
{
    parms.setDirectoryFormat(1);
    const ReportDocument& doc = print();
    const auto texts = doc.texts(0);
    const auto at = std::find_if(texts.begin(), texts.end(), [](const auto* t) { return t->text == QStringLiteral("Smith, "); });
    // Asserted first so the dereferences below never run on the end iterator.
    ASSERT_NE(at, texts.end());
    const auto* last = *at;
    const auto* first = *(at + 1);
    const auto* marker = *(at + 2);
    EXPECT_TRUE(doc.font(last->font).bold);
    EXPECT_FALSE(doc.font(first->font).bold);
    EXPECT_EQ(first->text, QStringLiteral("John"));
    EXPECT_EQ(marker->text, QStringLiteral("m"));
    // The marker sits raised on the line of the name.
    EXPECT_LT(marker->y, first->y);
    EXPECT_GT(marker->y, first->y - 0.1);
    EXPECT_TRUE(doc.font(marker->font).superscript);
}

TEST_P(ChurchDirectoryTest, AHomePhoneBeforeTheNameIsPrintedInFormatBAndNamesOnly)
{
    // Position 1 is the one that puts the home phone above the name, as the check below shows for
    // formats 1 and 8.
    parms.setHomePhonePosition(1);
    for (const int format : {1, 8}) {
        SCOPED_TRACE(format);
        parms.setDirectoryFormat(qint16(format));
        const QStringList all = PageTexts(print());
        // The Smiths' phone stands on the line above their name.
        const auto phone = all.indexOf(QStringLiteral("(555) 123-4567"));
        const auto name = all.indexOf(QStringLiteral("Smith, "));
        // On failure the dump of all texts shows where the phone went.
        ASSERT_GE(phone, 0) << all.join(QLatin1Char('|')).toStdString();
        EXPECT_LT(phone, name);
    }
}

TEST_P(ChurchDirectoryTest, LastNamesAreBoldOnlyInTheInvertedForms)
{
    parms.setDirectoryFormat(1);
    // anyBold collects over every page-0 item that contains "Smith", so one bold item is enough to
    // make it true.
    for (const bool invert : {true, false}) {
        SCOPED_TRACE(invert);
        parms.setInvertName(invert);
        const ReportDocument& doc = print();
        bool anyBold = false;
        for (const auto* t : doc.texts(0))
            anyBold = anyBold || (doc.font(t->font).bold && t->text.contains(QStringLiteral("Smith")));
        EXPECT_EQ(anyBold, invert);
    }
}

TEST_P(ChurchDirectoryTest, LandscapeBookletWithPicturesAndANewColumnPerLetter)
{
    // A 60 by 50 JPG is written to a temporary folder for the Browns, while the Smiths point at a
    // file that does not exist.
    QTemporaryDir pictures;
    QImage picture(60, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(pictures.filePath(QStringLiteral("brown.jpg")), "JPG"));
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("brown.jpg"), data.browns});
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("missing.jpg"), data.smiths});
    // The pictures folder is shared program state; it is put back right after printing, before the
    // checks run.
    const QString savedFolder = Program().PicturesFolder;
    Program().PicturesFolder = pictures.path() + QLatin1Char('/');
    parms.setDirectoryFormat(2);
    parms.setOrientation(1);
    parms.setColumns(2);
    parms.setNewPagePerLetter(true);
    const ReportDocument& doc = print();
    Program().PicturesFolder = savedFolder;

    // Counts image primitives over every page; exactly one means the Browns' picture printed and
    // the missing file added none.
    int pictureCount = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.items(p))
            pictureCount += item.kind == PrimitiveKind::Image;
    EXPECT_EQ(pictureCount, 1);  // the missing file leaves out the picture, not the entry
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("Smith, ")));
    // Each half of a sheet is a page of the booklet with its own number: 1 right, 2 left.
    qel::test::expectGolden(QStringLiteral("printing/golden/DirectoryBPicturesLandscape.txt"),
                            qel::report::dumpDocument(doc));
}


TEST_P(ChurchDirectoryTest, AnEmptySelectionPrintsTheHeadlineAndOnePageNumber)
{
    parms.setDirectoryFormat(0);
    // A field-based first step with the status "Nobody" selects no one, yet the run is still
    // delivered.
    PrintRequest r = ListRequest(OutputForm::ChurchDirectory, parms, QStringLiteral("Grace Church Directory"));
    r.selection.firstStep = FirstStep::FieldBased;
    r.selection.criteria.membershipStatuses = {QStringLiteral("Nobody")};
    // Calls the driver directly so the outcome kind can be asserted.
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    const ReportDocument& doc = *driver.lastDocument();
    EXPECT_EQ(doc.pageCount(), 1);
    // An empty directory still prints one page with the headline, the date and the page number 1.
    EXPECT_EQ(PageTexts(doc), (QStringList{QStringLiteral("Grace Church Directory"), QStringLiteral("3/1/2009"),
                                           QStringLiteral("1")}));
}

// A TEST_P case runs only once its suite is instantiated; this line does that for the fixture.
QEL_ON_EVERY_BACKEND(ChurchDirectoryTest);
