/*
 * Tests the window that attaches people to one item of the offices or talents pick list, and
 * removes them again. Each test builds its own form, chooses a menu, then picks an item and runs
 * the combo's change handler; only after that do the list of current names and the add and remove
 * commands work. People are added through the searching list of names, which positions the shared
 * people table, and the tests read the result back from the database and from CurrentNamesList.
 * The fixture adds a talents pick list to the offices data and clears it again on tear-down.
 */
#include "OfficesSet.h"

#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"

#include "support/ActiveWindow.h"
#include "support/SetUpBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::modules;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;
using Form = TAddNamesToMenuFieldForm;

namespace {

// Fixture for the add-names window, on top of the offices data with its people 1 to 6 and their
// offices.
class AddNamesToMenuFieldTest : public OfficesSetTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the talents pick list is filled, so the offices pick
        // lists exist as well.
        QEL_SET_UP_BASE(OfficesSetTest);
        // TalentsList is the global talents pick list; "Choir" is the item the tests choose.
        TalentsList = {QStringLiteral("Piano"), QStringLiteral("Choir")};
    }
    void TearDown() override
    {
        // The global list is emptied so no later test finds these talents.
        TalentsList.clear();
        OfficesSetTest::TearDown();
    }

    // Every call makes a new form on the test database and shows it, so no state carries over
    // between tests.
    std::unique_ptr<Form> window()
    {
        auto form = std::make_unique<Form>(db);
        form->FormShow();
        return form;
    }

    // The menu is chosen first because it decides which items MenuItemCombo holds; the item is
    // then found by its text and the change handler is called, as a user's choice would, to load
    // the holders into CurrentNamesList.
    void chooseItem(Form& form, Form::Menu menu, const QString& item)
    {
        form.ChooseMenu(menu);
        form.MenuItemCombo->setCurrentIndex(form.MenuItemCombo->findText(item));
        form.MenuItemComboChange();
    }

    // Reads the on-screen lines in display order, so the expected lists also check the sort.
    QStringList lines(Form& form)
    {
        QStringList texts;
        for (int i = 0; i < form.CurrentNamesList->count(); ++i)
            texts << form.CurrentNamesList->item(i)->text();
        return texts;
    }

    // Search moves the list of names, and the people table, onto the person the typed text
    // matches; the button then gives the chosen item to that person.
    void addPerson(Form& form, const QString& typed)
    {
        form.Names->Search(typed);
        form.AddNameButtonClick();
    }

    // Selects the line and scripts a Yes for the exact confirmation text, where \r is the line
    // break; a different text would leave the scripted answer unused.
    void removeLine(Form& form, int line)
    {
        form.CurrentNamesList->setCurrentRow(line);
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Delete this name from the list\rof names for this menu item?"));
        form.RemoveSelectedHolder();
    }
};

// People 5 (Jim Baker) and 4 (Sue Baker) are given the guild first, so the list's order comes from
// the sort and not from the order of insertion.
TEST_P(AddNamesToMenuFieldTest, HoldersInTheirOrdersAndAddedPeople)
{
    addOffice(5, QStringLiteral("St. Mary's Guild"));
    addOffice(4, QStringLiteral("St. Mary's Guild"));
    auto form = window();

    // With no item chosen, adding only shows a message.
    form->AddNameButtonClick();
    EXPECT_EQ(prompts.lastText(), "You have not selected a menu item yet!");

    // Offices: last name, then Goes By; an apostrophe in the item is only a value.
    chooseItem(*form, Form::mnOffices, QStringLiteral("St. Mary's Guild"));
    EXPECT_EQ(lines(*form), (QStringList{"Baker, Jim", "Baker, Sue"}));
    addPerson(*form, QStringLiteral("Carter"));
    addPerson(*form, QStringLiteral("Carter")); // twice gives two rows and two lines
    // Person 6 is Helen Carter; the office name is passed as a bound value because it holds an
    // apostrophe.
    EXPECT_EQ(count("Offices", "\"Indiv ID Num\" = 6 AND \"Office\" = ?", {QStringLiteral("St. Mary's Guild")}), 2);
    EXPECT_EQ(lines(*form), (QStringList{"Baker, Jim", "Baker, Sue", "Carter, Helen", "Carter, Helen"}));
    // After an addition the search box shows the person now chosen, ready for the next Enter.
    EXPECT_EQ(form->Names->SearchEdit()->text(), form->Names->ChosenName()) << "the box names the next person";

    // Talents: by last name only.
    chooseItem(*form, Form::mnTalents, QStringLiteral("Choir"));
    // Mary Anderson holds Choir in the base data; after she is added again, Choir has two rows.
    EXPECT_EQ(lines(*form), QStringList{"Anderson, Mary"});
    addPerson(*form, QStringLiteral("Anderson"));
    EXPECT_EQ(count("Talents", "\"Talent\" = 'Choir'"), 2);
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

// Removal must delete the Offices row behind the line, never a Talents row that has the same ID
// number.
TEST_P(AddNamesToMenuFieldTest, RemovalDeletesExactlyTheRowOfItsLine)
{
    // An office row and a talent row with the same key.
    const qint32 elder = stored("SELECT \"Offices ID Num\" FROM \"Offices\" WHERE \"Office\" = 'Elder'").toInt();
    // Talent rows are inserted until the new Talents ID reaches the Elder office's ID, so a
    // Talents row exists whose key could be confused with the office row's key.
    while (insert("Talents", "Talents ID Num", {{"Indiv ID Num", 5}, {"Talent", QStringLiteral("Choir")}}) < elder) {
    }
    const int talents = count("Talents");
    auto form = window();
    chooseItem(*form, Form::mnOffices, QStringLiteral("Elder"));
    ASSERT_EQ(lines(*form), QStringList{"Anderson, Bob"});

    // Another list is chosen; the holders of the Elder office stay on screen.
    form->ChooseMenu(Form::mnTalents);
    removeLine(*form, 0);
    EXPECT_EQ(count("Offices", "\"Office\" = 'Elder'"), 0);
    // An unchanged talents count shows that the Talents row with the same key was left alone.
    EXPECT_EQ(count("Talents"), talents);
    EXPECT_TRUE(lines(*form).isEmpty());

    // No line selected: a message, nothing removed.
    form->CurrentNamesList->clearSelection();
    form->RemoveSelectedHolder();
    EXPECT_EQ(prompts.lastText(), "You must click on a name first and then\rright click on the name to delete it.");
}

// The form takes over the people table while it is open; after it closes, the link, the index and
// the current person must be what they were before.
TEST_P(AddNamesToMenuFieldTest, ThePeopleTableIsLeftAsItWasFound)
{
    goToPerson(2, 5);
    {
        auto form = window();
        // While the form is open, the people table has no master link.
        EXPECT_FALSE(person().masterLink().has_value());
        chooseItem(*form, Form::mnOffices, QStringLiteral("Elder"));
        addPerson(*form, QStringLiteral("Carter"));
        // FormClose gives true when the form has closed.
        EXPECT_TRUE(form->FormClose());
    }
    // After the form has gone, the link, the index and person 5 are all back.
    ASSERT_TRUE(person().masterLink().has_value());
    EXPECT_EQ(person().indexName().toLower(), QStringLiteral("family id rank order"));
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 5);
}

// The secretary's way: a name typed, then Enter for each person in turn. After an addition and after
// a look at a family the grid stays where it was, so Enter never goes to the first person of the list.
TEST_P(AddNamesToMenuFieldTest, EnterGivesTheItemToTheNextPersonNotTheFirst)
{
    auto form = window();
    qint32 familyShownFor = 0;
    // The family window is replaced by a recorder of the person's ID, so no second window opens.
    form->ShowFamily = [&](qint32, qint32 indivId) { familyShownFor = indivId; };
    // The form has to be the active window for real key clicks to reach the focused widget.
    ASSERT_TRUE(qel::test::showActive(*form));
    chooseItem(*form, Form::mnOffices, QStringLiteral("Elder"));
    ASSERT_EQ(QApplication::focusWidget(), form->Names->SearchEdit());
    // Processing the events lets everything queued by the key press finish before the checks.
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // "Baker" matches Jim (5) first; Enter gives him Elder and moves on to Sue (4).
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Baker")); // Jim, then Sue
    enter();
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 4) << "the grid stands on the next person";
    EXPECT_EQ(form->Names->SearchEdit()->text(), QStringLiteral("Baker, Sue")) << "and the box names her";
    EXPECT_EQ(QApplication::focusWidget(), form->Names->SearchEdit());
    // Looking at the chosen person's family must not move the grid off Sue.
    form->NamesListMouseUp(); // Sue's family looked at: Sue stays chosen
    EXPECT_EQ(familyShownFor, 4);
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 4);
    enter();

    // Bob already held Elder; the list shows three names in their sorted order.
    EXPECT_EQ(lines(*form), (QStringList{"Anderson, Bob", "Baker, Jim", "Baker, Sue"}));
    EXPECT_EQ(count("Offices", "\"Office\" = 'Elder' AND \"Indiv ID Num\" = 1"), 1) << "Bob is not given it twice";
    EXPECT_EQ(count("Offices", "\"Office\" = 'Elder' AND \"Indiv ID Num\" = 5"), 1);
    EXPECT_EQ(count("Offices", "\"Office\" = 'Elder' AND \"Indiv ID Num\" = 4"), 1);
    // After Sue the grid moves on to Helen Carter (6), the next person in the list.
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 6);
    EXPECT_TRUE(form->FormClose());
}

} // namespace

// Instantiates the parameterised tests above for the database backends.
QEL_ON_EVERY_BACKEND(AddNamesToMenuFieldTest);
