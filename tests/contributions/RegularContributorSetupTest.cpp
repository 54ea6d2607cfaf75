// The regular-contributor set-up: clear all, set all and set by a period, each over every person of
// the file in one unit of work, writing only the people whose flag changes.

#include "contributions/setup/RegularContributors.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "core/users/GroupRightsPolicy.h"
#include "members/MembersDataModule.h"
#include "platform/db/Error.h"
#include "platform/ui/DateEdit.h"
#include "support/EngineStatements.h"
#include "support/SetUpBase.h"

#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;
using qel::test::ScriptedPrompts;

// Parameterised fixture that runs on each database backend. SetUp leaves the people table filtered
// to contributors of family 1, so the tests can check that a run also refreshes that open table.
class RegularContributorSetupTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // As contribution entry may leave it: one family's people, contributors only.
        ASSERT_TRUE(family().findKey({1}));
        // The filter is set first and then switched on; at the start this shows two of the three
        // flagged people (1, 2 and 4).
        person().setFilter(qel::db::Filter::where(QStringLiteral("Contributor"), qel::db::Op::Equal, true));
        person().setFiltered(true);
        // A gift of someone since deleted.
        db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Indiv ID Num\", \"Con Date\") VALUES (99, '2010-05-02')"));
    }
    void TearDown() override
    {
        // Drops any access policy a test put on the connection (the group rights at the end of the
        // refusal test) before the base tear-down runs.
        db.setAccessPolicy(nullptr);
        MembersDataModuleTest::TearDown();
    }

    // IDs come back as text in ID order, so a plain QStringList comparison checks the exact set of
    // flagged people.
    QStringList flagged() { return column(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"Individuals\" WHERE \"Contributor\" = 1 ORDER BY 1")); }
    QStringList stamped()
    {
        // Only a run writes the fixed date below as an ISO string, so this lists exactly the
        // people a run wrote.
        return column(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"Individuals\" WHERE \"Last Update\" = ? ORDER BY 1"),
                      {today.toString(Qt::ISODate)});
    }
    tRegularSetupResult run(tRegularSetup action, const QDate& from = {}, const QDate& to = {})
    {
        // Passes the fixed date rather than the clock, so the stamps stay predictable.
        return RunRegularContributorSetup(db, action, from, to, today);
    }

    const QDate today{2026, 12, 13};
};

TEST_P(RegularContributorSetupTest, EachActionReachesTheWholeFileAndWritesOnlyWhatChanges)
{
    ASSERT_EQ(flagged(), QStringList({"1", "2", "4"}));
    ASSERT_EQ(person().recordCount(), 2);

    tRegularSetupResult result = run(tRegularSetup::ClearAll);
    // People 1, 2 and 4 were flagged, so 3 change, and only those three get stamped.
    EXPECT_EQ(result.Changed, 3);
    EXPECT_TRUE(flagged().isEmpty());
    EXPECT_EQ(stamped(), QStringList({"1", "2", "4"}));
    EXPECT_EQ(person().recordCount(), 0); // the open people table shows the new flags

    // Set by the year 2009: only its two givers; everyone else keeps the flag.
    result = run(tRegularSetup::SetByPeriod, QDate(2009, 1, 1), QDate(2009, 12, 31));
    EXPECT_FALSE(result.NoGivers);
    // After the clear, 2009's givers 1 and 4 are the only ones whose flag changes.
    EXPECT_EQ(result.Changed, 2);
    EXPECT_EQ(flagged(), QStringList({"1", "4"}));
    EXPECT_EQ(person().recordCount(), 1);

    // Clears the stamps so that the check after SetAll sees only what SetAll wrote.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Update\" = NULL"));
    result = run(tRegularSetup::SetAll);
    // Six people, of whom 1 and 4 are already flagged: 2, 3, 5 and 6 change, and only they are
    // stamped.
    EXPECT_EQ(result.Changed, 4);
    EXPECT_EQ(flagged(), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(stamped(), QStringList({"2", "3", "5", "6"}));
    EXPECT_EQ(person().recordCount(), 3);
}

TEST_P(RegularContributorSetupTest, APeriodWithoutGiversOrWithOnlyDeletedGiversChangesNothing)
{
    // The from-date is after the to-date, so no gift can fall inside the period.
    const tRegularSetupResult backwards = run(tRegularSetup::SetByPeriod, QDate(2009, 12, 31), QDate(2009, 1, 1));
    EXPECT_TRUE(backwards.NoGivers);
    EXPECT_EQ(backwards.Changed, 0);
    const tRegularSetupResult deletedOnly = run(tRegularSetup::SetByPeriod, QDate(2010, 1, 1), QDate(2010, 12, 31));
    // 2010 holds only the gift of the deleted person 99 from SetUp: there are givers, but nobody
    // on file changes.
    EXPECT_FALSE(deletedOnly.NoGivers);
    EXPECT_EQ(deletedOnly.Changed, 0);
    EXPECT_EQ(flagged(), QStringList({"1", "2", "4"}));
    EXPECT_TRUE(stamped().isEmpty());
}

TEST_P(RegularContributorSetupTest, AFailureOrARefusalChangesNothing)
{
    // Makes every UPDATE of Individuals fail; both runs below must throw and leave no flag or
    // stamp behind.
    qel::test::refuseStatements(db, QStringLiteral("refuse_people"), QStringLiteral("UPDATE"),
                                QStringLiteral("Individuals"), QStringLiteral("the disk is full"));
    EXPECT_THROW(run(tRegularSetup::SetAll), qel::db::Error);
    EXPECT_THROW(run(tRegularSetup::ClearAll), qel::db::Error);
    EXPECT_EQ(flagged(), QStringList({"1", "2", "4"}));
    EXPECT_TRUE(stamped().isEmpty());

    // With read-only rights the run is refused with a RightsError, not a plain Error.
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
    EXPECT_THROW(run(tRegularSetup::SetByPeriod, QDate(2009, 1, 1), QDate(2009, 12, 31)), qel::db::RightsError);
    EXPECT_EQ(flagged(), QStringList({"1", "2", "4"}));
}

TEST_P(RegularContributorSetupTest, TheWindowRunsTheChosenActionOnceAndCloses)
{
    TRegularContributorSetupForm form;
    form.FormShow();
    EXPECT_TRUE(form.ClearAllButton->isChecked());
    // The window's dates follow the real clock, unlike the fixed date the helper passes.
    EXPECT_EQ(form.FromDateEdit->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(form.ToDateEdit->date(), QDate::currentDate());

    form.SetByPeriodButton->setChecked(true);
    form.FromDateEdit->setDate(QDate(2009, 12, 31));
    form.ToDateEdit->setDate(QDate(2009, 1, 1));
    // A period with no givers still shows its message and accepts the dialog.
    EXPECT_TRUE(form.ExecuteButtonClick());
    EXPECT_EQ(prompts.lastText(), TRegularContributorSetupForm::NoGiversMessage);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(flagged(), QStringList({"1", "2", "4"}));

    TRegularContributorSetupForm clear;
    clear.FormShow();
    EXPECT_TRUE(clear.ExecuteButtonClick());
    EXPECT_TRUE(flagged().isEmpty());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
}

QEL_ON_EVERY_BACKEND(RegularContributorSetupTest);
