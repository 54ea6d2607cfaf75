// The figures of the contribution statements: every amount a sum of splits (a gift without splits
// its stored total, under "(no account)"), accounts matched
// without regard to case, the gifts each type reads, the givers a partial run reads, the
// statement numbers, and the run's empty and stopped ends.

#include "StatementSet.h"

#include "platform/report/ReportRun.h"

#include <QRegularExpression>

using namespace qel::contributions;

namespace {

// The texts from `first` on, as far as `count` items.
QStringList namesAfter(const QStringList& all, const QString& first, int count)
{
    const qsizetype at = all.indexOf(first);
    return at < 0 ? QStringList() : all.mid(at, count);
}

} // namespace

class StatementFiguresTest : public StatementSetTest {};

TEST_P(StatementFiguresTest, AGiftAndASplitGiftOnTheDetailAndByAccount)
{
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "50.00"}});
    gift(Adams, QDate(2009, 3, 8), {{QStringLiteral("Tithe"), "60.00"}, {QStringLiteral("Building Fund"), "40.00"}});
    // A stale stored total never reaches the statement: the splits decide.
    db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Total\" = 9990000"));

    choices.statementType = StatementType::Detail;
    const QStringList detail = texts();
    EXPECT_EQ(namesAfter(detail, QStringLiteral("Tithe"), 2), (QStringList{"Tithe", cash("50.00")}));
    EXPECT_EQ(namesAfter(detail, QStringLiteral("*Split Contribution*"), 6),
              (QStringList{"*Split Contribution*", cash("100.00"), "   Tithe", cash("60.00"), "   Building Fund",
                           cash("40.00")}));
    EXPECT_EQ(namesAfter(detail, QStringLiteral("TOTAL CONTRIBUTED"), 2), (QStringList{"TOTAL CONTRIBUTED", cash("150.00")}));
    EXPECT_FALSE(detail.contains(cash("999.00")));

    for (const int type : {2, 3}) {
        SCOPED_TRACE(type);
        choices.statementType = StatementType(type);
        const QStringList byAccount = texts();
        EXPECT_EQ(namesAfter(byAccount, QStringLiteral("Tithe"), 4),
                  (QStringList{"Tithe", cash("110.00"), "Building Fund", cash("40.00")}));
        EXPECT_EQ(namesAfter(byAccount, QStringLiteral("TOTAL CONTRIBUTED"), 2),
                  (QStringList{"TOTAL CONTRIBUTED", cash("150.00")}));
    }
}

TEST_P(StatementFiguresTest, PriorOnlyRefundsGiftsWithoutSplitsAndOtherCapitals)
{
    // Adams gave only before the period; Brown gave a refund; Dunn's gift has no split.
    gift(Adams, QDate(2009, 2, 1), {{QStringLiteral("tithe"), "80.00"}});
    gift(Brown, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "100.00"}});
    gift(Brown, QDate(2009, 3, 2), {{QStringLiteral("TITHE"), "-30.00"}, {QStringLiteral("Building Fund"), "-10.00"}});
    gift(Dunn, QDate(2009, 3, 3), {});

    choices.statementType = StatementType::Summary;
    const QStringList summary = texts();
    // Adams: the account line in its list capitals and the rule, but no total line.
    EXPECT_EQ(namesAfter(summary, QStringLiteral("Tithe"), 4), (QStringList{"Tithe", cash("80.00"), cash("0.00"), cash("80.00")}));
    EXPECT_EQ(summary.count(QStringLiteral("TOTAL CONTRIBUTED")), 1);  // Brown's only
    // Brown: the refund lowers Tithe, and Building Fund below zero is not listed.
    EXPECT_EQ(namesAfter(summary, QStringLiteral("TOTAL CONTRIBUTED"), 4),
              (QStringList{"TOTAL CONTRIBUTED", cash("0.00"), cash("60.00"), cash("60.00")}));
    EXPECT_FALSE(summary.contains(QStringLiteral("Building Fund")));
    // Dunn's gift without splits is 0.00: no gifts to show.
    EXPECT_EQ(summary.count(QStringLiteral("**** No contributions this Current Period. ****")), 1);

    choices.statementType = StatementType::Detail;
    const QStringList detail = texts();
    EXPECT_EQ(detail.count(QStringLiteral("**** No contributions this Current Period. ****")), 1);
    EXPECT_TRUE(detail.contains(cash("0.00")));
}

TEST_P(StatementFiguresTest, TheAllDonationsListWithAndWithoutNonGivers)
{
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "50.00"}});
    gift(Adams, QDate(2009, 1, 4), {{QStringLiteral("Building Fund"), "20.00"}});
    gift(Brown, QDate(2009, 2, 1), {{QStringLiteral("Tithe"), "30.00"}});
    choices.statementType = StatementType::AllDonationsSummary;

    const QStringList givers = texts();
    EXPECT_TRUE(givers.contains(QStringLiteral("Jane Adams")));
    EXPECT_FALSE(givers.contains(QStringLiteral("Bob Brown")));
    EXPECT_EQ(namesAfter(givers, QStringLiteral("GRAND TOTALS"), 4),
              (QStringList{"GRAND TOTALS", cash("20.00"), cash("50.00"), cash("70.00")}));
    EXPECT_EQ(result.statements, 2);  // both givers were read

    choices.includeNonGivers = true;
    const QStringList all = texts();
    EXPECT_EQ(namesAfter(all, QStringLiteral("Bob Brown"), 6),
              (QStringList{"Bob Brown", "Tithe", cash("30.00"), cash("0.00"), cash("30.00"), "TOTAL CONTRIBUTED"}));
    EXPECT_EQ(namesAfter(all, QStringLiteral("GRAND TOTALS"), 4),
              (QStringList{"GRAND TOTALS", cash("50.00"), cash("50.00"), cash("100.00")}));
}

TEST_P(StatementFiguresTest, TheAllDonationsListNumbersItsPagesAndEndsWithItsGrandTotals)
{
    choices.statementType = StatementType::AllDonationsSummary;
    const QRegularExpression pageHead(QStringLiteral("^Statement Summary, .* - page (\\d+)$"));
    // A giver more each round, so that the grand totals fall at every place of a page.
    for (int givers = 1; givers <= 24; ++givers) {
        SCOPED_TRACE(givers);
        const qint32 id = 1000 + givers;
        addPerson(id, 1, "Giver", qPrintable(QStringLiteral("Giver%1").arg(givers, 2, 10, QLatin1Char('0'))), 0);
        gift(id, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}, {QStringLiteral("Building Fund"), "1.00"}});
        const qel::report::ReportDocument& doc = run();
        for (int page = 1; page < doc.pageCount(); ++page) {
            const auto texts = doc.texts(page);
            ASSERT_FALSE(texts.empty()) << page;
            const QRegularExpressionMatch head = pageHead.match(texts.front()->text);
            ASSERT_TRUE(head.hasMatch()) << page << ": " << qPrintable(texts.front()->text);
            EXPECT_EQ(head.captured(1).toInt(), page + 1);
        }
        const auto last = doc.texts(doc.pageCount() - 1);
        EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                                [](const qel::report::Primitive* item) { return item->text == QStringLiteral("GRAND TOTALS"); }))
            << "a page after the grand totals, of " << doc.pageCount();
    }
}

// Wherever a page ends, a giver's name goes over with their first account line: never a name
// alone at the foot of a page. The list is printed again and again with its pages a little
// shorter each time, past givers of one and of two accounts.
TEST_P(StatementFiguresTest, TheAllDonationsListLeavesNoNameAloneAtThePageFoot)
{
    choices.statementType = StatementType::AllDonationsSummary;
    for (int giver = 1; giver <= 30; ++giver) {
        const qint32 id = 1000 + giver;
        addPerson(id, 1, "Pat", qPrintable(QStringLiteral("Giver%1").arg(giver, 2, 10, QLatin1Char('0'))), 0);
        QList<std::pair<QString, const char*>> splits{{QStringLiteral("Tithe"), "5.00"}};
        if (giver % 3 == 0)
            splits.append({QStringLiteral("Building Fund"), "1.00"});
        gift(id, QDate(2009, 3, 1), splits);
    }
    const QRegularExpression name(QStringLiteral("^Pat Giver\\d\\d$"));
    int breaks = 0;
    for (int step = 0; step <= 24; ++step) {
        SCOPED_TRACE(step);
        choices.bottomMargin = 0.5 + step * 0.05;
        const qel::report::ReportDocument& doc = run();
        for (int page = 0; page + 1 < doc.pageCount(); ++page, ++breaks) {
            const auto texts = doc.texts(page);
            ASSERT_FALSE(texts.empty()) << page;
            EXPECT_FALSE(name.match(texts.back()->text).hasMatch())
                << "page " << page + 1 << " ends with " << qPrintable(texts.back()->text);
        }
    }
    EXPECT_GT(breaks, 0);
}

TEST_P(StatementFiguresTest, EachTypeReadsTheGiftsOfItsDates)
{
    gift(Adams, QDate(2008, 12, 31), {{QStringLiteral("Tithe"), "1.00"}});
    gift(Adams, QDate(2009, 1, 1), {{QStringLiteral("Tithe"), "10.00"}});
    gift(Adams, QDate(2009, 2, 28), {{QStringLiteral("Tithe"), "100.00"}});
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "1000.00"}});
    gift(Adams, QDate(2009, 3, 31), {{QStringLiteral("Tithe"), "10000.00"}});
    gift(Adams, QDate(2009, 4, 1), {{QStringLiteral("Tithe"), "100000.00"}});
    struct Case {
        int type;
        const char* lastTotal;
    };
    for (const Case& c : {Case{0, "11000.00"}, Case{1, "11110.00"}, Case{2, "11000.00"}, Case{3, "11110.00"},
                          Case{4, "11110.00"}}) {
        SCOPED_TRACE(c.type);
        choices.statementType = StatementType(c.type);
        const QStringList all = texts();
        qsizetype at = all.lastIndexOf(c.type == 4 ? QStringLiteral("GRAND TOTALS") : QStringLiteral("TOTAL CONTRIBUTED"));
        ASSERT_GE(at, 0);
        EXPECT_TRUE(all.mid(at).contains(cash(c.lastTotal)));
    }
}

TEST_P(StatementFiguresTest, PickedGiversOnlyInNameOrderAndAccountsOffTheListAreNamed)
{
    for (const qint32 giver : {Adams, Brown, Dunn})
        gift(giver, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}});
    gift(Brown, QDate(2009, 3, 2), {{QStringLiteral("Missions"), "7.00"}, {QString(), "3.00"}});
    choices.statementType = StatementType::ReportPeriodOnly;
    choices.pickedGivers = {Brown, Adams};
    const QStringList all = texts();
    EXPECT_EQ(result.statements, 2);
    EXPECT_LT(all.indexOf(QStringLiteral("Jane Adams")), all.indexOf(QStringLiteral("Bob Brown")));
    EXPECT_FALSE(all.contains(QStringLiteral("Dana Dunn")));
    // Brown's off-list splits count in his total.
    EXPECT_EQ(namesAfter(all, QStringLiteral("TOTAL CONTRIBUTED"), 2).size(), 2);
    EXPECT_EQ(all.filter(QStringLiteral("TOTAL CONTRIBUTED")).size(), 2);
    EXPECT_TRUE(all.contains(cash("15.00")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("(blank account): 1 split")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Missions: 1 split")));
}

TEST_P(StatementFiguresTest, AGiftWithoutSplitsCountsItsStoredTotalUnderNoAccountAndIsNamed)
{
    // Adams: 50.00 to Tithe and, from earlier data, a gift of 25.00 without splits, both current;
    // Brown: 10.00 without splits before the period; Dunn: a split gift whose stale total is ignored.
    gift(Adams, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "50.00"}});
    const qint64 adamsGift = gift(Adams, QDate(2009, 3, 5), {}, "25.00");
    gift(Brown, QDate(2009, 2, 5), {}, "10.00");
    gift(Dunn, QDate(2009, 3, 6), {{QStringLiteral("Tithe"), "5.00"}}, "999.00");
    const QString noAccount = QStringLiteral("(no account)");
    struct Case {
        int type;
        bool nonGivers;
        QStringList adams;  // from Adams's "(no account)" line on
        QStringList last;   // from the last "TOTAL CONTRIBUTED" or "GRAND TOTALS" on
    };
    const Case cases[] = {
        {0, false, {noAccount, cash("25.00"), "TOTAL CONTRIBUTED", cash("75.00")}, {"TOTAL CONTRIBUTED", cash("5.00")}},
        {1, false, {noAccount, cash("0.00"), cash("25.00"), cash("25.00"), "TOTAL CONTRIBUTED", cash("0.00"),
                    cash("75.00"), cash("75.00")}, {"TOTAL CONTRIBUTED", cash("0.00"), cash("5.00"), cash("5.00")}},
        {2, false, {noAccount, cash("25.00"), "TOTAL CONTRIBUTED", cash("75.00")}, {"TOTAL CONTRIBUTED", cash("5.00")}},
        {3, false, {noAccount, cash("25.00"), "TOTAL CONTRIBUTED", cash("75.00")}, {"TOTAL CONTRIBUTED", cash("5.00")}},
        {4, false, {noAccount, cash("0.00"), cash("25.00"), cash("25.00"), "TOTAL CONTRIBUTED"},
         {"GRAND TOTALS", cash("0.00"), cash("80.00"), cash("80.00")}},
        {4, true, {noAccount, cash("0.00"), cash("25.00"), cash("25.00"), "TOTAL CONTRIBUTED"},
         {"GRAND TOTALS", cash("10.00"), cash("80.00"), cash("90.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.nonGivers ? " with non-givers" : ""));
        choices.statementType = StatementType(c.type);
        choices.includeNonGivers = c.nonGivers;
        const QStringList all = texts();
        EXPECT_EQ(namesAfter(all, noAccount, int(c.adams.size())), c.adams);
        const QString lastTotal = c.last.front();
        EXPECT_EQ(all.mid(all.lastIndexOf(lastTotal), c.last.size()), c.last);
        // Brown's prior gift: a line of its own on the summary and the year-to-date statement.
        const bool brownShown = c.type == 1 || c.type == 3 || c.nonGivers;
        EXPECT_EQ(all.count(noAccount), brownShown ? 2 : 1);
        // One message before printing names the gifts without splits.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Adams, Jane")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Donation # %1").arg(adamsGift)));
        EXPECT_TRUE(messages[0].contains(cash("25.00")));
        EXPECT_EQ(messages[0].contains(QStringLiteral("Brown, Bob")), c.type == 1 || c.type == 3 || c.type == 4);
        EXPECT_FALSE(messages[0].contains(QStringLiteral("Dunn")));
    }
    // With blank-account splits the message names both, still as one message; past 20 gifts
    // without splits it names the first 20 and counts the rest.
    gift(Dunn, QDate(2009, 3, 7), {{QString(), "2.00"}});
    for (int day = 10; day < 30; ++day)
        gift(Dunn, QDate(2009, 3, day), {}, "1.00");
    choices.statementType = StatementType::ReportPeriodOnly;
    texts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("(blank account): 1 split")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Adams, Jane")));
    EXPECT_EQ(messages[0].count(QStringLiteral("Dunn, Dana")), 19);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("... and 1 more")));
}

TEST_P(StatementFiguresTest, StatementNumbersAddressesAndAMissingFamily)
{
    for (const qint32 giver : {Adams, Brown, Clark})
        gift(giver, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}});
    choices.autoNumber = true;
    choices.startingNumber = 100;
    choices.printEnvelopeNumber = true;
    const QStringList all = texts();
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Statement #"))),
              (QStringList{"Statement #100", "Statement #101", "Statement #102"}));
    EXPECT_EQ(all.count(QStringLiteral("Envelope# 101")), 1);
    EXPECT_EQ(namesAfter(all, QStringLiteral("Jane Adams"), 5),
              (QStringList{"Jane Adams", "Statement #100", "Envelope# 101", "12 Elm St", "Springfield, IL  62701"}));
    EXPECT_EQ(namesAfter(all, QStringLiteral("Bob Brown"), 5),
              (QStringList{"Bob Brown", "Statement #101", "40 Oak Ave", "Apt 3", "Chatham, IL  62629"}));
    // Clark's family row is missing: no address lines, never Brown's address.
    EXPECT_EQ(all.count(QStringLiteral("40 Oak Ave")), 1);
    EXPECT_EQ(namesAfter(all, QStringLiteral("Carl Clark"), 3), (QStringList{"Carl Clark", "Statement #102", "Date"}));

    choices.startingNumber = 0;
    EXPECT_TRUE(texts().filter(QRegularExpression(QStringLiteral("^Statement #"))).isEmpty());
}

// A statement printed without its address is said to be so, not to be left out.
TEST_P(StatementFiguresTest, AStatementWithoutItsHouseholdIsNamedAsPrintedWithoutAnAddress)
{
    for (const qint32 giver : {Adams, Clark})
        gift(giver, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}});
    qel::report::RunOptions options;
    options.destination = qel::report::Destination::Document;
    qel::report::ReportRun report(options);
    const qel::contributions::StatementRunDelivery delivered = RunContributionStatements(db, choices, report, {});
    EXPECT_EQ(delivered.run.statements, 2);
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Printed without an address (the household record is missing): Carl Clark"));
}

TEST_P(StatementFiguresTest, NoGiftsIsAMessageAndNoPagesAndAStopKeepsTheFinishedStatements)
{
    EXPECT_EQ(run().pageCount(), 0);
    EXPECT_TRUE(result.empty);
    EXPECT_EQ(messages, QStringList{NoContributionsText});

    for (const qint32 giver : {Adams, Brown, Dunn})
        gift(giver, QDate(2009, 3, 1), {{QStringLiteral("Tithe"), "5.00"}});
    stopAfter = 2;
    const qel::report::ReportDocument& doc = run();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.statements, 2);
    EXPECT_EQ(doc.pageCount(), 2);
}

QEL_ON_EVERY_BACKEND(StatementFiguresTest);
