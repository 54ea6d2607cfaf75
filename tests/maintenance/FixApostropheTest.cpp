// Removing apostrophes from menu fields: the first apostrophe of each value per run, only the
// values that hold one written, all or nothing.
#include "MaintenanceSet.h"

#include "core/picklists/PickLists.h"
#include "maintenance/frame/MenuFields.h"
#include "maintenance/menus/TFixApostropheForm.h"

#include <QComboBox>
#include <QListWidget>

using namespace qel::core;
using qel::maintenance::menuField;
using qel::maintenance::MenuField;
using qel::maintenance::TFixApostropheForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

using FixApostropheTest = MaintenanceSetTest;

// Each of the nine fields is run three times in a row: one value per person, two people holding
// apostrophes and one without, so each run strips one apostrophe and the counts shrink from 2 to 1
// to none.
TEST_P(FixApostropheTest, EachFieldLosesOneApostrophePerRunAndOnlyChangedPeopleAreStamped)
{
    // The loop index serves both as the index into this array and as the combo index, so the combo
    // must list these nine fields in this order.
    const MenuField fields[] = {MenuField::MembershipStatus, MenuField::SSDept, MenuField::Affiliation,
                                MenuField::Offices,          MenuField::Talents, MenuField::Activities,
                                MenuField::User1,            MenuField::User2,   MenuField::User4};
    for (int item = 0; item < 9; ++item) {
        const auto def = menuField(fields[item]);
        SCOPED_TRACE(def.field.toStdString());
        // Every person gets the same old date first, so only people written by this field's runs
        // can end up with a newer one.
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Update\" = ?"), {OldDate.toString(Qt::ISODate)});
        const auto give = [&](qint32 indivId, const QString& value) {
            // Per-person fields keep one row per item in their own table; the rest are a column of
            // Individuals, written in place.
            if (def.perPerson)
                addItem(def.table, def.field, indivId, value);
            else
                db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"%1\" = ? WHERE \"Indiv ID Num\" = ?").arg(def.field),
                        {value, indivId});
        };
        // People without seeded rows, so each holds one value.
        give(3, QStringLiteral("Men's Elders'"));
        // "Plain" has no apostrophe, so it is not counted in the question and must come out
        // unchanged at the end.
        give(5, QStringLiteral("Plain"));
        // The apostrophe here is the first character, so removing it leaves "50%".
        give(6, QStringLiteral("'50%"));
        // Each person holds a single value, so the one stored value read here is the whole of what
        // that person has in the field.
        const auto heldBy = [&](qint32 indivId) {
            return stored(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"Indiv ID Num\" = ?").arg(def.field, def.table),
                          {indivId})
                .toString();
        };

        TFixApostropheForm form(db);
        form.FieldCombo->setCurrentIndex(item);
        // Two values hold an apostrophe (people 3 and 6), hence "2 values".
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Remove the first apostrophe from 2 values of \"%1\"?").arg(def.name));
        form.OKButtonClick();
        EXPECT_EQ(prompts.lastText(), QStringLiteral("Done."));
        // Only the first apostrophe goes per run, so the trailing one survives into the next run.
        EXPECT_EQ(heldBy(3), QStringLiteral("Mens Elders'"));
        EXPECT_EQ(heldBy(6), QStringLiteral("50%"));
        const QStringList stamped{QStringLiteral("Thomas"), QStringLiteral("Helen")};
        // A per-person field is written in its own table, so no Individuals row is stamped;
        // otherwise only the two people whose value changed are.
        EXPECT_EQ(touched(), def.perPerson ? QStringList() : stamped);

        // Only person 3's value still holds an apostrophe, so the count drops to one.
        prompts.thenAnswer(Answer::Yes, QStringLiteral("from 1 value"));
        form.OKButtonClick();
        EXPECT_EQ(heldBy(3), QStringLiteral("Mens Elders"));
        // Nothing left: no question, and still "Done.".
        form.OKButtonClick();
        // The last run finds no apostrophe, asks nothing and still reports "Done.".
        EXPECT_EQ(prompts.lastText(), QStringLiteral("Done."));
        // No scripted answer may be left over, which would mean a question was expected but never
        // asked.
        EXPECT_FALSE(prompts.pending());
        EXPECT_EQ(heldBy(5), QStringLiteral("Plain"));
    }
}

// Index 3 selects Offices, the same position it has in the field list of the first test.
TEST_P(FixApostropheTest, TheListShowsThePickListWhichStaysAsItIs)
{
    Program().OfficesPickList = {QStringLiteral("Elder's Aide"), QStringLiteral("Deacon")};
    TFixApostropheForm form(db);
    form.FieldCombo->setCurrentIndex(3);
    // The list is filled from the global Offices pick list, not from the stored entries.
    ASSERT_EQ(form.MenuList->count(), 2);
    EXPECT_EQ(form.MenuList->item(0)->text(), QStringLiteral("Elder's Aide"));
    // Running the removal leaves the pick list item with its apostrophe.
    form.OKButtonClick(); // no office holds an apostrophe
    EXPECT_EQ(Program().OfficesPickList.first(), QStringLiteral("Elder's Aide"));

    // Text typed into the combo that matches no field leaves the list empty.
    form.FieldCombo->setEditText(QStringLiteral("Elders"));
    EXPECT_EQ(form.MenuList->count(), 0);
    // Prompts are cleared so that only what the next click shows is counted.
    prompts.clear();
    form.OKButtonClick();
    ASSERT_EQ(prompts.shown().size(), 1u) << "a typed text names no field";
    EXPECT_TRUE(prompts.shown().back().refusal);
    // The pick list is global program state, so it is emptied before the next test runs.
    Program().OfficesPickList.clear();
}

TEST_P(FixApostropheTest, AFailureMidwayChangesNothing)
{
    // Three offices, each with one apostrophe, so one run has three rows to write.
    addItem(QStringLiteral("Offices"), QStringLiteral("Office"), 2, QStringLiteral("Elder's Aide"));
    addItem(QStringLiteral("Offices"), QStringLiteral("Office"), 3, QStringLiteral("Usher's Aide"));
    addItem(QStringLiteral("Offices"), QStringLiteral("Office"), 5, QStringLiteral("Greeter's Aide"));
    // The second row written fails.
    refuseWriting(QStringLiteral("Offices"), QStringLiteral("Office"), QStringLiteral("Ushers Aide"));
    // The refused value is the second of the three rows, so the first row has already been written
    // when the failure comes.
    TFixApostropheForm form(db);
    form.FieldCombo->setCurrentIndex(3);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("3 values"));
    form.OKButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_NE(prompts.lastText(), QStringLiteral("Done."));
    // All three rows still hold an apostrophe, so the first row's write was undone along with the
    // rest.
    EXPECT_EQ(count(QStringLiteral("Offices"), QStringLiteral("\"Office\" LIKE '%''%'")), 3);
}

} // namespace

QEL_ON_EVERY_BACKEND(FixApostropheTest);
