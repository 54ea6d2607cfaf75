/*
 * Tests the ZIP code breakdown and the attendance grid outputs. Pure helpers are checked first.
 * ZipGroups turns a stream of ZIPs into "key - count" lines, one per run of equal keys.
 * BuildGridHeadings lays out tab-separated month and day headings. GridMarks turns attendance rows
 * into one mark per grid date. The fixture then seeds attendance rows and prints whole reports
 * through PrintRunTest. It compares page texts and golden dumps, checks orientation against date
 * count and font size, and checks that landscape pages keep their text above a limit.
 */
#include "printing/outputs/AttendanceGrid.h"
#include "printing/outputs/ZipBreakdown.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/settings/TLocalPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;

// ZipGroups::add yields a line only when a run ends. finish() yields the run still open, and
// without it the last group would be lost.
QStringList zipLines(const QStringList& zips)
{
    ZipGroups groups;
    QStringList lines;
    for (const QString& zip : zips)
        if (const auto line = groups.add(zip))
            lines << *line;
    if (const auto line = groups.finish())
        lines << *line;
    return lines;
}

QDate march(int day) { return QDate(2009, 3, day); }

} // namespace

TEST(ZipGroups, RunsOfEqualKeysInTheOrderTheNamesCome)
{
    // A ZIP+4 folds into its five digits, so "12345-6789" joins "12345". Empty ZIPs group as
    // "Blank". A string that is no ZIP, such as "1234" or "G1R 4P5", is skipped without ending the
    // current run, so a list of only such strings prints nothing, just like the empty list.
    const struct {
        QStringList zips;
        QStringList lines;
    } cases[] = {
        {{"12345", "12345-6789", "12345"}, {"12345 - 3"}},
        // Nine characters are no ZIP: the name is passed over by the groups.
        {{"12345", "123456789", "12345"}, {"12345 - 2"}},
        {{"", "", "44101", "44101-0001"}, {"Blank - 2", "44101 - 2"}},
        {{"", "", ""}, {"Blank - 3"}},
        // Another order: the same ZIP forms a group again after another one.
        {{"44101", "44103", "44101"}, {"44101 - 1", "44103 - 1", "44101 - 1"}},
        {{"1234", "G1R 4P5"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zipLines(c.zips), c.lines) << c.zips.join(QLatin1Char('|')).toStdString();
}

TEST(AttendanceGridHeadings, MonthOverItsFirstDateAndTwoDigitDays)
{
    // The layout is two leading tabs, then one tab-ended cell per date. A month's abbreviation
    // sits only over its first date: "Mar" heads March 1 and "Apr" heads April 5, and the cells
    // for March 8 to 22 stay empty.
    const GridHeadings h = BuildGridHeadings({march(1), march(8), march(15), march(22), QDate(2009, 4, 5)});
    EXPECT_EQ(h.months, QStringLiteral("\t\tMar\t\t\t\tApr\t"));
    EXPECT_EQ(h.days, QStringLiteral("\t\t01\t08\t15\t22\t05\t"));
    // With no dates, only the two leading tabs remain.
    EXPECT_EQ(BuildGridHeadings({}).months, QStringLiteral("\t\t"));
    EXPECT_EQ(PadTwoDigits(0), QStringLiteral("00"));
    EXPECT_EQ(PadTwoDigits(31), QStringLiteral("31"));
    // PadTwoDigits adds a leading zero only below 10; wider numbers print whole.
    EXPECT_EQ(PadTwoDigits(65535), QStringLiteral("65535"));
}

TEST(AttendanceGridMarks, OneMarkPerDateOfTheEventWhateverItsCase)
{
    using A = PersonLookups::Attendance;
    const QList<QDate> dates{march(1), march(8), march(15), march(22)};
    const QString worship = QStringLiteral("Worship");
    const struct {
        QList<A> rows;
        QList<bool> marks;
    } cases[] = {
        {{{march(1), "WORSHIP"}, {march(15), "worship"}}, {true, false, true, false}},
        // The same date twice is marked once.
        {{{march(8), "Worship"}, {march(8), "Worship"}}, {false, true, false, false}},
        // Another event, or a date off the grid, marks nothing.
        {{{march(1), "Sunday School"}, {march(2), "Worship"}}, {false, false, false, false}},
    };
    // Events are compared without regard to case, so "WORSHIP" and "worship" both mark "Worship".
    for (const auto& c : cases)
        EXPECT_EQ(GridMarks(dates, c.rows, worship), c.marks);
    // The event field keeps 20 characters: a longer name in the combo matches what was stored.
    EXPECT_EQ(GridMarks(dates, {{march(22), "CHILDREN'S WORSHIP H"}}, QStringLiteral("Children's Worship Hour")),
              (QList<bool>{false, false, false, true}));
}

namespace {

class ZipAndGridTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first, and the attendance rows below go into its data.
        QEL_SET_UP_BASE(PrintRunTest);
        qel::core::Program().GlobalLocalPreferences.setLineShade(20);
        // John twice on the first Sunday and on the third; Mary at another event only; Karen every week.
        attend(data.john, "WORSHIP", march(1));
        attend(data.john, "Worship", march(1));
        attend(data.john, "Worship", march(15));
        attend(data.mary, "Sunday School", march(8));
        for (const QDate& d : fiveDates())
            attend(data.karen, "Worship", d);
    }

    void attend(qint32 person, const char* event, const QDate& date)
    {
        // Dates are stored as ISO text, such as "2009-03-01".
        data.db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event\", \"Event Date\") VALUES (?, ?, ?)"),
                     {person, QString::fromLatin1(event), date.toString(Qt::ISODate)});
    }

    // Four Sundays in March plus April 5. Karen attends all five.
    static QList<QDate> fiveDates() { return {march(1), march(8), march(15), march(22), QDate(2009, 4, 5)}; }

    // A grid for the Worship event. allNames chooses between everyone selected and only people
    // with attendance rows. formalNames is set true so the grid's naming can be checked against
    // it.
    PrintRequest grid(const QList<QDate>& dates, bool allNames)
    {
        PrintRequest r = ListRequest(OutputForm::AttendanceGrid, parms, QStringLiteral("Worship attendance"));
        r.choices.attendanceGridDates = dates;
        r.choices.attendanceEvent = QStringLiteral("Worship");
        r.choices.attendanceAllNames = allNames;
        r.choices.formalNames = true;
        return r;
    }

    // The text items of a page that are a name, in order.
    static QStringList lineTexts(const ReportDocument& doc, const QString& name)
    {
        QStringList cells;
        bool in = false;
        // After the name, each single "P" or "." mark and each text starting with a digit (the
        // count) is collected. Any other text ends the scan.
        for (const QString& text : PageTexts(doc)) {
            if (text == name)
                in = true;
            else if (in && (text.size() != 1 || !(text == "P" || text == ".")) && !text.at(0).isDigit())
                break;
            else if (in)
                cells << text;
        }
        return cells;
    }
};

} // namespace

TEST_P(ZipAndGridTest, ZipBreakdownByZipAndByName)
{
    // Sorted by ZIP, equal ZIPs sit together and each forms one run. mid(2) skips the page's first
    // two texts.
    PrintRequest r = ListRequest(OutputForm::ZipCodeBreakdown, parms, QStringLiteral("ZIP codes"));
    r.selection.sort = SortChoice::ZipCode;
    const ReportDocument& byZip = print(r);
    EXPECT_EQ(PageTexts(byZip).mid(2), (QStringList{"Blank - 3", "44101 - 7", "44103 - 2", "44110 - 2"}));
    qel::test::expectGolden(QStringLiteral("printing/golden/ZipBreakdownByZip.txt"), qel::report::dumpDocument(byZip));

    // Sorted by name, blank ZIPs no longer sit together. The lines "Blank - 1" and "Blank - 2"
    // together appear twice.
    r.selection.sort = SortChoice::Alphabetical;
    const ReportDocument& byName = print(r);
    // Runs in the order of the names: a ZIP appears again after another one.
    EXPECT_EQ(PageTexts(byName).count(QStringLiteral("Blank - 1")) + PageTexts(byName).count(QStringLiteral("Blank - 2")), 2);
    qel::test::expectGolden(QStringLiteral("printing/golden/ZipBreakdownByName.txt"), qel::report::dumpDocument(byName));
}

TEST_P(ZipAndGridTest, ZipBreakdownCountsAResidenceAbroadInNoZip)
{
    const struct {
        const char* zip;
        const char* country;
        QStringList lines;
    } cases[] = {
        {"44110", "", {"Blank - 3", "44101 - 7", "44103 - 2", "44110 - 2"}},
        {"44110", "U.S.A.", {"Blank - 3", "44101 - 7", "44103 - 2", "44110 - 2"}},
        // A postcode abroad that looks like a ZIP is no ZIP, nor is an empty one "Blank".
        {"10115", "Germany", {"Blank - 3", "44101 - 7", "44103 - 2"}},
        {"06720", "México", {"Blank - 3", "44101 - 7", "44103 - 2"}},
        {"", "Canada", {"Blank - 3", "44101 - 7", "44103 - 2"}},
    };
    PrintRequest r = ListRequest(OutputForm::ZipCodeBreakdown, parms, QStringLiteral("ZIP codes"));
    r.selection.sort = SortChoice::ZipCode;
    // The updates accumulate on one family row, and each print reads the current values.
    for (const auto& c : cases) {
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resZip\" = ?, \"resCountry\" = ? WHERE \"Family ID Num\" = ?"),
                     {QString::fromLatin1(c.zip), QString::fromUtf8(c.country), data.lees});
        const ReportDocument& doc = print(r);
        EXPECT_EQ(PageTexts(doc).mid(2), c.lines) << c.country;
    }
}

TEST_P(ZipAndGridTest, GridOfFiveDatesMarksTheEventAndNamesPeopleAsTheyAreCalled)
{
    PrintRequest r = grid(fiveDates(), false);
    // With five dates at font size 12 the grid prints portrait. Sixteen dates at size 10 turn
    // landscape below.
    r.choices.fontSize = 12;
    const ReportDocument& doc = print(r);
    EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Portrait);
    // Names in the attendance file only: John, Mary and Karen, by the names they go by.
    EXPECT_EQ(lineTexts(doc, QStringLiteral("Jack Smith")), (QStringList{"P", ".", "P", ".", ".", "2"}));
    EXPECT_EQ(lineTexts(doc, QStringLiteral("Mae Smith")), (QStringList{".", ".", ".", ".", ".", "0"}));
    EXPECT_EQ(lineTexts(doc, QStringLiteral("Karen White")), (QStringList{"P", "P", "P", "P", "P", "5"}));
    // With allNames false, people without attendance rows are left out, giving 3 names printed.
    EXPECT_FALSE(PageTexts(doc).contains(QStringLiteral("Bob Brown")));
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("Names Printed : 3")));
    qel::test::expectGolden(QStringLiteral("printing/golden/AttendanceGrid5.txt"), qel::report::dumpDocument(doc));

    // The next run of the window prints formal names again, as the window was left.
    const ReportDocument& list = print(ListRequest(OutputForm::IndividualNameOnly, parms, QString()));
    EXPECT_TRUE(PageTexts(list).contains(QStringLiteral("John Smith")));
}

TEST_P(ZipAndGridTest, GridOfSixteenDatesIsLandscapeWithEveryFifthNameShaded)
{
    QList<QDate> dates;
    // Sixteen Sundays from 2009-01-04. March 1 is week 8 (56 days later) and March 15 is week 10,
    // so both of John's dates are on the grid and his count stays 2.
    for (int week = 0; week < 16; ++week)
        dates << QDate(2009, 1, 4).addDays(7 * week);
    PrintRequest r = grid(dates, true);
    r.choices.fontSize = 10;
    const ReportDocument& doc = print(r);
    EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Landscape);
    // With allNames true, all 14 selected people print, whether or not they have attendance rows.
    EXPECT_TRUE(PageTexts(doc).contains(QStringLiteral("Names Printed : 14")));
    EXPECT_EQ(lineTexts(doc, QStringLiteral("Jack Smith")).last(), QStringLiteral("2"));
    qel::test::expectGolden(QStringLiteral("printing/golden/AttendanceGrid16.txt"), qel::report::dumpDocument(doc));
}

TEST_P(ZipAndGridTest, EveryPageOfALandscapeGridKeepsItsLinesAboveTheBottomMargin)
{
    // Sixty extra people and twenty daily dates push the grid to at least three landscape pages.
    data.addFillers(60);
    QList<QDate> dates;
    for (int day = 1; day <= 20; ++day)
        dates << QDate(2009, 3, day);
    const ReportDocument& doc = print(grid(dates, true));
    ASSERT_GE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        EXPECT_EQ(doc.page(p).setup.orientation, qel::report::Orientation::Landscape);
        // Every text on every page must lie at y 8.0 or less.
        for (const auto* item : doc.texts(p))
            EXPECT_LE(item->y, 8.0) << "page " << p + 1 << ": " << item->text.toStdString();
        // Each page repeats the grid's headings.
        EXPECT_TRUE(PageTexts(doc, p).contains(QStringLiteral("T")));
    }
}

// Runs ZipAndGridTest once per backend.
QEL_ON_EVERY_BACKEND(ZipAndGridTest);
