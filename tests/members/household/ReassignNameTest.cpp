/*
 * Tests of the dialog that moves a person from another household into a target family, run once
 * per database backend over two seeded households: Brown & Green with two members and Young with
 * three. Each test builds the dialog for the target family, narrows its name list to the Young
 * family, and steps to the row after Kate, which is Zachary. It then checks where the move leaves
 * him: family, rank and name. SetUp resets the shared program preferences each time, because the
 * name-mode test saves a choice that a later dialog reads back.
 */
#include "members/MembersSet.h"

#include "core/settings/TPreferences.h"
#include "members/household/TReassignNameForm.h"
#include "widgets/SearchingList.h"
#include "support/ScriptedPrompts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

class ReassignNameTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        Program().DataPath = data.set.dataPath();
        Program().GlobalPreferences = TPreferences();
        // Start in First Name mode, so the name column and the button captions begin from a known
        // state.
        Program().GlobalPreferences.setPickersUseGoesBy(false);
        target = data.addFamily("Brown & Green");
        data.addPerson(target, 1, "Brown", "Alan", "Al");
        data.addPerson(target, 2, "Green", "Beth", "Beth");
        const qint32 from = data.addFamily("Young");
        data.addPerson(from, 1, "Young", "Kate", "Katie");
        // Zachary is kept because the tests reach him as the second Young row, after Kate, in
        // last-name and first-name order.
        young = data.addPerson(from, 2, "Young", "Zachary", "Zack");
        data.addPerson(from, 3, "Young", "Zoe", "Zoe");
    }

    // Reads one stored field of the person whose "Indiv ID Num" is id, straight from the data set
    // rather than through the dialog.
    QVariant person(qint32 id, const QString& field) const
    {
        return data.value("Individuals", field, "Indiv ID Num", id);
    }

    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qint32 target = 0, young = 0;
};

TEST_P(ReassignNameTest, TheChosenPersonBecomesTheNextMemberOfTheFamilyOnScreen)
{
    TReassignNameForm form(data.db, target, "Brown & Green");
    form.ReassignRank = 3;
    EXPECT_EQ(Program().LookupFamilyID, target);
    // The doubled ampersand is how a Qt button caption shows a literal '&'; a single one would
    // mark a keyboard mnemonic.
    EXPECT_EQ(form.ReassignButton->text(), "Reassign name to Brown && Green");
    EXPECT_EQ(form.SwapFirstNameButton->text(), "Use Goes By instead of First Name");
    EXPECT_EQ(form.rtbIndivInfo().indexName().toUpper(), "LAST NAME AND FIRST NAME ORDER");

    QTest::keyClicks(form.NamesSearch()->SearchEdit(), "young");
    form.rtbIndivInfo().next(); // Zachary, after Kate
    ASSERT_EQ(form.rtbIndivInfo().value("Indiv ID Num").toInt(), young);
    form.ReassignButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.MovedIndivID, young);
    EXPECT_EQ(person(young, "Family ID Num").toInt(), target);
    EXPECT_EQ(person(young, "Family Rank Order").toInt(), 3);
    EXPECT_EQ(person(young, "First Name").toString(), "Zachary");
}

TEST_P(ReassignNameTest, ADoubleClickMovesThePersonOnceAndCloses)
{
    TReassignNameForm form(data.db, target, "Brown & Green");
    form.ReassignRank = 3;
    form.NamesSearch()->Search("Young");
    form.rtbIndivInfo().next();
    DatasetGrid* grid = form.NamesSearch()->NamesList();
    // Two choices in a row, then the button: the member count of 3 (two originals plus Zachary)
    // and rank 3 show that he was moved only once.
    emit grid->chosen();
    emit grid->chosen(); // the second click of a slow double-click, or the Enter key after it
    form.ReassignButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(person(young, "Family Rank Order").toInt(), 3);
    EXPECT_EQ(data.db.scalar("SELECT COUNT(*) FROM \"Individuals\" WHERE \"Family ID Num\" = ?", {target}).toInt(), 3);
}

TEST_P(ReassignNameTest, TheNameModeSwitchesColumnsAndIsKeptForEveryWorkstation)
{
    TReassignNameForm form(data.db, target, "Brown & Green");
    const auto columnTitle = [&] {
        // Column 2 of the names list is the one that switches between First Name and Goes By.
        return form.NamesSearch()->NamesList()->model()->headerData(2, Qt::Horizontal).toString();
    };
    EXPECT_EQ(columnTitle(), "First Name");
    form.SwapFirstNameButtonClick();
    EXPECT_TRUE(form.UseGoesBy);
    EXPECT_EQ(columnTitle(), "Goes By");
    EXPECT_EQ(form.SwapFirstNameButton->text(), "Use First Name instead of Goes By");
    EXPECT_EQ(form.rtbIndivInfo().indexName().toUpper(), "LAST NAME AND GOES BY ORDER");
    // A fresh preferences object loaded from the data path shows that the choice was written out,
    // not only held in memory.
    TPreferences saved;
    ASSERT_TRUE(saved.LoadPreferences(Program().DataPath));
    EXPECT_TRUE(saved.PickersUseGoesBy());

    // A second dialog built afterwards starts in Goes By mode, so it reads the saved choice.
    TReassignNameForm next(data.db, target, "Brown & Green");
    EXPECT_TRUE(next.UseGoesBy);
}


QEL_ON_EVERY_BACKEND(ReassignNameTest);

} // namespace
