// The sums by account read for the statements that show only totals (added up by the database, or
// from the gifts' lines in one pass in stored order), against
// the same sums added up gift by gift from every gift and split the detail statement reads: the
// same givers in the same order and the same figures to the cent, over gifts without splits (with
// and without a stored total), blank, off-list and differently written accounts, refunds, splits
// without an amount or of another giver, gifts on the first and last days of each period, and
// more givers than one batch holds; and the same notice of accounts off the list and gifts without
// splits, and of gifts whose giver is no longer on file, from the sums as from the database.

#include "StatementSet.h"

#include "contributions/statements/AccountTotals.h"
#include "contributions/statements/StatementGifts.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <tuple>

using namespace qel::contributions;

namespace {

// A first batch that holds every giver of the cases: the whole order read at once.
constexpr qsizetype Whole = 100000;

struct Read {
    QList<qint32> order;
    std::vector<StatementGiver> givers;
};

Read readAll(qel::db::Connection& db, const StatementGiftRange& range, qsizetype batchSize = Whole)
{
    StatementGiftReader reader(db, range, batchSize);
    Read read;
    while (std::optional<StatementGiver> giver = reader.nextGiver()) {
        read.order << giver->indivID;
        read.givers.push_back(std::move(*giver));
    }
    EXPECT_EQ(read.order.size(), reader.giverCount());
    return read;
}

QString describe(const std::vector<StatementAccountSum>& sums)
{
    QStringList parts;
    for (const StatementAccountSum& sum : sums)
        parts << QStringLiteral("%1%2 %3/%4")
                     .arg(sum.withoutSplits ? QStringLiteral("(without splits)") : QString(), sum.account,
                          sum.prior.toCurrencyText(), sum.current.toCurrencyText());
    return parts.join(QStringLiteral("; "));
}

// Every account line and total the statements print from, as text.
QString figures(AccountTotals& totals, const StatementGiver& giver)
{
    QStringList parts;
    totals.ClearIndTotals();
    totals.GetIndTotal(giver);
    for (int slot = 0; slot < totals.slotCount(); ++slot)
        parts << totals.PriorAccountTotals[size_t(slot)].toCurrencyText() + QLatin1Char('/') +
                     totals.CurrentAccountTotals[size_t(slot)].toCurrencyText();
    parts << totals.PriorTotal.toCurrencyText() << totals.CurrentTotal.toCurrencyText();
    totals.ClearIndTotals();
    totals.GetIndCurrent(giver);
    for (int slot = 0; slot < totals.slotCount(); ++slot)
        parts << totals.CurrentAccountTotals[size_t(slot)].toCurrencyText();
    parts << totals.CurrentTotal.toCurrencyText();
    return parts.join(QLatin1Char(' '));
}

} // namespace

class StatementSumsTest : public StatementSetTest {
protected:
    // Sets a column of the gift's splits past the record rules, as damaged or imported data may
    // hold it.
    void rawSplit(qint64 gift, const char* column, const QVariant& value)
    {
        db.exec(QStringLiteral("UPDATE \"ContribSplits\" SET \"%1\" = ? WHERE \"Con ID Num\" = ?")
                    .arg(QLatin1String(column)),
                {value, gift});
    }

    // Both readers over the choices' range: the same givers, sums and figures, and a notice that
    // holds each of `noticed`; and the same again from readers whose first batch is two givers,
    // the rest read once those are given out.
    void expectSameSums(const char* what, const QStringList& noticed)
    {
        SCOPED_TRACE(what);
        const Read summed = readAll(db, StatementRangeOf(choices, false));
        const Read added = readAll(db, StatementRangeOf(choices, true));
        ASSERT_EQ(summed.order, added.order);
        for (const bool withGifts : {false, true}) {
            const Read first = withGifts ? added : summed;
            const Read batched = readAll(db, StatementRangeOf(choices, withGifts), 2);
            ASSERT_EQ(batched.order, first.order) << "with gifts: " << withGifts;
            for (size_t i = 0; i < first.givers.size(); ++i)
                EXPECT_EQ(describe(batched.givers[i].sums), describe(first.givers[i].sums)) << first.order[qsizetype(i)];
        }
        AccountTotals totals(choices.accounts);
        for (size_t i = 0; i < summed.givers.size(); ++i) {
            const StatementGiver& sql = summed.givers[i];
            const StatementGiver& gifts = added.givers[i];
            SCOPED_TRACE(sql.indivID);
            EXPECT_TRUE(sql.gifts.empty());
            EXPECT_EQ(sql.familyID, gifts.familyID);
            EXPECT_EQ(describe(sql.sums), describe(SumsOfGifts(gifts.gifts, choices.periodStart)));
            EXPECT_EQ(figures(totals, sql), figures(totals, gifts));
            // The alternative statements of the current period alone.
            const StatementGiver currentSql = CurrentPeriodOf(sql, choices.periodStart);
            const StatementGiver currentGifts = CurrentPeriodOf(gifts, choices.periodStart);
            EXPECT_EQ(describe(currentSql.sums), describe(SumsOfGifts(currentGifts.gifts, choices.periodStart)));
            EXPECT_EQ(figures(totals, currentSql), figures(totals, currentGifts));
        }
        // The notice of the run: from what the sums counted, and as the database finds it; from
        // readers that read only their first batch yet, from the middle of a run, and from the
        // counts of a whole run (`given` -1), read ahead between its givers or not.
        const auto noticeOf = [&](bool withGifts, qsizetype batchSize, int given, bool ahead = false) {
            StatementGiftReader reader(db, StatementRangeOf(choices, withGifts), batchSize);
            for (int i = 0; i != given && reader.nextGiver(); ++i)
                if (ahead)
                    reader.readAhead();
            if (given < 0) {
                // What is left to read ahead once the givers are given out, as a run's end does.
                while (ahead && reader.readAhead()) {
                }
                EXPECT_EQ(reader.noticeRead(), ahead || !choices.pickedGivers.isEmpty());
            }
            return StatementRunNotice(reader, choices.accounts);
        };
        const QString notice = noticeOf(false, Whole, 0);
        EXPECT_EQ(notice, noticeOf(true, Whole, 0));
        for (const bool withGifts : {false, true}) {
            for (const int given : {0, 3, -1})
                EXPECT_EQ(noticeOf(withGifts, 2, given), notice) << "with gifts: " << withGifts << ", given: " << given;
            EXPECT_EQ(noticeOf(withGifts, 2, -1, true), notice) << "with gifts: " << withGifts << ", read ahead";
        }
        EXPECT_TRUE(notice.contains(QStringLiteral("MISSIONS: "))) << qPrintable(notice);
        EXPECT_TRUE(notice.contains(QStringLiteral("have no splits"))) << qPrintable(notice);
        EXPECT_TRUE(notice.contains(QStringLiteral("\nBrown, Bob: "))) << qPrintable(notice);
        for (const QString& text : noticed)
            EXPECT_TRUE(notice.contains(text)) << qPrintable(notice);
    }

    std::vector<StatementAccountSum> sumsOf(qint32 giver)
    {
        for (const StatementGiver& read : readAll(db, StatementRangeOf(choices, false)).givers)
            if (read.indivID == giver)
                return read.sums;
        return {};
    }
};

TEST_P(StatementSumsTest, TheDatabaseSumsAgreeWithTheGiftsOnEveryEdge)
{
    // Adams: a gift on each edge of the run (outside it the day before and after), split gifts to
    // an account in other capitals and with a trailing blank, and a refund.
    for (const QDate& day : {QDate(2008, 12, 31), QDate(2009, 1, 1), QDate(2009, 2, 28), QDate(2009, 3, 1),
                             QDate(2009, 3, 31), QDate(2009, 4, 1)})
        gift(Adams, day, {{QStringLiteral("Tithe"), "10.01"}});
    gift(Adams, QDate(2009, 3, 2), {{QStringLiteral("building fund"), "20.00"}, {QStringLiteral("TITHE"), "0.03"}});
    rawSplit(gift(Adams, QDate(2009, 1, 2), {{QStringLiteral("Tithe"), "1.11"}}), "Account", QStringLiteral("Tithe "));
    gift(Adams, QDate(2009, 3, 3), {{QStringLiteral("Tithe"), "-5.00"}});
    // Brown: gifts without splits with and without a stored total, before the period and in it;
    // blank accounts stored empty and as nothing; an account off the list.
    gift(Brown, QDate(2009, 1, 1), {}, "12.50");
    gift(Brown, QDate(2009, 3, 31), {}, "7.25");
    gift(Brown, QDate(2009, 3, 10), {});
    gift(Brown, QDate(2009, 2, 1), {{QString(), "3.00"}, {QStringLiteral("Missions"), "4.00"}});
    rawSplit(gift(Brown, QDate(2009, 3, 5), {{QStringLiteral("Tithe"), "2.00"}}), "Account", QString(""));
    // Clark (no family row): the prior period's last day only; a split without an amount.
    gift(Clark, QDate(2009, 2, 28), {{QStringLiteral("Tithe"), "9.99"}});
    rawSplit(gift(Clark, QDate(2009, 2, 27), {{QStringLiteral("Tithe"), "1.00"}}), "Amount", QVariant());
    // Dunn: a split gift whose stale stored total counts for nothing, a split filed under another
    // giver (the gift's giver counts it), and the off-list account in other capitals.
    gift(Dunn, QDate(2009, 3, 15), {{QStringLiteral("Building Fund"), "30.00"}}, "999.00");
    gift(Dunn, QDate(2009, 3, 17), {{QStringLiteral("MISSIONS "), "1.00"}});
    rawSplit(gift(Dunn, QDate(2009, 3, 16), {{QStringLiteral("Tithe"), "6.00"}}), "Indiv ID Num", Adams);
    // Gifts on no statement, whose lines count in no giver's sums and no account's splits: of a
    // giver no longer on file, split (to the off-list account too) and without splits, and one
    // that names no giver.
    constexpr qint32 Gone = 555;
    gift(Gone, QDate(2009, 3, 4), {{QStringLiteral("Tithe"), "8.00"}, {QStringLiteral("Missions"), "2.00"}});
    gift(Gone, QDate(2009, 1, 20), {}, "6.00");
    db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Con Date\", \"Total\") VALUES (?, 40000)"),
            {QDate(2009, 3, 9)});
    // More givers than one batch, several of one family and name: each with a split gift and a
    // gift without splits.
    {
        qel::db::Transaction work(db);
        for (qint32 id = 1000; id < 1270; ++id) {
            addPerson(id, 1, "Extra", qPrintable(QStringLiteral("Giver%1").arg(id % 7)), 0);
            const QDate date(2009, 1 + id % 3, 1 + id % 28);
            db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Con ID Num\", \"Indiv ID Num\", \"Con Date\", "
                                   "\"Total\") VALUES (?, ?, ?, 20000)"),
                    {id, id, date});
            db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Con ID Num\", \"Indiv ID Num\", \"Con Date\") "
                                   "VALUES (?, ?, ?)"),
                    {id + 1000, id, date});
            for (const char* account : {"Tithe", "Missions"})
                db.exec(QStringLiteral("INSERT INTO \"ContribSplits\" (\"Con ID Num\", \"Indiv ID Num\", \"Account\", "
                                       "\"Amount\") VALUES (?, ?, ?, 5000)"),
                        {id + 1000, id, QString::fromLatin1(account)});
            // Gifts of a year no case reads, so that a short range is a small share of all gifts.
            for (const int month : {6, 9})
                db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Con ID Num\", \"Indiv ID Num\", \"Con Date\", "
                                       "\"Total\") VALUES (?, ?, ?, 10000)"),
                        {id + 1000 * (month / 3 + 1), id, QDate(2008, month, 1 + id % 28)});
        }
        work.commit();
    }

    // Givers whose names are missing, empty or differ only in capitals, where the order read a
    // batch at a time goes on after each.
    {
        qel::db::Transaction work(db);
        const QVariant none;
        const QVariant empty = QString();
        const std::tuple<qint32, QVariant, QVariant> unnamed[] = {
            {2001, none, QStringLiteral("Ann")}, {2002, none, none},  {2003, empty, none},
            {2004, QStringLiteral("extra"), none}, {2005, QStringLiteral("EXTRA"), empty},
            {2006, QStringLiteral("Extra"), QStringLiteral("giver3")}, {2007, none, QStringLiteral("Ann")}};
        for (const auto& [id, last, first] : unnamed) {
            db.exec(QStringLiteral("INSERT INTO \"Individuals\" (\"Indiv ID Num\", \"Family ID Num\", \"Family Rank Order\", "
                                   "\"First Name\", \"Last Name\", \"Address Statement To\") VALUES (?, 1, 1, ?, ?, 'Individual')"),
                    {id, first, last});
            gift(id, QDate(2009, 3, 20), {{QStringLiteral("Tithe"), "1.00"}});
        }
        work.commit();
    }

    // The figures themselves, summed in the database: Adams's current Tithe is 10.01 twice, 0.03
    // and the refund; the trailing blank and other capitals join the account's line; Dunn's gift
    // stays Dunn's.
    choices.statementType = StatementType::YearToDate;
    AccountTotals totals(choices.accounts);
    StatementGiver adams;
    adams.sums = sumsOf(Adams);
    totals.GetIndTotal(adams);
    EXPECT_EQ(totals.PriorAccountTotals[0].toCurrencyText(), cash("21.13"));  // 1 January, 2 January, 28 February
    EXPECT_EQ(totals.CurrentAccountTotals[0].toCurrencyText(), cash("15.05"));
    EXPECT_EQ(totals.CurrentAccountTotals[1].toCurrencyText(), cash("20.00"));
    EXPECT_EQ(totals.CurrentTotal.toCurrencyText(), cash("35.05"));
    StatementGiver brown;
    brown.sums = sumsOf(Brown);
    totals.ClearIndTotals();
    totals.GetIndTotal(brown);
    EXPECT_EQ(totals.PriorAccountTotals[2].toCurrencyText(), cash("12.50"));  // "(no account)"
    EXPECT_EQ(totals.CurrentAccountTotals[2].toCurrencyText(), cash("7.25"));
    EXPECT_EQ(totals.PriorTotal.toCurrencyText(), cash("19.50"));
    EXPECT_EQ(totals.CurrentTotal.toCurrencyText(), cash("9.25"));

    struct Case {
        const char* what;
        int type;
        QDate priorStart;
        QDate periodStart;
        QDate periodEnd;
        QList<qint32> picked;
        QStringList noticed;
    };
    const Case cases[] = {
        {"year to date (the gifts read in stored order)", 3, QDate(2009, 1, 1), QDate(2009, 3, 1), QDate(2009, 3, 31), {},
         {QStringLiteral("(3 gifts, %1 in all)").arg(cash("20.00")), QStringLiteral("\n(no giver number): 1 gift, ") + cash("4.00"),
          QStringLiteral("\n555: 2 gifts, ") + cash("16.00")}},
        {"a fortnight, a small share of the gifts (read giver by giver)", 3, QDate(2009, 3, 15), QDate(2009, 3, 16),
         QDate(2009, 3, 31), {}},
        {"report period only", 2, QDate(2009, 1, 1), QDate(2009, 3, 1), QDate(2009, 3, 31), {}},
        {"a period of one day", 1, QDate(2009, 2, 28), QDate(2009, 3, 31), QDate(2009, 3, 31), {}},
        {"a prior start after the period's", 1, QDate(2009, 3, 10), QDate(2009, 3, 1), QDate(2009, 3, 31), {}},
        {"picked givers", 8, QDate(2009, 1, 1), QDate(2009, 3, 1), QDate(2009, 3, 31), {Dunn, Brown, 1100}},
    };
    for (const Case& c : cases) {
        choices.statementType = StatementType(c.type);
        choices.priorStart = c.priorStart;
        choices.periodStart = c.periodStart;
        choices.periodEnd = c.periodEnd;
        choices.pickedGivers = c.picked;
        expectSameSums(c.what, c.noticed);
    }
}


// A run longer than the reader's first batch draws its first statements before it reads the rest
// of its givers, and reads the rest between its statements: the notice of what the account lines
// cannot show comes behind the last one, whole, and every giver still gets a statement, in name
// order.
TEST_P(StatementSumsTest, ALongRunDrawsItsFirstStatementsBeforeItReadsTheRest)
{
    {
        qel::db::Transaction work(db);
        for (qint32 id = 1000; id < 1000 + qint32(qel::db::RowsByKey::BatchSize) + 10; ++id) {
            addPerson(id, 1, "Extra", qPrintable(QStringLiteral("Giver%1").arg(id, 4, 10, QLatin1Char('0'))), 0);
            gift(id, QDate(2009, 3, 2), {{QStringLiteral("Tithe"), "1.00"}});
        }
        work.commit();
    }
    // The last giver in name order gives to an account off the list too.
    const qint32 last = 1000 + qint32(qel::db::RowsByKey::BatchSize) + 9;
    gift(last, QDate(2009, 3, 5), {{QStringLiteral("Missions"), "4.00"}});
    for (const StatementType type : {StatementType::Detail, StatementType::YearToDate}) {
        SCOPED_TRACE(int(type));
        choices.statementType = type;
        QStringList events;
        qel::contributions::StatementRunHooks hooks;
        hooks.counted = [&events](qint32 count) { events << QString::number(count); };
        hooks.information = [&events](const QString& text) { events << text; };
        qel::report::ReportCanvas page;
        const StatementRunResult done = PrintStatements(page, db, choices, hooks);
        const int givers = int(qel::db::RowsByKey::BatchSize) + 10;
        EXPECT_EQ(done.statements, givers);
        const qsizetype notice = std::find_if(events.cbegin(), events.cend(),
                                              [](const QString& e) { return e.startsWith(QStringLiteral("These accounts")); })
                                 - events.cbegin();
        ASSERT_LT(notice, events.size()) << qPrintable(events.join(QLatin1Char('|')));
        ASSERT_GT(notice, 0) << "the notice came before the first statement";
        EXPECT_EQ(events.at(notice - 1), QString::number(givers));
        EXPECT_TRUE(events.at(notice).contains(QStringLiteral("Missions: 1 split"))) << qPrintable(events.at(notice));
        EXPECT_EQ(events.size(), givers + 1);
    }
}

QEL_ON_EVERY_BACKEND(StatementSumsTest);
