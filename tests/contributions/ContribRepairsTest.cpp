// The contribution repair tools on each engine: what each changes and what it leaves, the count in
// its question, No, a failure halfway (nothing changes, the failure is told), a read-only group
// refused before anything is counted, and the filters and links other windows leave on the shared
// people and split tables, which decide nothing here.

#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/PlainListPrintout.h"
#include "contributions/utilities/TChangeDepositIDForm.h"
#include "contributions/utilities/TClearConFilesForm.h"
#include "contributions/utilities/TClearConsWithNoSplitsForm.h"
#include "contributions/utilities/TClearYearsContribDataForm.h"
#include "contributions/utilities/TFindBlankContribsForm.h"
#include "contributions/utilities/TFindOrphanedContribsForm.h"
#include "contributions/utilities/TReassignContribDataForm.h"
#include "contributions/utilities/TScanAccountsForm.h"
#include "core/users/GroupRightsPolicy.h"
#include "members/MembersDataModule.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "support/AmericanLocale.h"
#include "support/EngineStatements.h"
#include "support/GoldenFile.h"
#include "support/Painted.h"
#include "support/SetUpBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::contributions;
using namespace qel::members;

using qel::db::Filter;
using qel::db::Op;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

using Splits = QList<std::pair<QString, qint64>>; // account ("" for none) and amount in ten-thousandths

// Gives the row texts in list order, so the order shown is compared as well.
QStringList items(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Gives the item texts of the combo box in its own order.
QStringList items(const QComboBox& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.itemText(row);
    return texts;
}

} // namespace

class ContribRepairsTest : public MembersDataModuleTest {
protected:
    // The contribution and split tables are opened the way other windows leave them. The splits
    // are linked to the current contribution and filtered to the account "Nothing". A tool reading
    // through these views would miss rows, and the counts below include every row.
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // What other windows leave behind: the people narrowed to one family, the splits linked
        // to the current contribution and filtered. None of it may hide a row from the tools.
        leavePeopleFiltered();
        dm->tbConRecs->close();
        dm->tbConRecs->setIndexName(QStringLiteral("Con ID Num Order"));
        dm->tbConRecs->open();
        dm->tbConSplits->close();
        dm->tbConSplits->setIndexName(QStringLiteral("Con ID Num Order"));
        // Linking to the contributions table keeps only the splits of whichever contribution is
        // current.
        dm->tbConSplits->setMasterLink(*dm->tbConRecs, QStringLiteral("Con ID Num"));
        dm->tbConSplits->setFilter(Filter::where(QStringLiteral("Account"), Op::Equal, QStringLiteral("Nothing")));
        dm->tbConSplits->setFiltered(true);
        dm->tbConSplits->open();
    }

    // Adds a contribution and takes its id as the largest one stored, which needs ids that only
    // increase. It then adds each split under the same giver; "D1" is the default deposit.
    qint32 gift(qint32 indiv, qint32 family, const QString& date, const Splits& splits,
                const QString& deposit = QStringLiteral("D1"))
    {
        db.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Indiv ID Num\", \"Family ID Num\", \"Deposit\", "
                               "\"Con Date\") VALUES (?, ?, ?, ?)"),
                {indiv, family, deposit, date});
        const qint32 id = stored(QStringLiteral("SELECT MAX(\"Con ID Num\") FROM \"ContribRecords\"")).toInt();
        for (const auto& [account, amount] : splits)
            split(id, indiv, account, amount);
        return id;
    }
    // An empty account is stored as a typed NULL, which the tools treat as a blank account.
    void split(qint32 gift, qint32 indiv, const QString& account, qint64 amount)
    {
        db.exec(QStringLiteral("INSERT INTO \"ContribSplits\" (\"Con ID Num\", \"Indiv ID Num\", \"Account\", "
                               "\"Amount\") VALUES (?, ?, ?, ?)"),
                {gift, indiv, account.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(account), amount});
    }
    // Each pledge is for "Tithe" at 1000000 ten-thousandths, that is 100.00.
    void pledge(qint32 indiv, qint32 family, int year)
    {
        db.exec(QStringLiteral("INSERT INTO \"ContribPledges\" (\"Indiv ID Num\", \"Family ID Num\", \"Pledge Year\", "
                               "\"Pledge Account\", \"Pledge Amount\") VALUES (?, ?, ?, 'Tithe', 1000000)"),
                {indiv, family, year});
    }
    // Every row of the three contribution tables and the envelope numbers, to compare before and after.
    QStringList snapshot()
    {
        // Each row is joined into one text with '/'. COALESCE is needed because, in SQL, || with a
        // NULL gives NULL and would blank the whole row; a missing envelope becomes -1.
        return column(QStringLiteral("SELECT \"Con ID Num\" || '/' || \"Indiv ID Num\" || '/' || \"Family ID Num\" || '/' "
                                     "|| COALESCE(\"Deposit\", '') || '/' || COALESCE(\"Con Date\", '') FROM "
                                     "\"ContribRecords\" ORDER BY 1"))
             + column(QStringLiteral("SELECT \"Split ID Num\" || '/' || \"Con ID Num\" || '/' || \"Indiv ID Num\" || '/' "
                                     "|| COALESCE(\"Account\", '') || '/' || COALESCE(\"Amount\", 0) FROM "
                                     "\"ContribSplits\" ORDER BY 1"))
             + column(QStringLiteral("SELECT \"Pledge ID Num\" || '/' || \"Indiv ID Num\" || '/' || \"Family ID Num\" "
                                     "|| '/' || \"Pledge Year\" FROM \"ContribPledges\" ORDER BY 1"))
             + column(QStringLiteral("SELECT \"Indiv ID Num\" || '/' || COALESCE(\"Env Num\", -1) || '/' || "
                                     "COALESCE(\"Address Statement To\", '') FROM \"Individuals\" ORDER BY 1"));
    }
    // No changes nothing; Yes with every `event` statement on `table` failing changes nothing and
    // tells the failure.
    void noAndFailureChangeNothing(const QString& question, const QString& event, const QString& table,
                                   const std::function<void()>& click)
    {
        // The No answer comes first, so its snapshot is taken from untouched data.
        const QStringList before = snapshot();
        prompts.thenAnswer(Answer::No, question);
        click();
        EXPECT_EQ(snapshot(), before);
        const QString trigger = QStringLiteral("fail_") + table;
        // This adds a trigger that makes every `event` statement on `table` fail. Yes must then
        // show exactly one error and leave all four tables as they were, including the steps that
        // ran before the failing one.
        qel::test::refuseStatements(db, trigger, event, table, QStringLiteral("The disk is full"));
        prompts.thenAnswer(Answer::Yes, question);
        click();
        EXPECT_EQ(prompts.count(Kind::Error), 1);
        EXPECT_EQ(snapshot(), before);
        // The trigger is removed and the answers cleared so the rest of the test runs normally.
        qel::test::allowStatements(db, trigger, table);
        prompts.clear();
    }
    qint32 envelope(qint32 indiv)
    {
        const QVariant number = stored(QStringLiteral("SELECT \"Env Num\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {indiv});
        // A NULL envelope reads as -1, the same as in the snapshot.
        return number.isNull() ? -1 : number.toInt();
    }
    // Replaces a form's person lookup with one that returns the given numbers every time, so no
    // dialog is needed.
    static std::function<std::optional<IndividualLookupResult>()> picks(qint32 indiv, qint32 family)
    {
        return [indiv, family]() -> std::optional<IndividualLookupResult> { return IndividualLookupResult{indiv, family, 1}; };
    }
};

TEST_P(ContribRepairsTest, RenamingADepositChangesItsContributionsOnlyAfterYes)
{
    gift(1, 1, "2009-01-05", {{"Tithe", 100000}}, "1/5/2009 #1");
    gift(4, 2, "2009-01-05", {{"Tithe", 200000}}, "1/5/2009 #1");
    gift(4, 2, "2009-01-12", {{"Tithe", 300000}}, "1/12/2009");
    TChangeDepositIDForm form(db);
    form.FormShow();
    // "2009-03-01" is the deposit that already exists, alongside the two added here.
    EXPECT_EQ(items(*form.cbCurrentDeposit), QStringList({"2009-03-01", "1/5/2009 #1", "1/12/2009"}));

    form.cbCurrentDeposit->setCurrentText("1/5/2009 #1");
    form.edNewDeposit->setText("1/5/2009 #1");
    // Renaming a deposit to its own name is refused before anything is counted.
    form.MakeChangeClick(); // to itself
    EXPECT_EQ(prompts.lastText(), "The new Deposit ID is the same as the current one.");

    form.edNewDeposit->setText("JAN-05");
    noAndFailureChangeNothing("Change the Deposit ID of 2 contributions from \"1/5/2009 #1\" to \"JAN-05\"?",
                              "UPDATE", "ContribRecords", [&] { form.MakeChangeClick(); });

    prompts.thenAnswer(Answer::Yes);
    form.MakeChangeClick();
    // Only the two contributions of "1/5/2009 #1" change; the other deposit keeps its one.
    EXPECT_EQ(prompts.lastText(), "Finished.\r\rThe Deposit ID of 2 contributions is now \"JAN-05\".");
    EXPECT_EQ(count("ContribRecords", "\"Deposit\" = 'JAN-05'"), 2);
    EXPECT_EQ(count("ContribRecords", "\"Deposit\" = '1/12/2009'"), 1);
    EXPECT_EQ(items(*form.cbCurrentDeposit), QStringList({"JAN-05", "2009-03-01", "1/12/2009"}));
    // The new name is emptied after a change.
    EXPECT_TRUE(form.edNewDeposit->text().isEmpty());
}

TEST_P(ContribRepairsTest, ClearingAYearTakesItsDatesWhateverTheLocaleAndAsksFirst)
{
    const QLocale previous;
    // With a two-digit year in short dates, the year must still span 2005-01-01 to 2005-12-31. So
    // the gifts on those two dates count, and the ones on 2004-12-31 and 2006-01-01 do not.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // short dates with a two-digit year
    gift(1, 1, "2005-01-01", {{"Tithe", 100000}, {"Building Fund", 50000}});
    gift(4, 2, "2005-12-31", {{"Tithe", 100000}});
    gift(4, 2, "2004-12-31", {{"Tithe", 100000}});
    gift(4, 2, "2006-01-01", {{"Tithe", 100000}});
    pledge(4, 2, 2005);
    pledge(4, 2, 2006);
    TClearYearsContribDataForm form(db);
    form.FormShow();
    // Years come from both contributions and pledges; 2009 is the year of the existing data.
    EXPECT_EQ(items(*form.cbYear), QStringList({"2004", "2005", "2006", "2009"}));
    form.cbYear->setCurrentText("2005");
    // The 2005 gifts have 2 + 1 = 3 splits, and one pledge has the year 2005.
    const QString question = "Delete 2 contributions dated 2005 with their 3 splits, and 1 pledge of 2005?";
    // after the splits and contributions went
    noAndFailureChangeNothing(question, "DELETE", "ContribPledges", [&] { form.ClearDataClick(); });

    prompts.thenAnswer(Answer::Yes, question);
    form.ClearDataClick();
    // Restored right after the click, since only the tool needed the locale.
    QLocale::setDefault(previous);
    EXPECT_EQ(prompts.lastText(), "Finished.\r\rDeleted 2 contributions dated 2005 with their 3 splits, and 1 pledge of 2005.");
    EXPECT_EQ(column("SELECT \"Con Date\" FROM \"ContribRecords\" ORDER BY 1"),
              QStringList({"2004-12-31", "2006-01-01", "2009-03-01", "2009-03-01"}));
    // The 3 existing splits plus the 5 added make 8; taking away the 3 of 2005 leaves 5.
    EXPECT_EQ(count("ContribSplits"), 5);
    EXPECT_EQ(count("ContribPledges", "\"Pledge Year\" = 2005"), 0);
    // The existing pledge plus 2005 and 2006 make 3; taking away 2005 leaves 2.
    EXPECT_EQ(count("ContribPledges"), 2);
    EXPECT_EQ(qel::core::Program().ActiveModule, qel::core::amClearContribYears);

    // A second run on the same year finds nothing and says so.
    prompts.clear();
    form.cbYear->setCurrentText("2005");
    form.ClearDataClick();
    EXPECT_EQ(prompts.lastText(), "No contributions or pledges of 2005 were found.");
}

TEST_P(ContribRepairsTest, RepairDeletesGiftsWithoutSplitsAndSplitsWithoutGiftOrAmount)
{
    const qint32 empty = gift(4, 2, "2009-02-01", {});
    // One split of amount 0 and one with no account; only the zero-amount split counts as blank.
    const qint32 mixed = gift(4, 2, "2009-02-08", {{"Building", 0}, {"", 50000}, {"Tithe", 70000}});
    // No contribution has id 999, so this split has no contribution.
    split(999, 4, "Tithe", 10000); // its contribution is gone
    TClearConsWithNoSplitsForm form(db);

    const QStringList before = snapshot();
    prompts.thenAnswer(Answer::No, "Delete 1 contribution without splits, ");
    form.ClearNoSplitsClick();
    EXPECT_EQ(snapshot(), before);
    prompts.thenAnswer(Answer::Yes, "Delete 1 contribution without splits, ");
    form.ClearNoSplitsClick();
    EXPECT_EQ(count("ContribRecords", "\"Con ID Num\" = ?", {empty}), 0);
    // The 2 existing contributions plus `mixed` remain.
    EXPECT_EQ(count("ContribRecords"), 3); // the seeded ones kept their splits, hidden or not

    prompts.thenAnswer(Answer::Yes, "Delete 1 split without a contribution and 1 split without an amount?");
    form.ClearBlankSplitsClick();
    EXPECT_EQ(prompts.lastText(), "Finished.\r\r2 splits deleted.");
    EXPECT_EQ(column("SELECT COALESCE(\"Account\", '') || ' ' || \"Amount\" FROM \"ContribSplits\" WHERE \"Con ID Num\" = ? "
                     "ORDER BY 1",
                     {mixed}),
              QStringList({" 50000", "Tithe 70000"}));
    // The 3 existing splits plus 3 in `mixed` plus the orphan make 7; the orphan and the
    // zero-amount split go, leaving 5.
    EXPECT_EQ(count("ContribSplits"), 5);

    prompts.clear();
    form.ClearNoSplitsClick();
    form.ClearBlankSplitsClick();
    // With nothing left, each button shows one information message and asks no question.
    EXPECT_EQ(prompts.count(Kind::Information), 2); // nothing left to find, and it says so
}

// The statements count a gift without splits: the question names each one as the statement run
// does, and their sum, and Yes deletes those it named.
TEST_P(ContribRepairsTest, TheQuestionBeforeDeletingGiftsWithoutSplitsNamesThemAndTheirSum)
{
    // US money format, so the totals print as dollars.
    const qel::test::AmericanLocale american;
    const qint32 sue = gift(4, 2, "2009-02-01", {});
    const qint32 gone = gift(99, 9, "2009-01-04", {}); // a giver no longer on file
    // Totals are in ten-thousandths: 1000000 is $100.00 and 250000 is $25.00, which sum to
    // $125.00.
    db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Total\" = ? WHERE \"Con ID Num\" = ?"), {1000000, sue});
    db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Total\" = ? WHERE \"Con ID Num\" = ?"), {250000, gone});
    TClearConsWithNoSplitsForm form(db);
    prompts.thenAnswer(Answer::Yes, "Delete 2 contributions without splits, $125.00 in all?");
    form.ClearNoSplitsClick();
    // A giver who is not on file is named by number with "(not on file)". %1 and %2 are the two
    // new contribution ids.
    EXPECT_EQ(prompts.shown(Kind::Confirmation).front().text,
              QStringLiteral("Delete 2 contributions without splits, $125.00 in all? The statements count each under "
                             "\"(no account)\":\n99 (not on file): 1/4/2009, $25.00 (Donation # %1)\nBaker, Susan: "
                             "2/1/2009, $100.00 (Donation # %2)")
                  .arg(gone)
                  .arg(sue));
    EXPECT_EQ(prompts.lastText(), "Finished.\r\r2 contributions deleted.");
    EXPECT_EQ(count("ContribRecords"), 2); // the seeded ones, with their splits
}

TEST_P(ContribRepairsTest, ClearingContributionsDataEmptiesWhatIsTickedInOneGo)
{
    // This form takes the whole data module rather than only the database.
    TClearConFilesForm form(*dm);
    // With no box ticked, nothing is asked and nothing changes.
    form.ClearClick();
    EXPECT_EQ(prompts.lastText(), "You didn't select a file to be cleared!");

    form.cbContributions->setChecked(true);
    form.cbEnvelopes->setChecked(true);
    // The counts are those of the existing data: 2 contributions with 3 splits and 6 people with
    // an envelope number.
    const QString question = "Delete 2 contributions with 3 splits, and empty 6 envelope numbers?";
    // after the contribution tables were emptied
    noAndFailureChangeNothing(question, "UPDATE", "Individuals", [&] { form.ClearClick(); });

    prompts.thenAnswer(Answer::Yes, question);
    form.ClearClick();
    EXPECT_EQ(prompts.lastText(), "Finished.\r\rDeleted 2 contributions with 3 splits, and emptied 6 envelope numbers.");
    EXPECT_EQ(count("ContribRecords") + count("ContribSplits"), 0);
    // Pledges were not ticked, so the one existing pledge stays.
    EXPECT_EQ(count("ContribPledges"), 1);
    EXPECT_EQ(count("Individuals", "\"Env Num\" IS NOT NULL"), 0);
    // The contribution table must not stay held for exclusive use after the clear.
    EXPECT_FALSE(dm->tbConRecs->isExclusive()); // given back for shared use
}

TEST_P(ContribRepairsTest, ReassigningMovesGiftsSplitsPledgesAndTheEnvelopeNumber)
{
    gift(1, 1, "2009-04-05", {{"Tithe", 100000}, {"Missions", 20000}});
    gift(1, 1, "2009-04-12", {{"Tithe", 100000}, {"Missions", 20000}});
    TReassignContribDataForm form(db);
    form.FormShow();
    // With no names chosen, the move is refused.
    form.ReassignClick();
    EXPECT_TRUE(prompts.lastText().startsWith("You must select BOTH"));

    form.FindIndividual = picks(1, 1);
    // Choosing the same person as both the current and the new name is refused below.
    form.GetCurrentNameClick();
    form.GetNewNameClick();
    EXPECT_EQ(form.lblCurrentName->text(), "Bob Anderson");
    form.ReassignClick();
    EXPECT_EQ(prompts.lastText(), "The data is assigned to Bob Anderson already: choose another name to assign it to.");

    form.FindIndividual = picks(6, 3);
    form.GetNewNameClick();
    // Bob has 1 existing gift with 2 splits plus the 2 new gifts with 4, and 1 pledge. Helen has
    // no envelope number, so Bob's 101 passes to her.
    const QString question = "Move 3 contributions with their 6 splits and 1 pledge from Bob Anderson to Helen Carter?"
                             "\r\rHelen Carter takes envelope number 101 from Bob Anderson.";
    // after the splits and contributions moved
    noAndFailureChangeNothing(question, "UPDATE", "ContribPledges", [&] { form.ReassignClick(); });

    prompts.thenAnswer(Answer::Yes, question);
    form.ReassignClick();
    EXPECT_EQ(prompts.lastText(), "Data successfully reassigned from Bob Anderson\rto Helen Carter.");
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = 6 AND \"Family ID Num\" = 3"), 3);
    EXPECT_EQ(count("ContribSplits", "\"Indiv ID Num\" = 6"), 6);
    EXPECT_EQ(count("ContribPledges", "\"Indiv ID Num\" = 6 AND \"Family ID Num\" = 3"), 1);
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = 1") + count("ContribSplits", "\"Indiv ID Num\" = 1"), 0);
    // Bob's envelope is emptied (NULL, read as -1).
    EXPECT_EQ(envelope(1), -1);
    EXPECT_EQ(envelope(6), 101);
    // The current name is reset after a move.
    EXPECT_EQ(form.lblCurrentName->text(), "(no name selected)");
}

TEST_P(ContribRepairsTest, BothEnvelopeNumbersAreAskedAboutAndABlankAccountStopsTheWholeMove)
{
    gift(2, 1, "2009-04-05", {{"Tithe", 100000}});
    TReassignContribDataForm form(db);
    form.FindIndividual = picks(2, 1); // Mary, envelope 102
    form.GetCurrentNameClick();
    form.FindIndividual = picks(4, 2); // Sue, envelope 103
    form.GetNewNameClick();

    // When both people already have a number, Cancel stops everything, including the move of the
    // gifts.
    prompts.thenAnswer(Answer::Cancel, "Both have envelope numbers: Mary Anderson has 102, Sue Baker has 103.");
    const QStringList before = snapshot();
    form.ReassignClick();
    EXPECT_EQ(snapshot(), before);

    // No still moves the gifts; only the envelope numbers stay where they were.
    prompts.thenAnswer(Answer::No, "Should Sue Baker take number 102?");
    form.ReassignClick();
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = 4"), 2);
    EXPECT_EQ(envelope(2), 102);
    EXPECT_EQ(envelope(4), 103);

    // Sue's gifts back to Mary: one of them has an amount without an account.
    gift(4, 2, "2009-05-03", {{"Tithe", 100000}, {"", 50000}});
    form.FindIndividual = picks(4, 2);
    form.GetCurrentNameClick();
    form.FindIndividual = picks(2, 1);
    form.GetNewNameClick();
    const QStringList blocked = snapshot();
    // One split has an amount but no account, so the whole move is refused and the snapshot stays
    // exactly as before.
    form.ReassignClick();
    EXPECT_TRUE(prompts.lastText().startsWith("You cannot save a blank account name!"));
    EXPECT_EQ(snapshot(), blocked);
}

TEST_P(ContribRepairsTest, OrphanNumbersSortAsTextAndMoveToAChosenPerson)
{
    const qel::test::AmericanLocale american;
    // Giver numbers 12 and 100 match no person.
    gift(12, 7, "2009-06-07", {{"Tithe", 100000}, {"Missions", 10000}});
    gift(100, 7, "2009-06-07", {{"Tithe", 100000}});
    gift(12, 7, "2009-06-14", {{"Tithe", 100000}});
    pledge(12, 7, 2009);
    // Two archive rows for 12; the one dated later gives the name "Ida Mae".
    db.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Indiv ID Num\", \"Last Name\", \"First Name\", \"Archive Date\") "
                           "VALUES (12, 'Moss', 'Ida', '2009-05-01'), (12, 'Moss', 'Ida Mae', '2009-06-01')"));
    // A gift that names no giver at all, as the statement notice counts it.
    const qint32 nameless = gift(12, 7, "2009-06-21", {{"Missions", 50000}});
    // The giver number is taken off both the contribution and its split, so the gift belongs to no
    // number.
    db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Indiv ID Num\" = NULL WHERE \"Con ID Num\" = ?"), {nameless});
    db.exec(QStringLiteral("UPDATE \"ContribSplits\" SET \"Indiv ID Num\" = NULL WHERE \"Con ID Num\" = ?"), {nameless});
    TFindOrphanedContribsForm form(db);
    form.ScanClick();
    // The people filtered away by another window are still on file. Each number with its gifts
    // and the name of its newest archive row; the gifts of no number first.
    EXPECT_EQ(items(*form.lbOrphans), QStringList({"(no giver number): 1 gift, $5.00", "100: 1 gift, $10.00",
                                                   "12 (archived as Moss, Ida Mae): 2 gifts, $21.00"}));

    // Row 2 is the entry for number 12.
    form.lbOrphans->setCurrentRow(2);
    form.FindIndividual = picks(5, 2);
    form.GetNameClick();
    prompts.thenAnswer(Answer::Yes, "Move 2 contributions with their 3 splits and 1 pledge from 12 to Jim Baker?");
    form.ExecuteReassignClick();
    EXPECT_EQ(prompts.lastText(), "Data successfully reassigned from 12\rto Jim Baker.");
    // Jim had no gifts before, so both of 12's gifts are now his, with its 3 splits and 1 pledge.
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = 5 AND \"Family ID Num\" = 2"), 2);
    EXPECT_EQ(count("ContribSplits", "\"Indiv ID Num\" = 5"), 3);
    EXPECT_EQ(count("ContribPledges", "\"Indiv ID Num\" = 5 AND \"Family ID Num\" = 2"), 1);
    EXPECT_EQ(items(*form.lbOrphans), QStringList({"(no giver number): 1 gift, $5.00", "100: 1 gift, $10.00"}));

    // The gift of no number moves as well, and only it.
    form.lbOrphans->setCurrentRow(0);
    form.FindIndividual = picks(5, 2);
    form.GetNameClick();
    // Only the nameless gift and its one split move; the gifts of 100 stay.
    prompts.thenAnswer(Answer::Yes, "Move 1 contribution with their 1 split from (no giver number) to Jim Baker?");
    form.ExecuteReassignClick();
    EXPECT_EQ(prompts.lastText(), "Data successfully reassigned from (no giver number)\rto Jim Baker.");
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = 5 AND \"Family ID Num\" = 2"), 3);
    EXPECT_EQ(count("ContribSplits", "\"Indiv ID Num\" = 5"), 4);
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" IS NULL"), 0);
    EXPECT_EQ(items(*form.lbOrphans), QStringList({"100: 1 gift, $10.00"}));
    // A new scan gives the same list, so the list updated after the move matches the data.
    form.ScanClick();
    EXPECT_EQ(items(*form.lbOrphans), QStringList({"100: 1 gift, $10.00"}));
}

TEST_P(ContribRepairsTest, BlankAccountScanDeletesEmptySplitsAndListsTheRest)
{
    // Only the first split has neither an account nor an amount; the other two have an amount and
    // are listed.
    gift(1, 1, "2009-07-05", {{"", 0}, {"", 100000}});
    gift(12, 7, "2009-07-12", {{"", 50000}});
    TFindBlankContribsForm form(db);
    prompts.thenAnswer(Answer::Yes, "Delete 1 split that has neither an account nor an amount?");
    form.ScanClick();
    // The list shows the name and the date separated by two spaces, and a number not on file is
    // marked.
    EXPECT_EQ(items(*form.lbNames), QStringList({"Anderson, Bob  7/5/2009", "12 (not on file)  7/12/2009"}));
    EXPECT_EQ(count("ContribSplits", "\"Account\" IS NULL"), 2);
}

TEST_P(ContribRepairsTest, AccountSpellingsAreListedOnceEachAndRenamedExactly)
{
    // "Bldg" and "BLDG" differ only in case and are kept as two accounts.
    gift(1, 1, "2009-08-02", {{"Bldg", 100000}, {"BLDG", 20000}});
    gift(4, 2, "2009-08-09", {{"Bldg", 30000}});
    TScanAccountsForm form(db);
    form.FormShow();
    EXPECT_EQ(qel::core::Program().ActiveModule, qel::core::amScanAccounts);
    EXPECT_EQ(items(*form.lbAccounts), QStringList({"BLDG", "Bldg", "Building Fund", "Tithe"}));

    form.dtFrom->setDate(QDate(2009, 1, 1));
    form.dtTo->setDate(QDate(2009, 12, 31));
    // The range includes both ends: from 3 Aug to 9 Aug finds the 9 Aug gift and not the 2 Aug
    // one.
    EXPECT_EQ(contribrepairs::AccountGiverLines(db, "Bldg", QDate(2009, 1, 1), QDate(2009, 12, 31)),
              QStringList({"8/2/2009    Anderson, Bob", "8/9/2009    Baker, Sue"}));
    EXPECT_EQ(contribrepairs::AccountGiverLines(db, "Bldg", QDate(2009, 8, 3), QDate(2009, 8, 9)),
              QStringList({"8/9/2009    Baker, Sue"}));

    form.ChangeAccountsClick();
    EXPECT_TRUE(prompts.lastText().startsWith("You must click on a choice in the Accounts List"));
    // Row 1 is "Bldg".
    form.lbAccounts->setCurrentRow(1);
    form.edNewAccount->setText("Building Fund");
    prompts.thenAnswer(Answer::Yes, "Change the account of 2 splits from \"Bldg\" to \"Building Fund\"?");
    form.ChangeAccountsClick();
    // 2 renamed plus the one existing "Building Fund" split make 3; "BLDG" is not touched.
    EXPECT_EQ(count("ContribSplits", "\"Account\" = 'Building Fund'"), 3);
    EXPECT_EQ(count("ContribSplits", "\"Account\" = 'BLDG'"), 1);
    EXPECT_EQ(items(*form.lbAccounts), QStringList({"BLDG", "Building Fund", "Tithe"}));
}

// Each tool says what it does while the change runs, as the window is painted then.
TEST_P(ContribRepairsTest, TheToolsShowWhatTheyAreDoingWhileTheyWork)
{
    // A hidden label counts as showing nothing, so only text that is visible while painted is
    // recorded.
    const auto label = [](const QLabel& shown) { return shown.isVisible() ? shown.text() : QString(); };
    gift(1, 1, "2005-01-09", {{"Tithe", 100000}}, "1/9/2005");
    gift(12, 7, "2009-06-07", {{"Tithe", 100000}});

    TChangeDepositIDForm deposit(db);
    deposit.show();
    // Waits until the window is on screen, so that paints happen and can be recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deposit));
    deposit.FormShow();
    deposit.cbCurrentDeposit->setCurrentText("1/9/2005");
    deposit.edNewDeposit->setText("JAN-09");
    const auto depositSeen = qel::test::recordPainted<QLabel>(*deposit.lblStatus, label);
    prompts.thenAnswer(Answer::Yes);
    deposit.MakeChangeClick();
    EXPECT_TRUE(depositSeen->contains("Making changes...")) << depositSeen->join('|').toStdString();

    TReassignContribDataForm reassign(db);
    reassign.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reassign));
    reassign.FormShow();
    reassign.FindIndividual = picks(1, 1);
    reassign.GetCurrentNameClick();
    reassign.FindIndividual = picks(5, 2);
    reassign.GetNewNameClick();
    const auto reassignSeen = qel::test::recordPainted<QLabel>(*reassign.lblReassigning, label);
    prompts.thenAnswer(Answer::Yes, "from Bob Anderson to Jim Baker?");
    reassign.ReassignClick();
    EXPECT_TRUE(reassignSeen->contains("Reassigning data...")) << reassignSeen->join('|').toStdString();
    // The label is hidden again after the move.
    EXPECT_FALSE(reassign.lblReassigning->isVisible());

    TFindOrphanedContribsForm orphans(db);
    orphans.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&orphans));
    orphans.ScanClick();
    orphans.lbOrphans->setCurrentRow(0);
    orphans.FindIndividual = picks(5, 2);
    orphans.GetNameClick();
    const auto orphansSeen = qel::test::recordPainted<QLabel>(*orphans.lblReassigning, label);
    prompts.thenAnswer(Answer::Yes, "from 12 to Jim Baker?");
    orphans.ExecuteReassignClick();
    EXPECT_TRUE(orphansSeen->contains("Reassigning data...")) << orphansSeen->join('|').toStdString();

    const QLocale previous;
    // US short dates for the range checked below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TClearYearsContribDataForm year(db);
    year.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&year));
    year.FormShow();
    year.cbYear->setCurrentText("2005");
    const auto scanningSeen = qel::test::recordPainted<QLabel>(*year.lblScanning, label);
    const auto dateSeen = qel::test::recordPainted<QLabel>(*year.lblScanDate, label);
    prompts.thenAnswer(Answer::Yes, "Delete 1 contribution dated 2005");
    year.ClearDataClick();
    QLocale::setDefault(previous);
    EXPECT_TRUE(scanningSeen->contains("Scanning : ")) << scanningSeen->join('|').toStdString();
    EXPECT_TRUE(dateSeen->contains("1/1/2005 - 12/31/2005")) << dateSeen->join('|').toStdString();

    // The account scan's bar runs while the accounts are read and a rename is made.
    gift(4, 2, "2009-08-09", {{"Bldg", 30000}});
    TScanAccountsForm accounts(db);
    accounts.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&accounts));
    // Fails early if the bar cannot be found by its object name.
    ASSERT_NE(accounts.findChild<QProgressBar*>("ProgBar"), nullptr);
    const auto barSeen = qel::test::recordPainted<QProgressBar>(
        *accounts.ProgBar, [](const QProgressBar& bar) { return QString("%1/%2").arg(bar.value()).arg(bar.maximum()); });
    accounts.FormShow();
    accounts.lbAccounts->setCurrentRow(accounts.lbAccounts->row(accounts.lbAccounts->findItems("Bldg", Qt::MatchExactly).front()));
    accounts.edNewAccount->setText("Building Fund");
    prompts.thenAnswer(Answer::Yes, "from \"Bldg\" to \"Building Fund\"?");
    accounts.ChangeAccountsClick();
    // "1/1" means the bar was painted at value 1 of 1 during the run, and it ends at its maximum.
    EXPECT_TRUE(barSeen->contains("1/1")) << barSeen->join('|').toStdString();
    EXPECT_EQ(accounts.ProgBar->value(), accounts.ProgBar->maximum());
}

TEST_P(ContribRepairsTest, AReadOnlyGroupIsRefusedBeforeAnythingIsCounted)
{
    gift(4, 2, "2009-02-01", {});
    // After this group's rights are installed, every tool below must refuse with one error before
    // it asks anything.
    qel::core::Program().UserGroup = QStringLiteral("Read Only Full Access");
    qel::core::InstallGroupRights(db, qel::core::Program().UserGroup);
    const QStringList before = snapshot();

    TChangeDepositIDForm deposit(db);
    deposit.cbCurrentDeposit->setCurrentText("D1");
    deposit.edNewDeposit->setText("D2");
    TClearConFilesForm clear(*dm);
    clear.cbPledges->setChecked(true);
    TClearYearsContribDataForm year(db);
    year.cbYear->setCurrentText("2009");
    TClearConsWithNoSplitsForm repair(db);
    TReassignContribDataForm reassign(db);
    reassign.FindIndividual = picks(1, 1);
    reassign.GetCurrentNameClick();
    reassign.FindIndividual = picks(4, 2);
    reassign.GetNewNameClick();
    TFindBlankContribsForm blank(db);
    // The blank-account scan is included because it can delete splits.
    const std::function<void()> tools[] = {
        [&] { deposit.MakeChangeClick(); },   [&] { clear.ClearClick(); },        [&] { year.ClearDataClick(); },
        [&] { repair.ClearNoSplitsClick(); }, [&] { repair.ClearBlankSplitsClick(); }, [&] { reassign.ReassignClick(); },
        [&] { blank.ScanClick(); },
    };
    for (const auto& tool : tools) {
        prompts.clear();
        tool(); // an unscripted question would fail the test
        EXPECT_EQ(prompts.count(Kind::Error), 1);
        EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    }
    EXPECT_EQ(snapshot(), before);
    // The database's access policy is cleared for the tests that follow.
    db.setAccessPolicy(nullptr);
}

QEL_ON_EVERY_BACKEND(ContribRepairsTest);

TEST(PlainListPrintoutTest, ALineThatNoLongerFitsStartsANewPageWithoutAHeading)
{
    QStringList lines;
    // Sixty lines are more than one page holds, and the rest go onto a second page.
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("%1    Account %1").arg(i);
    qel::report::ReportCanvas canvas;
    DrawPlainList(canvas, QStringLiteral("Accounts List"), lines);
    // Two pages; the golden printout shows the heading only on the first.
    EXPECT_EQ(canvas.document().pages().size(), 2u);
    qel::test::expectGolden(QStringLiteral("contributions/golden/AccountsList.txt"),
                            qel::report::dumpDocument(canvas.document()));
}
