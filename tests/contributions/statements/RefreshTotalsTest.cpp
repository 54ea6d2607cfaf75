// "Refresh totals": every gift's total from its splits, written only where it differs, all or
// nothing; and the window's button over it.

#include "contributions/statements/RefreshTotals.h"
#include "contributions/statements/TStatementsForm.h"
#include "members/MembersDataModule.h"
#include "support/EngineStatements.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::db::Currency;

class RefreshTotalsTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        MembersDataModuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The seeded gifts 1 (125.00) and 2 (50.00) match their splits already.
        addGift(3, Currency::fromUnits(100), {Currency::fromUnits(60), Currency::fromUnits(50)});
        addGift(4, Currency::fromUnits(25), {});
    }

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

    QList<qint64> totals()
    {
        QList<qint64> values;
        QSqlQuery rows = db.exec(QStringLiteral("SELECT \"Total\" FROM \"ContribRecords\" ORDER BY \"Con ID Num\""));
        while (rows.next())
            values << rows.value(0).toLongLong();
        return values;
    }
};

TEST_P(RefreshTotalsTest, EachTotalBecomesTheSumOfItsSplitsAndOnlyTheWrongOnesAreWritten)
{
    const RefreshTotalsResult result = RefreshGiftTotals(db);
    EXPECT_EQ(result.gifts, 4);
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(totals(), (QList<qint64>{1250000, 500000, 1100000, 0}));
    EXPECT_EQ(RefreshGiftTotals(db).changed, 0);
}

TEST_P(RefreshTotalsTest, AFailureChangesNoTotal)
{
    const QList<qint64> before = totals();
    {
        qel::test::refuseStatements(db, QStringLiteral("no_total_updates"), QStringLiteral("UPDATE"),
                                    QStringLiteral("ContribRecords"), QStringLiteral("disk full"));
        EXPECT_THROW(RefreshGiftTotals(db), qel::db::Error);
        EXPECT_EQ(totals(), before);
    }
}

TEST_P(RefreshTotalsTest, AFailureMidwayUndoesTheTotalsWrittenBeforeIt)
{
    for (qint64 id = 10; id < 30; ++id)
        addGift(id, Currency::fromUnits(1), {Currency::fromUnits(1)});
    const QList<qint64> before = totals();
    // Gifts 3 and 4 are written before the 20th gift, where the work breaks off.
    EXPECT_THROW(RefreshGiftTotals(db, [](int done, int) {
                     if (done == 20)
                         throw qel::db::DatabaseError(QStringLiteral("The disk is full."), QStringLiteral("full"));
                 }),
                 qel::db::Error);
    EXPECT_EQ(totals(), before);
}

TEST_P(RefreshTotalsTest, AGroupThatMayNotChangeGiftsChangesNone)
{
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

TEST_P(RefreshTotalsTest, TheWindowsButtonMendsTheTotalsQuietly)
{
    TStatementsForm form(db);
    form.FormShow();
    form.RefreshTotalsButton->click();
    EXPECT_EQ(totals(), (QList<qint64>{1250000, 500000, 1100000, 0}));
    EXPECT_TRUE(prompts.shown().empty());
}

QEL_ON_EVERY_BACKEND(RefreshTotalsTest);
