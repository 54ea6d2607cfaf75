// Global yes/no field changes and the member household set-up: the count first, only changed rows
// written, all or nothing, and the module code of the window before them given back.
#include "MaintenanceSet.h"

#include "maintenance/global/TGlobalChangesForm.h"
#include "maintenance/global/TMemberHouseholdSetupForm.h"
#include "support/Controls.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace qel::core;
using qel::maintenance::TGlobalChangesForm;
using qel::maintenance::TMemberHouseholdSetupForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

class GlobalChangesTest : public MaintenanceSetTest {
protected:
    // Only a stored 1 counts as ticked; both 0 and NULL are left out.
    int ticked(const QString& table, const QString& field)
    {
        return count(table, QStringLiteral("\"%1\" = 1").arg(field));
    }
};

// item is the combo index of the field, and noun is the word the question uses for its rows.
struct YesNoCase {
    int item;
    const char* table;
    const char* field;
    const char* noun;
};

TEST_P(GlobalChangesTest, EachFieldIsCheckedAndUncheckedForEveryRowAfterItsCount)
{
    // The combo must list these four fields in this order, since each item is used directly as an
    // index.
    const YesNoCase cases[] = {
        {0, "FamilyRecords", "Include Family in Directory", "families"},
        {1, "Individuals", "Get Newsletter", "people"},
        {2, "Individuals", "Regular Attender", "people"},
        {3, "Individuals", "Include in Directory", "people"},
    };
    for (const YesNoCase& c : cases) {
        SCOPED_TRACE(c.field);
        const QString table = QString::fromLatin1(c.table);
        const QString field = QString::fromLatin1(c.field);
        // Two rows ticked, the rest not, one never set.
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 0").arg(table, field));
        // Rows with id 1 and 2 are ticked; the id column is named differently in the family table
        // and in the people table.
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 1 WHERE \"%3\" <= 2")
                    .arg(table, field, table == QStringLiteral("FamilyRecords") ? QStringLiteral("Family ID Num")
                                                                                 : QStringLiteral("Indiv ID Num")));
        // Row 3 is set to NULL, so the field holds all three states before the runs.
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = NULL WHERE \"%3\" = 3")
                    .arg(table, field, table == QStringLiteral("FamilyRecords") ? QStringLiteral("Family ID Num")
                                                                                 : QStringLiteral("Indiv ID Num")));
        // Every row counts here, including the NULL one, since the check run must tick all of
        // them.
        const int rows = count(table);

        TGlobalChangesForm form(db);
        form.FieldCombo->setCurrentIndex(c.item);
        form.rbUncheck->setChecked(true);
        // Only the two ticked rows differ from "unchecked", so the question counts 2 and leaves
        // out the NULL row.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Uncheck \"%1\" for 2 %2?").arg(field, QString::fromLatin1(c.noun)));
        form.MakeChangesButtonClick();
        EXPECT_EQ(ticked(table, field), 0);
        // Unchecking writes only rows that were ticked, so the NULL row is not turned into 0.
        EXPECT_EQ(count(table, QStringLiteral("\"%1\" IS NULL").arg(field)), 1) << "unchecking leaves an unset field";

        form.rbCheck->setChecked(true);
        // After the uncheck run every row holds 0 or NULL, so checking must write all of them and
        // the count equals the row total.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Check \"%1\" for %2").arg(field).arg(rows));
        form.MakeChangesButtonClick();
        EXPECT_EQ(ticked(table, field), rows);
        // The progress bar ends full once all rows are written.
        EXPECT_EQ(form.ProgBar->value(), form.ProgBar->maximum());

        // A second run has nothing to write and asks nothing.
        form.MakeChangesButtonClick();
        // With every row ticked, a third run finds nothing to change and shows a message instead
        // of a question.
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Nothing to change")));
        EXPECT_FALSE(prompts.pending());
    }
}

TEST_P(GlobalChangesTest, OnlyTheChangedPeopleGetTodaysLastUpdateAndNoDeclinesEverything)
{
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Get Newsletter\" = 0"));
    // People 2 and 5 are the only ones receiving the newsletter.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Get Newsletter\" = 1 WHERE \"Indiv ID Num\" IN (2, 5)"));
    TGlobalChangesForm form(db);
    form.FieldCombo->setCurrentIndex(1);
    form.rbUncheck->setChecked(true);

    // Answering No must leave both ticks in place and stamp nobody.
    prompts.thenAnswer(Answer::No, QStringLiteral("Uncheck \"Get Newsletter\" for 2 people?"));
    form.MakeChangesButtonClick();
    EXPECT_EQ(ticked(QStringLiteral("Individuals"), QStringLiteral("Get Newsletter")), 2);
    EXPECT_TRUE(touched().isEmpty());

    // No text is given, so any question text is accepted.
    prompts.thenAnswer(Answer::Yes);
    form.MakeChangesButtonClick();
    EXPECT_EQ(ticked(QStringLiteral("Individuals"), QStringLiteral("Get Newsletter")), 0);
    // Only the two people whose field changed get stamped, and no one else.
    EXPECT_EQ(touched(), (QStringList{QStringLiteral("Mary"), QStringLiteral("James")}));
    EXPECT_EQ(lastUpdate(2), QDate::currentDate());
    // The shared cursor shows the stored row.
    goToPerson(1, 2);
    // The shared person cursor must show the stored 0 after the write, not a value it held before.
    EXPECT_FALSE(person().value(QStringLiteral("Get Newsletter")).toBool());
}

TEST_P(GlobalChangesTest, TypedTextThatIsNoFieldIsRefusedAndChangesNothing)
{
    TGlobalChangesForm form(db);
    // The text is close to a field's name but matches none, so the run is refused with one
    // message.
    form.FieldCombo->setEditText(QStringLiteral("Newsletter"));
    form.MakeChangesButtonClick();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().back().refusal);
    EXPECT_TRUE(touched().isEmpty());
}

// Each window switches the active module to maintenance while it exists and puts back the earlier
// one when it is destroyed.
TEST_P(GlobalChangesTest, TheCodeInForceBeforeTheWindowIsBackAfterIt)
{
    Program().ActiveModule = amContributions;
    {
        TGlobalChangesForm form(db);
        EXPECT_EQ(Program().ActiveModule, amMaintenance);
    }
    EXPECT_EQ(Program().ActiveModule, amContributions);
    {
        TMemberHouseholdSetupForm form(db);
        EXPECT_EQ(Program().ActiveModule, amMaintenance);
    }
    EXPECT_EQ(Program().ActiveModule, amContributions);
}

TEST_P(GlobalChangesTest, HouseholdSetupMatchesTheDirectoryFieldAndWritesOnlyWhatDiffers)
{
    // Anderson: in the directory and a member household; Baker leaves the directory; Carter is in
    // it but no member household; a family never set for the directory counts as out of it.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Include Family in Directory\" = 0 WHERE \"Family ID Num\" = 2"));
    // Dunn is a member household whose directory field is never set; unset counts as out of the
    // directory, so its tick must come off.
    insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
           {{QStringLiteral("Family Name"), QStringLiteral("Dunn")}, {QStringLiteral("Member Household"), 1}});
    TMemberHouseholdSetupForm form(db);
    // Three families differ from their directory field: Baker and Dunn lose the tick and Carter
    // gains it, so the question counts 3.
    prompts.thenAnswer(Answer::Yes, QStringLiteral(
                                        "Set \"Member Household\" to match \"Include Family in Directory\" for 3 families?"));
    form.SetButtonClick();
    EXPECT_EQ(column(QStringLiteral("SELECT \"Family Name\" FROM \"FamilyRecords\" WHERE \"Member Household\" = 1 "
                                    "ORDER BY \"Family ID Num\"")),
              (QStringList{QStringLiteral("Anderson"), QStringLiteral("Carter")}));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Done."));
    // A finished run closes the window as accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Only family rows are written, so no person gets a new update date.
    EXPECT_TRUE(touched().isEmpty()) << "no person is written";
}

TEST_P(GlobalChangesTest, HouseholdSetupChecksAndUnchecksAndAHouseholdWithoutANameDoesNotStopIt)
{
    // The records window's rules refuse a family without a name; they do not act here.
    Program().ActiveModule = amNamesEntry;
    // A family without a name is added with no tick, to show the run writes it anyway.
    insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
           {{QStringLiteral("Family Name"), QString()}, {QStringLiteral("Member Household"), 0}});
    {
        TMemberHouseholdSetupForm form(db);
        form.rbCheckAll->setChecked(true);
        // Two families lack the tick, so the question counts 2 and afterwards all four are ticked.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Check \"Member Household\" for 2 families?"));
        form.SetButtonClick();
        EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Member Household\" = 1")), 4);
    }
    {
        TMemberHouseholdSetupForm form(db);
        form.rbUncheckAll->setChecked(true);
        // All four are ticked, so unchecking would write four rows; answering No writes none.
        prompts.thenAnswer(Answer::No, QStringLiteral("Uncheck \"Member Household\" for 4 families?"));
        form.SetButtonClick();
        // After a No no result text is shown and the window stays open.
        EXPECT_FALSE(form.Label1->isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted) << "a No keeps the window open";
        EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Member Household\" = 1")), 4);
    }
    // The module in force before both windows, not maintenance, is back once they are gone.
    EXPECT_EQ(Program().ActiveModule, amNamesEntry);
}

TEST_P(GlobalChangesTest, AFailureMidwayChangesNothingAndIsShown)
{
    // The match ticks Carter, then fails while unticking Baker.
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Include Family in Directory\" = 0 WHERE \"Family ID Num\" = 2"));
    // Writing 0 to the field is refused, so the run fails at Baker after Carter's tick has already
    // been written.
    refuseWriting(QStringLiteral("FamilyRecords"), QStringLiteral("Member Household"), QStringLiteral("0"));
    TMemberHouseholdSetupForm form(db);
    prompts.thenAnswer(Answer::Yes);
    form.SetButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    // Two ticked families remain, the same as before the run, so Carter's written tick was undone
    // too.
    EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Member Household\" = 1")), 2)
        << "Carter's tick was rolled back";
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The shared tables keep what the main window gave them.
    EXPECT_EQ(person().masterLink()->master, &family());
    EXPECT_EQ(family().indexName().compare(QStringLiteral("Family ID Num Order"), Qt::CaseInsensitive), 0);
}

} // namespace

QEL_ON_EVERY_BACKEND(GlobalChangesTest);
