// The pledge statements: the suggested year-to-date payment, the figures of the five bodies, who
// gets a pledge statement, an alternative statement or nothing, and the pages as printed.

#include "StatementSet.h"

#include "contributions/statements/PledgeStatements.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"

using namespace qel::contributions;

using qel::db::Currency;

// The suggested payment is the pledge divided into its interval's periods, times the periods
// finished by the date. For example, monthly 1200.00 on March 15 gives two finished months, 2 ×
// 100.00 = 200.00. An annual pledge is due in full on January 1. An unknown or empty interval, and
// a zero pledge, give nothing.
TEST(SuggestedYTDPMT, FinishedIntervalsAtTheDate)
{
    const struct {
        const char* interval;
        const char* pledged;
        QDate date;
        const char* expected;
    } cases[] = {
        {"Monthly", "1200.00", QDate(2009, 3, 15), "200.00"},     // 2 months
        {"Quarterly", "1200.00", QDate(2009, 10, 1), "900.00"},   // 3 quarters
        {"Bi-annual", "1200.00", QDate(2009, 6, 30), "0.00"},     // none yet
        {"Bi-annual", "1200.00", QDate(2009, 7, 1), "600.00"},
        {"Weekly", "1200.00", QDate(2009, 1, 1).addDays(70), "230.769"},  // 10 weeks of 23.0769
        {"Bi-weekly", "1300.00", QDate(2009, 1, 1).addDays(70), "250.00"},  // 5 of 50.00
        {"Annual", "500.00", QDate(2009, 1, 1), "500.00"},
        {"Unspecified", "1200.00", QDate(2009, 12, 31), "0.00"},
        {"", "1200.00", QDate(2009, 12, 31), "0.00"},
        {"Fortnightly", "1200.00", QDate(2009, 12, 31), "0.00"},  // not an interval: nothing due
        {"Monthly", "0.00", QDate(2009, 12, 31), "0.00"},
    };
    for (const auto& c : cases) {
        const StatementPledge pledge{2009, QStringLiteral("Tithe"), money(c.pledged), QString::fromLatin1(c.interval)};
        // The streamed interval and ISO date name the failing case in the output.
        EXPECT_EQ(SuggestedYTDPMT(pledge, c.date), money(c.expected))
            << c.interval << " " << qPrintable(c.date.toString(Qt::ISODate));
    }
}

namespace {

// The texts from `first` on, as far as `count` items.
QStringList after(const QStringList& all, const QString& first, int count)
{
    // A missing `first` gives an empty list, so a missing line fails the comparison instead of
    // matching some other part of the page. `mid` stops at the end of the list.
    const qsizetype at = all.indexOf(first);
    return at < 0 ? QStringList() : all.mid(at, count);
}

} // namespace

// Adds a per-page view of a run on top of the flat `texts()` of the statement-set fixture.
class PledgeStatementsTest : public StatementSetTest {
protected:
    // The texts of each page.
    QList<QStringList> pages()
    {
        // Each call makes a fresh run with the current `choices`, so tests can change a choice and
        // call again.
        const qel::report::ReportDocument& doc = run();
        QList<QStringList> all;
        for (int page = 0; page < doc.pageCount(); ++page) {
            all.append(QStringList());
            for (const qel::report::Primitive* item : doc.texts(page))
                all.back() << item->text;
        }
        return all;
    }
};

// The 70 days after January 1 are ten finished weeks, giving 1200.00 / 52 × 10 = 230.77 suggested.
// Adams gave 500.00, which leaves 1200.00 − 500.00 = 700.00 to pay and puts him 500.00 − 230.77 =
// 269.23 ahead.
TEST_P(PledgeStatementsTest, WeeklyPledgeAheadOfItsSuggestedPayment)
{
    pledge(Adams, 2009, "Tithe", "1200.00");
    gift(Adams, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "500.00"}});
    choices.statementType = StatementType::Pledge3;
    choices.reportDate = QDate(2009, 1, 1).addDays(70);
    EXPECT_EQ(after(texts(), QStringLiteral("Tithe"), 6),
              (QStringList{"Tithe", cash("500.00"), cash("1200.00"), cash("700.00"), cash("230.77"), cash("269.23")}));
}

TEST_P(PledgeStatementsTest, EachBodysLinesAndTotals)
{
    // Adams pledged to both accounts (one over-given), to an account off the list and for another
    // year, and gave to the building fund before the period and to a third account.
    choices.accounts << QStringLiteral("Missions");
    pledge(Adams, 2009, "Tithe", "100.00");
    pledge(Adams, 2009, "Building Fund", "1000.00", "Monthly");
    pledge(Adams, 2009, "Organ", "50.00");
    pledge(Adams, 2008, "Missions", "70.00");
    gift(Adams, QDate(2009, 2, 1), {{QStringLiteral("Building Fund"), "300.00"}});
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "150.00"}, {QStringLiteral("Missions"), "20.00"}});
    choices.reportDate = QDate(2009, 4, 2);  // 3 months of the building fund's 83.3333
    choices.showNonPledgeGiving = true;

    const struct {
        int type;
        QStringList building, tithe, missions, totals;
    } cases[] = {
        {5,
         {"Building Fund", cash("300.00"), cash("1000.00"), cash("700.00")},
         {"Tithe", cash("150.00"), cash("100.00"), cash("0.00")},
         {"Missions", cash("20.00")},
         {"TOTALS", cash("470.00"), cash("1100.00")}},
        {6,
         {"Building Fund", cash("300.00"), cash("0.00"), cash("300.00"), cash("1000.00"), cash("700.00")},
         {"Tithe", cash("0.00"), cash("150.00"), cash("150.00"), cash("100.00"), cash("0.00")},
         {"Missions", cash("0.00"), cash("20.00"), cash("20.00")},
         {"TOTALS", cash("300.00"), cash("170.00"), cash("470.00"), cash("1100.00")}},
        {7,
         {"Building Fund", cash("300.00"), cash("1000.00"), cash("700.00"), cash("250.00"), cash("50.00")},
         {"Tithe", cash("150.00"), cash("100.00"), cash("0.00"), cash("25.00"), cash("125.00")},
         {"Missions", cash("20.00")},
         {"TOTALS", cash("470.00"), cash("1100.00")}},
        {8,
         {"Building Fund", cash("0.00"), cash("300.00"), cash("1000.00"), cash("700.00"), cash("250.00"),
          cash("50.00")},
         {"Tithe", cash("150.00"), cash("150.00"), cash("100.00"), cash("0.00"), cash("25.00"), cash("125.00")},
         {"Missions", cash("20.00"), cash("20.00")},
         {"TOTALS", cash("170.00"), cash("470.00"), cash("1100.00")}},
        {9,
         {"Building Fund", cash("1000.00"), cash("300.00")},
         {"Tithe", cash("100.00"), cash("150.00")},
         {},
         {"TOTALS", cash("1100.00"), cash("450.00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choices.statementType = StatementType(c.type);
        const QStringList all = texts();
        // Pledge lines in the pledges' order (by account), then the unpledged giving.
        const qsizetype building = all.indexOf(QStringLiteral("Building Fund"));
        // Building Fund's line sits before Tithe's, and Tithe's line follows straight after it, so
        // their positions are checked back to back from a single index.
        EXPECT_EQ(all.mid(building, c.building.size()), c.building);
        EXPECT_EQ(all.mid(building + c.building.size(), c.tithe.size()), c.tithe);
        EXPECT_EQ(after(all, QStringLiteral("Missions"), int(c.missions.size())), c.missions);
        EXPECT_EQ(after(all, QStringLiteral("TOTALS"), int(c.totals.size())), c.totals);
        // Organ is not on the run's account list and the Missions pledge is for another year, so
        // neither prints, as the missing "Organ" and 70.00 show.
        EXPECT_FALSE(all.contains(QStringLiteral("Organ")));
        EXPECT_FALSE(all.contains(cash("70.00")));
    }
}

// A single 0.00 gift makes Adams a giver with nothing given. Only types 6 and 8 still print the
// pledge lines and totals. The other types print the no-contributions line instead.
TEST_P(PledgeStatementsTest, NothingGivenPrintsPledgeLinesOnlyOnTwoAndFour)
{
    pledge(Adams, 2009, "Tithe", "120.00", "Monthly");
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "0.00"}});
    for (const int type : {5, 6, 7, 8, 9}) {
        SCOPED_TRACE(type);
        choices.statementType = StatementType(type);
        const QStringList all = texts();
        // Types 6 and 8 are the second and fourth pledge types, the ones the test name refers to.
        const bool lines = type == 6 || type == 8;
        EXPECT_EQ(all.contains(QStringLiteral("Tithe")), lines);
        EXPECT_EQ(all.contains(QStringLiteral("**** No contributions this Current Period. ****")), !lines);
        EXPECT_EQ(all.contains(QStringLiteral("TOTALS")), lines);
    }
}

TEST_P(PledgeStatementsTest, PledgersNonPledgersAndTheAlternative)
{
    // Adams, first in the run, never pledged; Brown pledged this year; Dunn only last year.
    pledge(Brown, 2009, "Tithe", "520.00");
    pledge(Dunn, 2008, "Tithe", "300.00");
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "10.00"}});
    gift(Brown, QDate(2009, 3, 2), {{QStringLiteral("Tithe"), "20.00"}});
    gift(Dunn, QDate(2009, 3, 3), {{QStringLiteral("Building Fund"), "30.00"}});
    choices.statementType = StatementType::Pledge1;
    const QString pledgeHead = QStringLiteral("Pledge Account");
    const QString summaryHead = QStringLiteral("Prior Donations");

    // 9 is no alternative: a damaged settings file prints as "Don't print a statement".
    choices.nonPledgerAlternative = NonPledgerAlternativeOf(9);
    EXPECT_EQ(pages().size(), 2);
    choices.nonPledgerAlternative = NonPledgerAlternativeOf(0);
    QList<QStringList> got = pages();
    ASSERT_EQ(got.size(), 2);
    // The statements counted by the run match the pages, one statement each.
    EXPECT_EQ(result.statements, 2);
    EXPECT_TRUE(got[0].contains(QStringLiteral("Bob Brown")));
    EXPECT_TRUE(got[0].contains(pledgeHead));
    // Dunn is a pledger without a pledge of this year: no lines, no alternative.
    EXPECT_TRUE(got[1].contains(QStringLiteral("Dana Dunn")));
    EXPECT_TRUE(got[1].contains(pledgeHead));
    EXPECT_FALSE(got[1].contains(QStringLiteral("Building Fund")));
    for (const QStringList& page : got)
        EXPECT_FALSE(page.contains(QStringLiteral("Jane Adams")));

    choices.showNonPledgeGiving = true;
    got = pages();
    ASSERT_EQ(got.size(), 2);
    // With unpledged giving shown, Dunn's 30.00 to the building fund prints as an unpledged line
    // on his pledge statement.
    EXPECT_EQ(after(got[1], QStringLiteral("Building Fund"), 2), (QStringList{"Building Fund", cash("30.00")}));

    choices.nonPledgerAlternative = StatementType::Summary;
    got = pages();
    // The summary alternative adds a page for Adams, who never pledged. It comes first because he
    // is first in the run.
    ASSERT_EQ(got.size(), 3);
    EXPECT_TRUE(got[0].contains(QStringLiteral("Jane Adams")));
    EXPECT_TRUE(got[0].contains(summaryHead));
    EXPECT_FALSE(got[0].contains(pledgeHead));

    choices.pledgerMode = PledgerStatements::PledgeAndAlternative;
    got = pages();
    // Under PledgeAndAlternative every pledger also gets the summary, after their pledge
    // statement. Adams gets one page and Brown and Dunn two each: five in all.
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(result.statements, 5);
    const bool expectPledge[] = {false, true, false, true, false};
    const char* names[] = {"Jane Adams", "Bob Brown", "Bob Brown", "Dana Dunn", "Dana Dunn"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(got[page].contains(QString::fromLatin1(names[page])));
        EXPECT_EQ(got[page].contains(pledgeHead), expectPledge[page]);
        EXPECT_EQ(got[page].contains(summaryHead), !expectPledge[page]);
    }
    // The alternative shows the same gifts.
    EXPECT_EQ(after(got[2], QStringLiteral("Tithe"), 4),
              (QStringList{"Tithe", cash("0.00"), cash("20.00"), cash("20.00")}));
}

TEST_P(PledgeStatementsTest, AGiftWithoutSplitsIsUnpledgedGivingUnderNoAccount)
{
    // Brown pledged to the tithe and gave 100.00 to it and, from earlier data, 25.00 without
    // splits; Adams never pledged and gave 40.00 without splits.
    pledge(Brown, 2009, "Tithe", "1200.00");
    gift(Brown, QDate(2009, 3, 2), {{QStringLiteral("Tithe"), "100.00"}});
    // The empty split list and the explicit 25.00 make a gift whose stored total has no account
    // behind it.
    gift(Brown, QDate(2009, 3, 3), {}, "25.00");
    gift(Adams, QDate(2009, 3, 4), {}, "40.00");
    const QString noAccount = QStringLiteral("(no account)");
    choices.nonPledgerAlternative = StatementType::ReportPeriodOnly;
    choices.showNonPledgeGiving = true;
    const struct {
        // Brown's lines from "(no account)" on. Type 5 totals 100.00 + 25.00 = 125.00 given
        // against 1200.00 pledged. Type 6 puts both amounts in the current period, so its prior
        // total is 0.00.
        int type;
        QStringList brown;
    } cases[] = {
        {5, {noAccount, cash("25.00"), "TOTALS", cash("125.00"), cash("1200.00")}},
        {6, {noAccount, cash("0.00"), cash("25.00"), cash("25.00"), "TOTALS", cash("0.00"), cash("125.00"),
             cash("125.00"), cash("1200.00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choices.statementType = StatementType(c.type);
        const QList<QStringList> got = pages();
        ASSERT_EQ(got.size(), 2);
        // Adams's alternative counts the gift as the contribution statements do.
        EXPECT_EQ(after(got[0], noAccount, 4), (QStringList{noAccount, cash("40.00"), "TOTAL CONTRIBUTED", cash("40.00")}));
        EXPECT_EQ(after(got[1], noAccount, int(c.brown.size())), c.brown);
        // The run raises a single message naming both givers of gifts without splits, surname
        // first.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Brown, Bob")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Adams, Jane")));
    }
}

// Adams never pledged, so each case prints only his alternative. The February gift falls before
// the current period and the March one inside it.
TEST_P(PledgeStatementsTest, AlternativesOfTheCurrentPeriodLeaveOutEarlierGifts)
{
    gift(Adams, QDate(2009, 2, 1), {{QStringLiteral("Tithe"), "11.00"}});
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "22.00"}});
    choices.statementType = StatementType::Pledge1;
    const struct {
        int alternative;  // as stored
        QStringList tithe;
    } cases[] = {
        {1, {"3/1/2009"}},                         // detail: the current period's gift alone
        {3, {"Tithe", cash("22.00")}},             // report period only
        {4, {"Tithe", cash("33.00")}},             // year to date: both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alternative);
        choices.nonPledgerAlternative = NonPledgerAlternativeOf(c.alternative);
        const QStringList all = texts();
        // Year to date sums both gifts (11.00 + 22.00 = 33.00) but never prints the February date.
        // Only the detail alternative lists dates, and it lists only the current gift.
        EXPECT_EQ(after(all, c.tithe.front(), int(c.tithe.size())), c.tithe);
        EXPECT_FALSE(all.contains(QStringLiteral("2/1/2009")));
    }
}

TEST_P(PledgeStatementsTest, PledgeLinesContinueOnANewPage)
{
    // Seventy pledge lines are more than one page holds, so the lines have to continue on a second
    // page.
    for (int account = 0; account < 70; ++account) {
        const QString name = QStringLiteral("Fund %1").arg(account, 2, 10, QLatin1Char('0'));
        choices.accounts << name;
        // Each fund is also added to the run's accounts, so every pledge line prints. The Tithe
        // gift gives Adams a gift to be printed for.
        pledge(Adams, 2009, qPrintable(name), "10.00");
    }
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}});
    choices.statementType = StatementType::Pledge1;
    const qel::report::ReportDocument& doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    // Every text item, on both pages, must stay above the bottom margin.
    const double bottom = canvas->pageHeight() - choices.bottomMargin;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const qel::report::Primitive* item : doc.texts(page))
            EXPECT_LE(item->y, bottom) << qPrintable(item->text);
}

// The golden files are named by pledge type: types 5 to 9 become 1 to 5, with "Unpaid" appended
// for the unpaid-balance wording, for example PledgeStatement3Unpaid. Any change to a page's
// layout or figures fails the comparison.
TEST_P(PledgeStatementsTest, PagesOfEachPledgeTypeInBothWordings)
{
    pledge(Adams, 2009, "Tithe", "1200.00");
    pledge(Adams, 2009, "Building Fund", "100.00", "Quarterly");
    gift(Adams, QDate(2009, 2, 1), {{QStringLiteral("Tithe"), "100.00"}});
    gift(Adams, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "150.00"}, {QStringLiteral("Building Fund"), "120.00"}});
    choices.startingNumber = 100;
    choices.printEnvelopeNumber = true;
    for (int type = 5; type <= 9; ++type)
        for (const bool unpaid : {false, true}) {
            // type − 4 maps types 5 to 9 onto the golden numbers 1 to 5.
            const QString golden = QStringLiteral("PledgeStatement%1%2").arg(type - 4).arg(QLatin1String(unpaid ? "Unpaid" : ""));
            SCOPED_TRACE(qPrintable(golden));
            choices.statementType = StatementType(type);
            choices.unpaidBalanceWording = unpaid;
            qel::test::expectGolden(QStringLiteral("contributions/golden/%1.txt").arg(golden),
                                    qel::report::dumpDocument(run()));
        }

    // A pledger with the alternative summary on a single window envelope, the message after both.
    gift(Brown, QDate(2009, 3, 2), {{QStringLiteral("Tithe"), "20.00"}});
    choices.statementType = StatementType::Pledge3;
    choices.unpaidBalanceWording = false;
    choices.pledgerMode = PledgerStatements::PledgeAndAlternative;
    choices.nonPledgerAlternative = StatementType::Summary;
    choices.envelopeType = StatementEnvelope::SingleWindow;
    choices.messagePlace = StatementMessagePlace::After;
    choices.pledgeMessage = QStringLiteral("Thank you for your pledge.");
    choices.message = QStringLiteral("Thank you for your gifts.");
    qel::test::expectGolden(QStringLiteral("contributions/golden/PledgeStatementWithAlternative.txt"),
                            qel::report::dumpDocument(run()));
}

QEL_ON_EVERY_BACKEND(PledgeStatementsTest);
