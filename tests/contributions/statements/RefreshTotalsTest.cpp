// "Refresh totals": every gift's total from its splits, written only where it differs, all or
// nothing; a gift without splits keeps its stored total, which is all it counts with; and the
// window's button over it, ending with one line of what it did.

#include "contributions/statements/RefreshTotals.h"
#include "contributions/statements/TStatementsForm.h"
#include "members/MembersDataModule.h"
#include "support/AmericanLocale.h"
#include "support/EngineStatements.h"
#include "support/SetUpBase.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::db::Currency;

// Two more gifts are added on top of the seeded ones. Gift 3 is stored at 100.00 against splits of
// 60.00 + 50.00 = 110.00, so its total must change. Gift 4 has no splits and must keep its 25.00.
class RefreshTotalsTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // The seeded gifts 1 (125.00) and 2 (50.00) match their splits already.
        addGift(3, Currency::fromUnits(100), {Currency::fromUnits(60), Currency::fromUnits(50)});
        addGift(4, Currency::fromUnits(25), {});
    }

    // Every gift goes to individual 1 and family 1, and every split goes to Tithe. Amounts are
    // stored as the Currency's raw value.
    void addGift(qint64 id, Currency total, const QList<Currency>& splits)
    {
        db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Con ID Num\", \"Indiv ID Num\", \"Family ID Num\", "
                               "\"Deposit\", \"Con Date\", \"Total\") VALUES (?, 1, 1, '2009-04-01', '2009-04-01', ?)"),
                {id, qint64(total.raw())});
        for (Currency amount : splits)
            db.exec(QStringLiteral("INSERT INTO \"ContribSplits\" (\"Con ID Num\", \"Indiv ID Num\", \"Account\", "
                                   "\"Amount\") VALUES (?, 1, 'Tithe', ?)"),
                    {id, qint64(amount.raw())});
    }

    // Ordered by gift ID so the lists compare position by position. Raw values carry four
    // decimals: 125.00 is 1250000.
    QList<qint64> totals()
    {
        QList<qint64> values;
        QSqlQuery rows = db.exec(QStringLiteral("SELECT \"Total\" FROM \"ContribRecords\" ORDER BY \"Con ID Num\""));
        while (rows.next())
            values << rows.value(0).toLongLong();
        return values;
    }
};

TEST_P(RefreshTotalsTest, EachTotalBecomesTheSumOfItsSplitsAndAGiftWithoutSplitsKeepsItsOwn)
{
    // Four gifts are checked and only gift 3 changes, to 1100000 (110.00). Gift 4 is reported with
    // its giver and stored total.
    const RefreshTotalsResult result = RefreshGiftTotals(db);
    EXPECT_EQ(result.gifts, 4);
    EXPECT_EQ(result.changed, 1);
    EXPECT_EQ(totals(), (QList<qint64>{1250000, 500000, 1100000, 250000}));
    ASSERT_EQ(result.withoutSplits.size(), 1);
    EXPECT_EQ(result.withoutSplits.front().giftID, 4);
    EXPECT_EQ(result.withoutSplits.front().giver, "Anderson, Robert");
    EXPECT_EQ(result.withoutSplits.front().storedTotal, Currency::fromUnits(25));
    // A second run finds nothing to change but still reports the gift without splits.
    const RefreshTotalsResult again = RefreshGiftTotals(db);
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(again.withoutSplits.size(), 1);
}

TEST_P(RefreshTotalsTest, AFailureChangesNoTotal)
{
    const QList<qint64> before = totals();
    {
        // Makes each UPDATE on ContribRecords fail with "disk full", so the refresh throws when it
        // writes gift 3's total.
        qel::test::refuseStatements(db, QStringLiteral("no_total_updates"), QStringLiteral("UPDATE"),
                                    QStringLiteral("ContribRecords"), QStringLiteral("disk full"));
        EXPECT_THROW(RefreshGiftTotals(db), qel::db::Error);
        EXPECT_EQ(totals(), before);
    }
}

TEST_P(RefreshTotalsTest, AFailureMidwayUndoesTheTotalsWrittenBeforeIt)
{
    // Twenty matching gifts, 10 to 29, bring the number of gifts with splits to 23. The progress
    // callback then breaks off at the 20th, after gift 3's total is already written.
    for (qint64 id = 10; id < 30; ++id)
        addGift(id, Currency::fromUnits(1), {Currency::fromUnits(1)});
    const QList<qint64> before = totals();
    // Gift 3 is written before the 20th gift with splits, where the work breaks off.
    EXPECT_THROW(RefreshGiftTotals(db, [](int done, int) {
                     if (done == 20)
                         throw qel::db::DatabaseError(QStringLiteral("The disk is full."), QStringLiteral("full"));
                 }),
                 qel::db::Error);
    // Gift 3 is back at 100.00 as well, so the totals written before the failure are undone with
    // the rest.
    EXPECT_EQ(totals(), before);
}

TEST_P(RefreshTotalsTest, AGroupThatMayNotChangeGiftsChangesNone)
{
    // A policy that refuses every post. The refresh throws a rights error, and no total changes.
    struct ReadOnly final : qel::db::AccessPolicy {
        std::optional<QString> refusePost(const QString&, const QStringList&) const override
        {
            return QStringLiteral("Your group may not change records.");
        }
    };
    db.setAccessPolicy(std::make_shared<ReadOnly>());
    const QList<qint64> before = totals();
    EXPECT_THROW(RefreshGiftTotals(db), qel::db::RightsError);
    EXPECT_EQ(totals(), before);
}

TEST_P(RefreshTotalsTest, TheWindowsButtonEndsWithOneLineOfWhatItDidNamingTheGiftsWithoutSplits)
{
    const qel::test::AmericanLocale american;
    TStatementsForm form(db);
    form.FormShow();
    form.RefreshTotalsButton->click();
    // The click corrects gift 3, as in the direct call above.
    EXPECT_EQ(totals(), (QList<qint64>{1250000, 500000, 1100000, 250000}));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().kind, qel::test::ScriptedPrompts::Kind::Information);
    // One information prompt: the count changed, then each gift without splits on its own line
    // with giver, date, amount and gift number.
    EXPECT_EQ(prompts.lastText(),
              "1 total changed; 1 gift without splits was left as it was, counting its stored total under "
              "\"(no account)\":\n\nAnderson, Robert: 4/1/2009, $25.00 (Donation # 4)");

    // Nothing left to change, and no gift without splits.
    db.exec(QStringLiteral("DELETE FROM \"ContribRecords\" WHERE \"Con ID Num\" = 4"));
    prompts.clear();
    form.RefreshTotalsButton->click();
    EXPECT_EQ(prompts.lastText(), "No total needed a change; every gift has splits.");
}

QEL_ON_EVERY_BACKEND(RefreshTotalsTest);
