// One rule for what a gift counts in every money report: the sum of its splits, each split on its
// account; a gift without split rows (earlier or imported data) by its stored "Total" under
// "(no account)". Each report is recomputed over one set of gifts (splits that match their total,
// splits that drifted from it, no splits) and compared with sums written here in SQL of their own,
// before and after "Refresh totals", which must not change what any report counts.

#include "contributions/accountcontrib/AccountContributors.h"
#include "contributions/breakdown/GiverBreakdown.h"
#include "contributions/breakdown/GivingRanges.h"
#include "contributions/deposit/DepositGifts.h"
#include "contributions/deposit/DepositRegister.h"
#include "contributions/multiyear/MultiYearPledges.h"
#include "contributions/pledgers/PledgersList.h"
#include "contributions/pledges/PledgeProgress.h"
#include "contributions/reports/GenSysTotals.h"
#include "contributions/statements/RefreshTotals.h"
#include "contributions/statements/StatementGifts.h"

#include "../statements/StatementSet.h"
#include "support/SetUpBase.h"

#include <QSqlQuery>

#include <map>
#include <optional>

using namespace qel::contributions;

using qel::db::Currency;

namespace {

const QString Tithe = QStringLiteral("Tithe");
const QString BuildingFund = QStringLiteral("Building Fund");
const QString NoAccount = QStringLiteral("(no account)");

} // namespace

class GiftLinesTest : public StatementSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(StatementSetTest);
        // Adams: splits that match, splits that drifted from the total (one to an account off the
        // list), and a gift of earlier data without splits, all three in one March deposit but
        // the first.
        gift(Adams, QDate(2009, 1, 11), {{Tithe, "60.00"}, {BuildingFund, "40.00"}}, "100.00", "D-0111");
        gift(Adams, QDate(2009, 3, 8), {{Tithe, "30.00"}, {QStringLiteral("Missions"), "25.00"}}, "50.00", "D-0308");
        adamsWithoutSplits = gift(Adams, QDate(2009, 3, 8), {}, "100.00", "D-0308");
        // Brown: 121.59 to the tithe and 100.00 without splits, 221.59 in all.
        gift(Brown, QDate(2009, 3, 8), {{Tithe, "121.59"}}, "121.59", "D-0308");
        gift(Brown, QDate(2009, 3, 22), {}, "100.00", "D-0322");
        // Dunn: a drifted gift with an account in other capitals and a blank one, one with a
        // blank before the account, and a gift without splits of last year, outside every period
        // here.
        gift(Dunn, QDate(2009, 2, 1), {{QStringLiteral("building fund"), "10.00"}, {QString(), "5.00"}}, "12.00",
             "D-0201");
        gift(Dunn, QDate(2009, 2, 15), {{QStringLiteral(" BUILDING FUND"), "3.00"}}, "3.00", "D-0215");
        gift(Dunn, QDate(2008, 12, 28), {}, "7.00", "D-1228");
    }

    qint64 gift(qint32 giver, const QDate& date, const QList<std::pair<QString, const char*>>& splits,
                const char* storedTotal, const QString& deposit)
    {
        const qint64 id = addGift(db, giver, date, splits, storedTotal);
        db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Deposit\" = ? WHERE \"Con ID Num\" = ?"), {deposit, id});
        return id;
    }

    // The account of the gift's first split, written past the record rules as converted data
    // holds it.
    void rawAccount(qint64 gift, const QString& account)
    {
        db.exec(QStringLiteral("UPDATE \"ContribSplits\" SET \"Account\" = ? WHERE \"Split ID Num\" = (SELECT "
                               "MIN(\"Split ID Num\") FROM \"ContribSplits\" WHERE \"Con ID Num\" = ?)"),
                {account, gift});
    }

    // Which gifts a sum of this test covers.
    struct Gifts {
        QDate from{2000, 1, 1};
        QDate to{2099, 12, 31};
        qint32 giver = 0;          // 0: every giver
        QString deposit{};         // empty: every deposit
    };

    // The gifts' conditions, written here for this test's own sums.
    static QString giftConditions(const Gifts& gifts, QVariantList& values)
    {
        QString sql = QStringLiteral("g.\"Con Date\" >= ? AND g.\"Con Date\" <= ?");
        values << gifts.from << gifts.to;
        if (gifts.giver != 0) {
            sql += QStringLiteral(" AND g.\"Indiv ID Num\" = ?");
            values << gifts.giver;
        }
        if (!gifts.deposit.isEmpty()) {
            sql += QStringLiteral(" AND g.\"Deposit\" = ?");
            values << gifts.deposit;
        }
        return sql;
    }

    Currency sqlSum(const QString& sql, const QVariantList& values)
    {
        QSqlQuery row = db.exec(sql, values);
        EXPECT_TRUE(row.next());
        return Currency::fromRaw(row.value(0).toLongLong());
    }

    // The splits of the gifts, of one account (trimmed, without regard to case) when given.
    Currency splitsOf(const Gifts& gifts, const std::optional<QString>& account = std::nullopt)
    {
        QVariantList values;
        QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(x.\"Amount\"), 0) AS BIGINT) FROM \"ContribSplits\" x "
                                     "WHERE x.\"Con ID Num\" IN (SELECT g.\"Con ID Num\" FROM \"ContribRecords\" g "
                                     "WHERE %1)")
                          .arg(giftConditions(gifts, values));
        if (account) {
            sql += QStringLiteral(" AND LOWER(TRIM(x.\"Account\")) = LOWER(?)");
            values << *account;
        }
        return sqlSum(sql, values);
    }

    // The stored totals of the gifts that have no split row.
    Currency withoutSplitsOf(const Gifts& gifts)
    {
        QVariantList values;
        const QString sql = QStringLiteral("SELECT CAST(COALESCE(SUM(g.\"Total\"), 0) AS BIGINT) FROM \"ContribRecords\" g "
                                           "WHERE NOT EXISTS (SELECT 1 FROM \"ContribSplits\" x WHERE x.\"Con ID Num\" = "
                                           "g.\"Con ID Num\") AND %1")
                                .arg(giftConditions(gifts, values));
        return sqlSum(sql, values);
    }

    Currency everythingOf(const Gifts& gifts) { return splitsOf(gifts) + withoutSplitsOf(gifts); }

    // Each case runs on the gifts as entered and again after "Refresh totals", whose work must
    // leave every report's figures and this test's own sums as they were.
    template <typename Check>
    void beforeAndAfterRefresh(Check check)
    {
        const Currency all = everythingOf({});
        {
            SCOPED_TRACE("as entered");
            check();
        }
        RefreshGiftTotals(db);
        EXPECT_EQ(everythingOf({}).toString(), all.toString());
        SCOPED_TRACE("after Refresh totals");
        check();
    }

    qint64 adamsWithoutSplits = 0;
};

TEST_P(GiftLinesTest, TheFixturesOwnSumsCountTheStoredTotalOfAGiftWithoutSplits)
{
    EXPECT_EQ(everythingOf({.giver = Brown}).toString(), "221.59");
    EXPECT_EQ(withoutSplitsOf({.giver = Adams}).toString(), "100.00");
    EXPECT_EQ(splitsOf({.giver = Dunn}, BuildingFund).toString(), "13.00");
}

TEST_P(GiftLinesTest, StatementsCountAGiftWithoutSplitsUnderNoAccount)
{
    beforeAndAfterRefresh([&] {
        for (const bool withGifts : {false, true}) {
            StatementGiftReader reader(db, {QDate(2009, 1, 1), QDate(2009, 3, 31), {}, QDate(2009, 3, 1), withGifts});
            while (const std::optional<StatementGiver> giver = reader.nextGiver()) {
                Currency total, noAccount;
                for (const StatementAccountSum& sum : giver->sums) {
                    total += sum.prior + sum.current;
                    if (sum.withoutSplits)
                        noAccount += sum.prior + sum.current;
                }
                const Gifts of{.from = QDate(2009, 1, 1), .to = QDate(2009, 3, 31), .giver = giver->indivID};
                EXPECT_EQ(total.toString(), everythingOf(of).toString()) << giver->indivID;
                EXPECT_EQ(noAccount.toString(), withoutSplitsOf(of).toString()) << giver->indivID;
            }
        }
    });
}

TEST_P(GiftLinesTest, TheGiversBreakdownHasANoAccountLine)
{
    beforeAndAfterRefresh([&] {
        for (const qint32 giver : {Adams, Brown, Dunn}) {
            std::map<QString, Currency> lines;
            for (const tAccountTotal& line : GiverBreakdown(db, giver, choices.accounts, tBreakdownPeriod::AllData))
                lines[line.Account] += line.Amount;
            Currency total;
            for (const auto& [account, amount] : lines)
                total += amount;
            EXPECT_EQ(total.toString(), everythingOf({.giver = giver}).toString()) << giver;
            EXPECT_EQ(lines[NoAccount].toString(), withoutSplitsOf({.giver = giver}).toString()) << giver;
            EXPECT_EQ(lines[Tithe].toString(), splitsOf({.giver = giver}, Tithe).toString()) << giver;
        }
        // Last year holds only Dunn's gift without splits.
        const QList<tAccountTotal> lastYear =
            GiverBreakdown(db, Dunn, choices.accounts, tBreakdownPeriod::LastYear, QDate(2009, 6, 1));
        ASSERT_EQ(lastYear.size(), 1);
        EXPECT_EQ(lastYear.front().Account, NoAccount);
        EXPECT_EQ(lastYear.front().Amount.toString(), "7.00");
    });
}

TEST_P(GiftLinesTest, TheGivingBreakdownCountsAGiftWithoutSplitsAsOneLine)
{
    beforeAndAfterRefresh([&] {
        const Gifts march{.from = QDate(2009, 3, 1), .to = QDate(2009, 3, 31)};
        const std::vector<GiftLine> lines = BreakdownGiftLines(db, march.from, march.to, std::nullopt);
        Currency total, noAccount;
        for (const GiftLine& line : lines) {
            total += line.Amount;
            if (line.Account == NoAccount)
                noAccount += line.Amount;
        }
        EXPECT_EQ(total.toString(), everythingOf(march).toString());
        EXPECT_EQ(noAccount.toString(), withoutSplitsOf(march).toString());

        // Every line falls in one range from 0.00 to 1,000.00: its total is all of March.
        std::vector<GivingRange> ranges{{1, Currency(), Currency::fromUnits(1000), 0, Currency()}};
        GetNumericSummary(ranges, lines);
        EXPECT_EQ(ranges.front().Given.toString(), everythingOf(march).toString());
        EXPECT_EQ(ranges.front().Givers, 5);

        // One account's breakdown holds only its splits.
        Currency tithe;
        for (const GiftLine& line : BreakdownGiftLines(db, march.from, march.to, Tithe))
            tithe += line.Amount;
        EXPECT_EQ(tithe.toString(), splitsOf(march, Tithe).toString());
    });
}

TEST_P(GiftLinesTest, TheGeneralSystemReportsHaveANoAccountLineInTheirTotals)
{
    beforeAndAfterRefresh([&] {
        const Gifts prior{.from = QDate(2009, 1, 1), .to = QDate(2009, 2, 28)};
        const Gifts march{.from = QDate(2009, 3, 1), .to = QDate(2009, 3, 31)};
        const tGenSysTotals totals =
            GatherGenSysTotals(db, choices.accounts, prior.from, march.from, march.to);
        // After the list: the account off it, the blank one, the gifts without splits.
        ASSERT_EQ(totals.Accounts,
                  (QStringList{Tithe, BuildingFund, QStringLiteral("Missions"), QStringLiteral("(blank account)"), NoAccount}));
        for (size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(totals.PriorActivity.at(slot).toString(), splitsOf(prior, totals.Accounts.at(qsizetype(slot))).toString());
            EXPECT_EQ(totals.ReportPeriod.at(slot).toString(), splitsOf(march, totals.Accounts.at(qsizetype(slot))).toString());
        }
        EXPECT_EQ(totals.PriorActivity.at(3).toString(), "5.00");
        EXPECT_EQ(totals.ReportPeriod.at(3).toString(), "0.00");
        EXPECT_EQ(totals.PriorActivity.at(4).toString(), withoutSplitsOf(prior).toString());
        EXPECT_EQ(totals.ReportPeriod.at(4).toString(), withoutSplitsOf(march).toString());
        // Every gift line of the dates counts in the totals; the messages still name what is off the list.
        EXPECT_EQ(totals.PeriodTotal.toString(), everythingOf(march).toString());
        EXPECT_EQ(totals.PriorTotal.toString(), everythingOf(prior).toString());
        EXPECT_EQ(totals.BlankAccountGifts, 1);
        EXPECT_EQ(totals.UnknownAccounts, QStringList{QStringLiteral("Missions")});
    });
}

TEST_P(GiftLinesTest, AGiftWithoutSplitsAloneIsNoBlankAccountToTheGeneralSystemReports)
{
    const tGenSysTotals totals =
        GatherGenSysTotals(db, choices.accounts, QDate(2009, 3, 1), QDate(2009, 3, 20), QDate(2009, 3, 31));
    EXPECT_EQ(totals.BlankAccountGifts, 0);
    EXPECT_EQ(totals.PeriodTotal.toString(), "100.00");
}

TEST_P(GiftLinesTest, TheAccountContributorsListHoldsOnlyTheAccountsSplits)
{
    beforeAndAfterRefresh([&] {
        const Gifts year{.from = QDate(2009, 1, 1), .to = QDate(2009, 3, 31)};
        std::map<qint32, Currency> byGiver;
        for (const AccConLine& line : AccountContributionLines(db, Tithe, QDate(2009, 3, 1), year.to))
            byGiver[line.IndivID] += line.Amount;
        for (const qint32 giver : {Adams, Brown, Dunn}) {
            Gifts of = year;
            of.giver = giver;
            EXPECT_EQ(byGiver[giver].toString(), splitsOf(of, Tithe).toString()) << giver;
        }
        QList<qint32> givers;
        for (const AccConGiver& giver : AccountContributors(db, Tithe, QDate(2009, 3, 1), year.to))
            givers << giver.IndivID;
        EXPECT_EQ(givers, (QList<qint32>{Adams, Brown}));
    });
}

TEST_P(GiftLinesTest, TheDepositRegisterTotalsAGiftWithoutSplitsByItsStoredTotal)
{
    beforeAndAfterRefresh([&] {
        const QList<tDepositGift> gifts = GatherDepositGifts(db, QStringLiteral("D-0308"), tDepositReportType::Register, 0);
        ASSERT_EQ(gifts.size(), 3);
        Currency total;
        for (const tDepositGift& gift : gifts) {
            total += gift.Total();
            if (gift.ConId == adamsWithoutSplits) {
                ASSERT_EQ(gift.Splits.size(), 1);
                EXPECT_EQ(gift.Splits.front().Account, NoAccount);
                EXPECT_EQ(gift.Total().toString(), "100.00");
            }
        }
        const Gifts deposit{.deposit = QStringLiteral("D-0308")};
        EXPECT_EQ(total.toString(), everythingOf(deposit).toString());
        std::map<QString, Currency> accounts;
        for (const tAccountSum& sum : AccountSums(gifts, choices.accounts))
            accounts[sum.Account] = sum.Sum;
        EXPECT_EQ(accounts[NoAccount].toString(), withoutSplitsOf(deposit).toString());
        EXPECT_EQ(accounts[Tithe].toString(), splitsOf(deposit, Tithe).toString());
    });
}

// Dunn's splits to "building fund" and " BUILDING FUND" are the list's "Building Fund" in every
// report, as on the statements.
TEST_P(GiftLinesTest, EveryReportCountsAnAccountInOtherCapitalsOrWithBlanksUnderTheListsAccount)
{
    pledge(Dunn, 2009, "Building Fund", "100.00");
    const QDate from(2009, 1, 1);
    const QDate to(2009, 12, 31);
    Currency statementAll, statementDunn;
    StatementGiftReader reader(db, {from, to, {}, from, false});
    while (const std::optional<StatementGiver> giver = reader.nextGiver())
        for (const StatementAccountSum& sum : giver->sums)
            if (sum.account == AccountKey(BuildingFund)) {
                statementAll += sum.prior + sum.current;
                if (giver->indivID == Dunn)
                    statementDunn += sum.prior + sum.current;
            }
    ASSERT_EQ(statementDunn.toString(), "13.00");
    ASSERT_EQ(statementAll.toString(), "53.00"); // Adams's 40.00 too

    std::map<QString, Currency> figures; // each report's figure for Dunn, or for everyone
    for (const tProgressLine& line : PledgeProgressLines(db, BuildingFund, 2009))
        if (line.LastName == QLatin1String("Dunn"))
            figures["pledgers list, progress"] += line.Given;
    figures["Pledge Definition, Given YTD"] =
        GivenToPledge(db, Dunn, BuildingFund, PledgePeriod(2009, QDateTime(QDate(2010, 1, 5), QTime(9, 0))));
    for (const AccConLine& line : AccountContributionLines(db, BuildingFund, from, to))
        if (line.IndivID == Dunn)
            figures["account contributors, lines"] += line.Amount;
    for (const GiftLine& line : BreakdownGiftLines(db, from, to, BuildingFund))
        if (line.LastName == QLatin1String("Dunn"))
            figures["giving breakdown of the account"] += line.Amount;
    figures["multi-year giving"] = ReadMultiYearGiving(db, {BuildingFund, 2009, 2009, to}, false).TotalOf(Dunn);
    for (const auto& [report, figure] : figures)
        EXPECT_EQ(figure.toString(), statementDunn.toString()) << qPrintable(report);

    QList<qint32> contributors;
    for (const AccConGiver& giver : AccountContributors(db, BuildingFund, from, to))
        contributors << giver.IndivID;
    EXPECT_EQ(contributors, (QList<qint32>{Adams, Dunn}));
    const tGenSysTotals totals = GatherGenSysTotals(db, choices.accounts, from, from, to);
    EXPECT_EQ(totals.ReportPeriod.at(1).toString(), statementAll.toString()) << "general system report";
    EXPECT_EQ(totals.UnknownAccounts, QStringList{QStringLiteral("Missions")});
    const QList<tAccountSum> deposit =
        AccountSums(GatherDepositGifts(db, QStringLiteral("D-0215"), tDepositReportType::Register, 0), choices.accounts);
    ASSERT_EQ(deposit.size(), 1);
    EXPECT_EQ(deposit.front().Account, BuildingFund);
    EXPECT_EQ(deposit.front().Sum.toString(), "3.00");
}

// Accounts stored with white space at an end (converted data ends some in a tab) are the list's
// account in every match, on both sides of it: in memory and in each engine's SQL.
TEST_P(GiftLinesTest, EveryMatchTrimsTheSameWhiteSpace)
{
    const char* const stored[] = {"Tithe\t", "\tTithe", " tithe ", "TITHE\r\n", "Tithe\u00A0", "Tithe\u3000", "\v Tithe\f"};
    const char* const others[] = {"Ti the", "Tithe.", "Tithes"};
    QDate day(2009, 5, 1);
    for (const char* account : stored)
        rawAccount(gift(Brown, day = day.addDays(1), {{Tithe, "1.00"}}, "1.00", "D-May"), QString::fromUtf8(account));
    for (const char* account : others)
        rawAccount(gift(Brown, day = day.addDays(1), {{Tithe, "100.00"}}, "100.00", "D-May"), QString::fromUtf8(account));
    for (const char* account : stored)
        EXPECT_EQ(AccountKey(QString::fromUtf8(account)), AccountKey(Tithe)) << account;
    for (const char* account : others)
        EXPECT_NE(AccountKey(QString::fromUtf8(account)), AccountKey(Tithe)) << account;

    const QDate from(2009, 5, 1);
    const QDate to(2009, 5, 31);
    Currency contributors, breakdown;
    for (const AccConLine& line : AccountContributionLines(db, Tithe, to, to))
        if (line.ConDate >= from)
            contributors += line.Amount;
    for (const GiftLine& line : BreakdownGiftLines(db, from, to, QStringLiteral("tithe")))
        breakdown += line.Amount;
    EXPECT_EQ(contributors.toString(), "7.00");
    EXPECT_EQ(breakdown.toString(), "7.00");
    StatementGiftReader reader(db, {from, to, {Brown}, from, false});
    const std::optional<StatementGiver> brown = reader.nextGiver();
    ASSERT_TRUE(brown.has_value());
    std::map<QString, Currency> sums;
    for (const StatementAccountSum& sum : brown->sums)
        sums[sum.account] += sum.current;
    EXPECT_EQ(sums[AccountKey(Tithe)].toString(), "7.00");
}

// One set of gifts in every money report: a split to an account ending in a tab, one in other
// capitals padded with blanks, a blank and an unlisted account, and a giver deleted after being
// archived (with a pledge) beside a gift that names no giver. Each report's totals equal the
// statements' plus what the report or the statements' notice names as left out.
TEST_P(GiftLinesTest, EveryMoneyReportEqualsTheStatementsAndWhatIsNamedAsLeftOut)
{
    constexpr qint32 Gone = 77;
    rawAccount(gift(Adams, QDate(2009, 3, 15), {{Tithe, "9.00"}, {QStringLiteral("Mission Trip"), "8.88"}}, "17.88",
                    "D-0315"),
               QStringLiteral("Tithe\t"));
    const qint64 brown = gift(Brown, QDate(2009, 3, 15), {{Tithe, "2.25"}, {QStringLiteral("Blank"), "7.77"}}, "10.02", "D-0315");
    db.exec(QStringLiteral("UPDATE \"ContribSplits\" SET \"Account\" = CASE WHEN \"Account\" = 'Blank' THEN '' ELSE "
                           "'TITHE  ' END WHERE \"Con ID Num\" = ?"),
            {brown});
    gift(Gone, QDate(2009, 2, 10), {{Tithe, "50.00"}}, "50.00", "D-0210");
    gift(Gone, QDate(2009, 3, 10), {{Tithe, "300.00"}, {BuildingFund, "30.17"}}, "330.17", "D-0315");
    const qint64 nobodys = gift(Gone, QDate(2009, 3, 20), {{Tithe, "4.00"}}, "4.00", "D-0315");
    db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Indiv ID Num\" = NULL WHERE \"Con ID Num\" = ?"), {nobodys});
    db.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Indiv ID Num\", \"Last Name\", \"First Name\", \"Archive Date\") "
                           "VALUES (?, 'Anderson', 'Karen', '2009-04-01')"),
            {Gone});
    pledge(Adams, 2009, "Tithe", "1040.00");
    pledge(Brown, 2009, "tithe ", "520.00");
    pledge(Gone, 2009, "Tithe", "520.00");

    // The statements: every giver on file, January to March, March the current period.
    choices.statementType = StatementType::AllDonationsSummary;
    choices.includeNonGivers = true;
    const QStringList printed = texts();
    const qsizetype grand = printed.indexOf(QStringLiteral("GRAND TOTALS"));
    ASSERT_GE(grand, 0);
    EXPECT_EQ(printed.mid(grand + 1, 3), (QStringList{cash("118.00"), cash("404.49"), cash("522.49")}));
    const QString notice = messages.join(QStringLiteral("\n"));
    EXPECT_TRUE(notice.contains(QStringLiteral("their giver is no longer on file (3 gifts, %1 in all)").arg(cash("384.17"))))
        << qPrintable(notice);
    EXPECT_TRUE(notice.contains(QStringLiteral("\n(no giver number): 1 gift, %1").arg(cash("4.00")))) << qPrintable(notice);
    EXPECT_TRUE(notice.contains(QStringLiteral("\n77 (archived as Anderson, Karen): 2 gifts, %1").arg(cash("380.17"))))
        << qPrintable(notice);
    const Currency statementsPrior = money("118.00"), statementsMarch = money("404.49");
    const Currency gonePrior = money("50.00"), goneMarch = money("334.17");

    const tGenSysTotals general = GatherGenSysTotals(db, choices.accounts, QDate(2009, 1, 1), QDate(2009, 3, 1), QDate(2009, 3, 31));
    std::map<QString, QString> generalLines;
    for (qsizetype i = 0; i < general.Accounts.size(); ++i)
        generalLines[general.Accounts.at(i)] = general.PriorActivity.at(size_t(i)).toString() + QLatin1Char('/')
                                             + general.ReportPeriod.at(size_t(i)).toString();
    EXPECT_EQ(generalLines, (std::map<QString, QString>{{Tithe, "110.00/466.84"},
                                                        {BuildingFund, "53.00/30.17"},
                                                        {QStringLiteral("Mission Trip"), "0.00/8.88"},
                                                        {QStringLiteral("Missions"), "0.00/25.00"},
                                                        {QStringLiteral("(blank account)"), "5.00/7.77"},
                                                        {NoAccount, "0.00/200.00"}}));

    Currency deposits, accountRegisters;
    std::map<QString, QString> march15;
    for (const QString& deposit : {QStringLiteral("D-0308"), QStringLiteral("D-0315"), QStringLiteral("D-0322")}) {
        const QList<tDepositGift> gifts = GatherDepositGifts(db, deposit, tDepositReportType::Register, 0);
        for (const tDepositGift& gift : gifts)
            deposits += gift.Total();
        for (const tAccountSum& sum : AccountSums(gifts, choices.accounts)) {
            accountRegisters += sum.Sum;
            if (deposit == QLatin1String("D-0315"))
                march15[sum.Account] = sum.Sum.toString();
        }
    }
    // The account register heads its lines with the list's spelling.
    EXPECT_EQ(march15, (std::map<QString, QString>{{Tithe, "315.25"},
                                                   {BuildingFund, "30.17"},
                                                   {QStringLiteral("Mission Trip"), "8.88"},
                                                   {QStringLiteral("(blank account)"), "7.77"}}));

    Currency breakdown, breakdownTithe, contributorsTithe, contributorsFund, progress;
    for (const GiftLine& line : BreakdownGiftLines(db, QDate(2009, 3, 1), QDate(2009, 3, 31), std::nullopt))
        breakdown += line.Amount;
    for (const GiftLine& line : BreakdownGiftLines(db, QDate(2009, 3, 1), QDate(2009, 3, 31), Tithe))
        breakdownTithe += line.Amount;
    for (const AccConLine& line : AccountContributionLines(db, Tithe, QDate(2009, 3, 1), QDate(2009, 3, 31)))
        contributorsTithe += line.Amount;
    for (const AccConLine& line : AccountContributionLines(db, BuildingFund, QDate(2009, 3, 1), QDate(2009, 3, 31)))
        contributorsFund += line.Amount;
    for (const tProgressLine& line : PledgeProgressLines(db, Tithe, 2009))
        progress += line.Given;
    Currency pledged;
    for (const tPledgeLine& line : PledgesByPledger(db, 2009))
        pledged += line.Amount;
    Currency giverBreakdowns;
    for (const qint32 giver : {Adams, Brown, Clark, Dunn})
        for (const tAccountTotal& line : GiverBreakdown(db, giver, choices.accounts, tBreakdownPeriod::CurrentYear, QDate(2009, 3, 31)))
            giverBreakdowns += line.Amount;

    // Per account, the statements' figures of the givers on file: Tithe 60.00 + 30.00 + 9.00 (Adams)
    // and 121.59 + 2.25 (Brown), of which 162.84 in March; Building Fund 40.00 (Adams) and 13.00
    // (Dunn), none in March.
    struct Figure {
        const char* report;
        Currency total;
        Currency expected;
    };
    const Figure figures[] = {
        {"general system report, prior activity", general.PriorTotal, statementsPrior + gonePrior},
        {"general system report, report period", general.PeriodTotal, statementsMarch + goneMarch},
        {"March's deposit registers (the giver no longer on file by number)", deposits, statementsMarch + goneMarch},
        {"March's account registers", accountRegisters, statementsMarch + goneMarch},
        {"giving breakdown of March", breakdown, statementsMarch},
        {"giving breakdown of March, Tithe", breakdownTithe, money("162.84")},
        {"account contributors, Tithe", contributorsTithe, money("222.84")},
        {"account contributors, Building Fund", contributorsFund, money("53.00")},
        {"pledgers' progress, Tithe (Adams and Brown)", progress, money("222.84")},
        {"giver breakdowns of everyone on file", giverBreakdowns, statementsPrior + statementsMarch},
        {"pledge window, Adams's Given YTD", GivenToPledge(db, Adams, Tithe, PledgePeriod(2009, QDateTime(QDate(2009, 3, 31), QTime(9, 0)))),
         money("99.00")},
        {"multi-year giving, Brown", ReadMultiYearGiving(db, {Tithe, 2009, 2009, QDate(2009, 3, 31)}, false).TotalOf(Brown),
         money("123.84")},
        // The deleted giver's pledge is left out here; the delete question named it.
        {"pledgers list of 2009", pledged, money("1560.00")},
    };
    for (const Figure& figure : figures)
        EXPECT_EQ(figure.total.toString(), figure.expected.toString()) << figure.report;
}

TEST(AccountMatch, TheListSpellingOfATypedAccount)
{
    const QStringList accounts{QStringLiteral("Tithe"), QStringLiteral("Youth Fund")};
    for (const char* typed : {"youth fund", "YOUTH FUND", " Youth Fund  ", "Youth Fund"})
        EXPECT_EQ(ListedAccount(QString::fromLatin1(typed), accounts), std::optional<QString>(QStringLiteral("Youth Fund")))
            << typed;
    for (const char* typed : {"Youth", "Youth  Fund", ""})
        EXPECT_EQ(ListedAccount(QString::fromLatin1(typed), accounts), std::nullopt) << typed;
}

QEL_ON_EVERY_BACKEND(GiftLinesTest);
