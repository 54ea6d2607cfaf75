// The multi-year pledge reports: what is due by the period's end and the texts printed for it,
// the pledgers and their giving as read from the set, and the three reports as printed.

#include "../statements/StatementSet.h"

#include "contributions/multiyear/MultiYearReports.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

using namespace qel::contributions;

using qel::db::Currency;

namespace {

// Rows keep the order in which they are listed. This matters to GetDueNow, since where one year
// has two rows, a case below expects the later row to count.
std::vector<MultiYearPledgeRow> rowsOf(std::initializer_list<std::pair<int, const char*>> rows)
{
    std::vector<MultiYearPledgeRow> all;
    for (const auto& [year, amount] : rows)
        all.push_back({year, money(amount)});
    return all;
}

} // namespace

TEST(MultiYearPledgeFigures, DueNowAtThePeriodsEnd)
{
    // Each case gives the rows, the period's end and the amount expected due. Past years count in
    // full and later years not at all. The period's own year counts in twelfths up to and
    // including the end's month, even when the period ends on the 1st: 1200.00 for 2009 plus 6/12
    // of 1200.00 for 2010 gives 1800.00.
    const struct {
        const char* what;
        std::vector<MultiYearPledgeRow> rows;
        QDate periodEnd;
        const char* due;
    } cases[] = {
        {"three years, half of the second due", rowsOf({{2009, "1200.00"}, {2010, "1200.00"}, {2011, "1200.00"}}),
         QDate(2010, 6, 30), "1800.00"},
        {"rounded once", rowsOf({{2010, "1000.00"}}), QDate(2010, 6, 30), "500.00"},
        {"a half to the even neighbour below", rowsOf({{2010, "100.0001"}}), QDate(2010, 6, 1), "50.00"},
        {"a half to the even neighbour above", rowsOf({{2010, "100.0003"}}), QDate(2010, 6, 1), "50.0002"},
        {"thirds", rowsOf({{2010, "100.00"}}), QDate(2010, 1, 31), "8.3333"},
        {"the later row of the year holds", rowsOf({{2010, "1200.00"}, {2010, "2400.00"}}), QDate(2010, 3, 31),
         "600.00"},
        {"later years add nothing", rowsOf({{2011, "1200.00"}}), QDate(2010, 12, 31), "0.00"},
        {"every past row in full", rowsOf({{2008, "10.00"}, {2008, "20.00"}, {2009, "5.00"}}), QDate(2010, 1, 31),
         "35.00"},
    };
    // Halving 100.0001 gives 50.00005 and halving 100.0003 gives 50.00015, so the expected 50.00
    // and 50.0002 show that ties at the fourth decimal go to the even digit. One twelfth of 100.00
    // is expected as 8.3333. The streamed text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(GetDueNow(c.rows, c.periodEnd), money(c.due)) << c.what;
}

TEST(MultiYearPledgeFigures, TextsOfPeriodsBalanceAndDue)
{
    // Expected amounts go through the same currency formatting as the code under test, so the
    // comparisons fix no currency sign or separator.
    const auto cash = [](const char* amount) { return money(amount).toCurrencyText(); };
    EXPECT_EQ(PeriodsText(1), QStringLiteral("1 Year"));
    EXPECT_EQ(PeriodsText(3), QStringLiteral("3 Years"));
    // The total sums every row and the count is the number of rows: three rows of 1200.00 give
    // 3600.00 and 3.
    const MultiYearPledged pledged = ShowTotalPledged(rowsOf({{2009, "1200.00"}, {2010, "1200.00"}, {2011, "1200.00"}}));
    EXPECT_EQ(pledged.total, money("3600.00"));
    EXPECT_EQ(pledged.count, 3);

    // The balance text is pledged minus given: 3600.00 less 1500.00 leaves 2100.00.
    EXPECT_EQ(GetBalance(money("3600.00"), money("1500.00"), false), cash("2100.00"));
    // Giving more than was pledged prints the excess with " Over", whatever the last argument is.
    EXPECT_EQ(GetBalance(money("100.00"), money("150.00"), false), cash("50.00") + QStringLiteral(" Over"));
    EXPECT_EQ(GetBalance(money("100.00"), money("150.00"), true), cash("50.00") + QStringLiteral(" Over"));
    // An exact match prints the thank-you line when the last argument is false and "None" when it
    // is true. The summary report of all pledges below expects "None".
    EXPECT_EQ(GetBalance(money("100.00"), money("100.00"), false), QStringLiteral("Pledge completed. Thank you!"));
    EXPECT_EQ(GetBalance(money("100.00"), money("100.00"), true), QStringLiteral("None"));

    // The due text is due minus given, floored at zero, so overpaying shows 0.00 rather than a
    // negative amount.
    EXPECT_EQ(DueText(money("1800.00"), money("1500.00")), cash("300.00"));
    EXPECT_EQ(DueText(money("1800.00"), money("1800.00")), cash("0.00"));
    EXPECT_EQ(DueText(money("1800.00"), money("2000.00")), cash("0.00"));
}

class MultiYearPledgesTest : public StatementSetTest {
protected:
    static constexpr qint32 Evans = 70000;  // beyond 16 bits

    void SetUp() override
    {
        QEL_SET_UP_BASE(StatementSetTest);
        addPerson(Evans, 3, "Eve", "Evans", 0);
        // The report date falls after the period's end. The range takes the Building Fund pledges
        // of 2009 through 2011, measured to June 30, 2010.
        my.reportDate = QDate(2010, 7, 2);
        my.range = {QStringLiteral("Building Fund"), 2009, 2011, QDate(2010, 6, 30)};
        my.returnAddress = choices.returnAddress;
    }

    // Adams: the three-year example, 1500.00 given since 2009; Brown: one year, given in full.
    void campaign()
    {
        for (const int year : {2009, 2010, 2011})
            pledge(Adams, year, "Building Fund", "1200.00");
        gift(Adams, QDate(2009, 5, 3), {{QStringLiteral("Building Fund"), "1000.00"}});
        // The lower-case account name still counts toward the Building Fund while the Tithe split
        // does not, which leaves Adams with 1000.00 plus 500.00 given.
        gift(Adams, QDate(2010, 2, 7), {{QStringLiteral("building fund"), "500.00"}, {QStringLiteral("Tithe"), "9.00"}});
        // Brown's pledge is stored under the lower-case name and must still be found.
        pledge(Brown, 2010, "building fund", "300.00");
        gift(Brown, QDate(2010, 3, 1), {{QStringLiteral("Building Fund"), "300.00"}});
    }

    const qel::report::ReportDocument& runReport()
    {
        // A new canvas for each run keeps pages from an earlier run out of the document. The
        // returned reference belongs to this canvas, so it is only good until the next run
        // replaces the canvas.
        canvas = std::make_unique<qel::report::ReportCanvas>();
        messages.clear();
        StatementRunHooks hooks;
        // Information texts are collected so that the empty-report test can check the single
        // message shown.
        hooks.information = [this](const QString& text) { messages << text; };
        // The outcome is stored in result, which the tests read for the statement count and the
        // empty flag.
        result = PrintMultiYearPledges(*canvas, db, my, hooks);
        return canvas->document();
    }

    QStringList reportTexts()
    {
        const qel::report::ReportDocument& doc = runReport();
        QStringList all;
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const qel::report::Primitive* item : doc.texts(page))
                all << item->text;
        return all;
    }

    static QStringList from(const QStringList& all, const QString& first, int count)
    {
        // When first is absent this returns an empty list, so a missing text fails the comparison
        // instead of reading out of range. mid stops at the end of the list.
        const qsizetype at = all.indexOf(first);
        return at < 0 ? QStringList() : all.mid(at, count);
    }

    MultiYearChoices my;
};

TEST_P(MultiYearPledgesTest, PledgersOfTheAccountAndYearsInNameOrder)
{
    // Pledges are added out of order so the checks prove sorting by last name and, within Adams,
    // by year.
    pledge(Dunn, 2010, "Building Fund", "10.00");
    pledge(Adams, 2011, "BUILDING FUND", "30.00");
    pledge(Adams, 2009, "Building Fund", "20.00");
    pledge(Adams, 2012, "Building Fund", "99.00");  // after the range
    pledge(Brown, 2010, "Tithe", "99.00");          // another account
    pledge(Evans, 2008, "Building Fund", "99.00");  // before the range
    pledge(Evans, 2009, "Building Fund", "40.00");
    // Brown is left out because his only pledge is to another account. The 2008 and 2012 rows fall
    // outside 2009 to 2011, which leaves three pledgers.
    const std::vector<MultiYearPledger> pledgers = ReadMultiYearPledgers(db, my.range);
    ASSERT_EQ(pledgers.size(), 3u);
    EXPECT_EQ(pledgers[0].indivID, Adams);
    EXPECT_EQ(pledgers[0].lastName, QStringLiteral("Adams"));
    ASSERT_EQ(pledgers[0].rows.size(), 2u);
    EXPECT_EQ(pledgers[0].rows[0].year, 2009);
    EXPECT_EQ(pledgers[0].rows[1].amount, money("30.00"));
    EXPECT_EQ(pledgers[1].indivID, Dunn);
    EXPECT_EQ(pledgers[2].indivID, Evans);
    EXPECT_EQ(pledgers[2].familyID, 3);
    ASSERT_EQ(pledgers[2].rows.size(), 1u);
}

TEST_P(MultiYearPledgesTest, GivingByTheGiftsPersonAndByYear)
{
    campaign();
    gift(Adams, QDate(2008, 12, 31), {{QStringLiteral("Building Fund"), "70.00"}});  // before the first year
    gift(Adams, QDate(2010, 7, 1), {{QStringLiteral("Building Fund"), "80.00"}});    // after the period
    gift(Adams, QDate(2009, 12, 31), {{QStringLiteral("Building Fund"), "5.00"}});   // a past year to its end
    // A split of Adams's gift left with another person's number by an earlier partial move.
    addGift(db, Adams, QDate(2010, 4, 4), {{QStringLiteral("Building Fund"), "25.00"}});
    // The UPDATE finds the split by its amount and gives it Dunn's number. It can do so because
    // 25.00 is the only split of that amount in this set.
    db.exec(QStringLiteral("UPDATE \"ContribSplits\" SET \"Indiv ID Num\" = ? WHERE \"Amount\" = ?"),
            {Dunn, qint64(money("25.00").raw())});

    // Adams's total is 1000.00 + 500.00 + 5.00 + 25.00 = 1530.00. The moved split still counts for
    // Adams as the gift's person and none of it goes to Dunn. The gifts before 2009 and after June
    // 30, 2010 are dropped, as is the Tithe split.
    const MultiYearGiving giving = ReadMultiYearGiving(db, my.range, true);
    EXPECT_EQ(giving.TotalOf(Adams), money("1530.00"));
    EXPECT_EQ(giving.TotalOf(Dunn), Currency());
    EXPECT_EQ(giving.TotalOf(Brown), money("300.00"));
    // By year, 2009 holds 1000.00 plus the 5.00 of December 31, and 2010 holds 500.00 plus the
    // moved 25.00.
    EXPECT_EQ(giving.YearOf(Adams, 2009, 2009), money("1005.00"));
    EXPECT_EQ(giving.YearOf(Adams, 2010, 2009), money("525.00"));
    EXPECT_EQ(giving.YearOf(Adams, 2011, 2009), Currency());
    EXPECT_EQ(giving.YearOf(Brown, 2010, 2009), money("300.00"));

    // A past year is counted to December 31, while the period's own year is counted only to the
    // period's end.
    EXPECT_EQ(GivingYearEnd(2009, my.range.periodEnd), QDate(2009, 12, 31));
    EXPECT_EQ(GivingYearEnd(2010, my.range.periodEnd), QDate(2010, 6, 30));
    // For a year after the period, the end falls before the year starts, so no gift can count
    // toward it.
    EXPECT_LT(GivingYearEnd(2011, my.range.periodEnd), QDate(2011, 1, 1));
}

TEST_P(MultiYearPledgesTest, TheSummaryStatementOfTheThreeYearExample)
{
    campaign();
    const QStringList all = reportTexts();
    EXPECT_EQ(result.statements, 2);
    // Adams's row reads pledged, years, given, balance. Due now is 1800.00 less the 1500.00 given,
    // which is 300.00.
    EXPECT_EQ(from(all, cash("3600.00"), 4), (QStringList{cash("3600.00"), "3 Years", cash("1500.00"), cash("2100.00")}));
    EXPECT_TRUE(all.contains(QStringLiteral("Cumulative year-to-date pledge amount due now : ") + cash("300.00")));
    // Brown gave the one year's pledge in full, more than is due so far.
    EXPECT_EQ(from(all, QStringLiteral("1 Year"), 3),
              (QStringList{"1 Year", cash("300.00"), "Pledge completed. Thank you!"}));
    // Brown's due is half of 300.00, that is 150.00, less the 300.00 given, floored to 0.00.
    EXPECT_TRUE(all.contains(QStringLiteral("Cumulative year-to-date pledge amount due now : ") + cash("0.00")));

    // With the cumulative line turned off, no printed text contains the word at all. All texts are
    // joined so nothing can slip past the check.
    my.showCumulativeDue = false;
    EXPECT_FALSE(reportTexts().join(QString()).contains(QStringLiteral("Cumulative")));
}

TEST_P(MultiYearPledgesTest, TheDetailStatementCountsEachYearAlone)
{
    campaign();
    my.report = MultiYearReport::DetailStatements;
    const QStringList all = reportTexts();
    // Each year shows what was given in it and what is left of that year's pledge. The 1000.00 of
    // 2009 leaves 200.00 there and is not carried into 2010, which keeps 700.00 after its 500.00.
    EXPECT_EQ(from(all, QStringLiteral("2009"), 3), (QStringList{"2009", cash("1000.00"), cash("200.00")}));
    EXPECT_EQ(from(all, QStringLiteral("2010"), 3), (QStringList{"2010", cash("500.00"), cash("700.00")}));
    EXPECT_EQ(from(all, QStringLiteral("2011"), 3), (QStringList{"2011", cash("0.00"), cash("1200.00")}));
    EXPECT_TRUE(all.contains(QStringLiteral("Cumulative year-to-date pledge amount due now : ") + cash("300.00")));
}

TEST_P(MultiYearPledgesTest, TheSummaryReportOfAllPledges)
{
    campaign();
    // Evans gives 150.00 against a 100.00 pledge, so his row shows the over balance.
    pledge(Evans, 2010, "Building Fund", "100.00");
    gift(Evans, QDate(2010, 5, 1), {{QStringLiteral("Building Fund"), "150.00"}});
    my.report = MultiYearReport::SummaryOfAllPledges;
    const QStringList all = reportTexts();
    // Three short rows fit on one page, and each pledger counts as a statement here.
    EXPECT_EQ(canvas->document().pageCount(), 1);
    EXPECT_EQ(result.statements, 3);
    EXPECT_EQ(from(all, QStringLiteral("Adams, Jane"), 5),
              (QStringList{"Adams, Jane", cash("3600.00"), "3 Years", cash("1500.00"), cash("2100.00")}));
    // Brown's completed pledge reads "None" here, unlike the thank-you line on his statement.
    EXPECT_EQ(from(all, QStringLiteral("Brown, Bob"), 5),
              (QStringList{"Brown, Bob", cash("300.00"), "1 Year", cash("300.00"), "None"}));
    EXPECT_EQ(from(all, QStringLiteral("Evans, Eve"), 5),
              (QStringList{"Evans, Eve", cash("100.00"), "1 Year", cash("150.00"), cash("50.00") + " Over"}));
}

TEST_P(MultiYearPledgesTest, NobodyPledgedSaysSoAndPrintsNothing)
{
    // This pledge is for 2012, after the range, so no one has pledged within it.
    pledge(Adams, 2012, "Building Fund", "10.00");
    for (const MultiYearReport report :
         {MultiYearReport::SummaryStatements, MultiYearReport::DetailStatements, MultiYearReport::SummaryOfAllPledges}) {
        my.report = report;
        // For every report type: no pages, the empty flag set, and exactly one message naming the
        // range.
        EXPECT_EQ(runReport().pageCount(), 0);
        EXPECT_TRUE(result.empty);
        EXPECT_EQ(messages, QStringList{NoMultiYearPledgersText(my.range)});
    }
    EXPECT_TRUE(NoMultiYearPledgersText(my.range).contains(QStringLiteral("Building Fund")));
}

TEST_P(MultiYearPledgesTest, LongDetailAndReportContinueOnNewPages)
{
    // Evans pledged every year of a long campaign; a message follows the figures.
    my.range = {QStringLiteral("Building Fund"), 2000, 2060, QDate(2010, 6, 30)};
    // Sixty-one yearly rows make the detail statement run past one page.
    for (int year = 2000; year <= 2060; ++year)
        pledge(Evans, year, "Building Fund", "10.00");
    gift(Evans, QDate(2005, 5, 1), {{QStringLiteral("Building Fund"), "10.00"}});
    my.report = MultiYearReport::DetailStatements;
    // Placing the message after the figures means it too has to fit below them.
    my.messagePlace = StatementMessagePlace::After;
    my.message = QStringLiteral("Thank you for building with us.");
    const qel::report::ReportDocument& doc = runReport();
    ASSERT_EQ(doc.pageCount(), 2);
    // Every text must sit above the bottom margin, and the year header must repeat on each page.
    const double bottom = canvas->pageHeight() - my.bottomMargin;
    for (int page = 0; page < doc.pageCount(); ++page) {
        QStringList texts;
        for (const qel::report::Primitive* item : doc.texts(page)) {
            EXPECT_LE(item->y, bottom) << qPrintable(item->text);
            texts << item->text;
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Given in Year"))) << page;
    }
    // The golden file fixes the full layout of both pages.
    qel::test::expectGolden(QStringLiteral("contributions/golden/MultiYearDetailPastAPage.txt"),
                            qel::report::dumpDocument(doc));

    my.report = MultiYearReport::SummaryOfAllPledges;
    // Only 2010 pledges count now. Evans keeps one, and with the sixty added pledgers the report
    // needs a second page.
    my.range.lastYear = 2010;
    for (qint32 id = 100; id < 160; ++id) {
        addPerson(id, 1, "Pat", qPrintable(QStringLiteral("Zed%1").arg(id)), 0);
        pledge(id, 2010, "Building Fund", "10.00");
    }
    const qel::report::ReportDocument& report = runReport();
    ASSERT_EQ(report.pageCount(), 2);
    QStringList second;
    for (const qel::report::Primitive* item : report.texts(1)) {
        EXPECT_LE(item->y, bottom) << qPrintable(item->text);
        second << item->text;
    }
    // The continued page opens with its numbered title and repeats the column heading.
    EXPECT_EQ(second.first(), QStringLiteral("Pledge Progress Summary Report, page - 2"));
    EXPECT_TRUE(second.contains(QStringLiteral("Given To Date")));
}

// A deeper top margin moves every report's first page down by as much as it moves the pages
// that follow.
TEST_P(MultiYearPledgesTest, EachReportsFirstPageKeepsTheTopMargin)
{
    campaign();
    // Each call sets the margin and runs the report again, so the order in which the subtraction's
    // two calls run does not matter.
    const auto firstLine = [this](double topMargin) {
        my.topMargin = topMargin;
        const qel::report::ReportDocument& doc = runReport();
        return doc.texts(0).front()->y;
    };
    for (const MultiYearReport report :
         {MultiYearReport::SummaryStatements, MultiYearReport::DetailStatements, MultiYearReport::SummaryOfAllPledges}) {
        my.report = report;
        // Raising the margin from 0.5 to 1.25 must move the first text down by the 0.75
        // difference, in the margin's units.
        EXPECT_NEAR(firstLine(1.25) - firstLine(0.5), 0.75, 1e-9) << int(report);
    }
}

TEST_P(MultiYearPledgesTest, PagesOfEachReportOnEachEnvelope)
{
    campaign();
    // The message goes before the figures in every case.
    my.messagePlace = StatementMessagePlace::Before;
    my.message = QStringLiteral("Our new hall is rising. Thank you!");
    const struct {
        MultiYearReport report;
        int envelope;
        const char* golden;
    } cases[] = {
        {MultiYearReport::SummaryStatements, 0, "MultiYearSummary"},
        {MultiYearReport::SummaryStatements, 1, "MultiYearSummarySingleWindow"},
        {MultiYearReport::DetailStatements, 0, "MultiYearDetail"},
        {MultiYearReport::DetailStatements, 2, "MultiYearDetailDoubleWindow"},
        {MultiYearReport::SummaryOfAllPledges, 0, "MultiYearSummaryReport"},
    };
    for (const auto& c : cases) {
        // The trace names the golden file in any failure.
        SCOPED_TRACE(c.golden);
        my.report = c.report;
        // The envelope kind is made from its plain number, and each case is compared against its
        // own golden dump.
        my.envelopeType = StatementEnvelope(c.envelope);
        qel::test::expectGolden(QStringLiteral("contributions/golden/%1.txt").arg(QLatin1String(c.golden)),
                                qel::report::dumpDocument(runReport()));
    }
}

// TEST_P cases run only through an instantiation, and this line supplies it for the fixture.
QEL_ON_EVERY_BACKEND(MultiYearPledgesTest);
