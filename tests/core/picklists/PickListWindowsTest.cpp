/*
 * Tests three pick-list windows: the menu editor TEditMenusForm, the history-list form
 * TQELListsForm and the multi-pick dialog TpnPickFromMenuForm. Each editor test puts a memo into
 * an in-memory store and loads every list from it into Program(). It then opens the editor on that
 * list and checks three things: the table rows, the memos and write count the store receives, and
 * the program-wide lists. Prompts are answered from a script queued before the click that asks,
 * and shown prompts are counted by kind. Program() is shared by all tests, so each test sets or
 * loads the lists it reads.
 */
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListText.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/picklists/TQELListsForm.h"
#include "core/picklists/TpnPickFromMenuForm.h"

#include "core/settings/TPreferences.h"
#include "platform/db/Error.h"
#include "support/Controls.h"
#include "support/MemoryPickListStore.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::control;
using qel::test::ScriptedPrompts;

namespace {

// The user lists are named after the captions of the user fields.
void setUserCaptions()
{
    // Only user fields 1, 2 and 4 get captions; the menu checks below look at exactly those three
    // entries.
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, "Gifts");
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser2, "Hobbies");
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser4, "Ethnicity");
}

// Each test gets a fresh prompt script, store and editor; SetUp sets the captions first, since
// window titles and menu texts are built from them.
class EditMenusTest : public ::testing::Test {
protected:
    void SetUp() override { setUserCaptions(); }

    // Loads `memo` as the stored list `id` and opens the editor on it.
    void open(PickListId id, const QString& memo)
    {
        // The memo keeps whatever line break the test writes, "\r" or "\r\n"; LoadPickLists has to
        // run before SelectList so that the editor opens on the list just stored.
        store.memos[id] = memo;
        LoadPickLists(store);
        // The editor picks lists by its own number, and the result is dereferenced unchecked, so
        // only lists the editor offers may be passed here.
        form.SelectList(*EditorNumberOfPickList(id));
    }

    QTableWidget* rows() { return control<QTableWidget>(form, "MenuEditor"); }
    // Rows never filled have no item at all; those read as an empty string.
    QString row(int r) { return rows()->item(r, 0) ? rows()->item(r, 0)->text() : QString(); }
    // Sets the cell's item directly, as a finished typing would, without opening a cell editor.
    void typeInto(int r, const QString& text) { rows()->setItem(r, 0, new QTableWidgetItem(text)); }
    void click(const char* button) { control<QPushButton>(form, button)->click(); }

    ScriptedPrompts prompts;
    qel::test::MemoryPickListStore store;
    // Declared after store because the form is built from a reference to it, and members are
    // initialised in declaration order.
    TEditMenusForm form{store};
};

// A fresh editor always has 300 rows. Opening splits the memo on a bare "\r" into one row per item
// and leaves the rest blank.
TEST_F(EditMenusTest, ChoosingAListFillsTheRowsAndTheCaption)
{
    EXPECT_EQ(form.windowTitle(), "Edit Menus");
    EXPECT_EQ(rows()->rowCount(), 300);
    open(PickListId::MarStat, "Married\rSingle");
    EXPECT_EQ(form.windowTitle(), "Edit Marital Status Pick List");
    EXPECT_EQ(row(0), "Married");
    EXPECT_EQ(row(1), "Single");
    EXPECT_EQ(row(2), "");

    // The menu chooses lists by number; the user lists are named by their captions.
    QMenu* menu = control<QMenu>(form, "SelectMenu");
    // Menu entry 6 is the first user list, so the window title takes the caption "Gifts".
    control<QAction>(*menu, "SelectList6")->trigger();
    EXPECT_EQ(form.ListNumber(), 6);
    EXPECT_EQ(form.windowTitle(), "Edit Gifts Pick List");
    // Before the form is shown, the menu texts carry no captions; show() rebuilds them to read
    // "Caption (User &n)".
    EXPECT_EQ(control<QAction>(*menu, "SelectList7")->text(), "User &2");
    form.show();
    EXPECT_EQ(control<QAction>(*menu, "SelectList6")->text(), "Gifts (User &1)");
    EXPECT_EQ(control<QAction>(*menu, "SelectList7")->text(), "Hobbies (User &2)");
    EXPECT_EQ(control<QAction>(*menu, "SelectList10")->text(), "Ethnicity (User &4)");
}

// Of the six lines here, the four trailing blanks are dropped on saving and the inner blank is
// kept. The store gets three lines joined by "\r\n", and the program list gets the same three
// items.
TEST_F(EditMenusTest, SavingDropsTrailingBlankRowsAndKeepsInnerOnes)
{
    open(PickListId::Activities, "Scouts\r\n\r\nSoccer\r\n\r\n\r\n\r\n");
    click("SaveButton");
    EXPECT_EQ(store.memos.value(PickListId::Activities), "Scouts\r\n\r\nSoccer");
    EXPECT_EQ(Program().ActivitiesPickList, (QStringList{"Scouts", "", "Soccer"}));

    // Row 3 stays blank, so typing into row 4 turns it into an inner blank: five lines, two of
    // them empty.
    typeInto(4, "Choir");
    click("SaveButton");
    EXPECT_EQ(store.memos.value(PickListId::Activities), "Scouts\r\n\r\nSoccer\r\n\r\nChoir");

    // Blanking all five rows saves an empty memo and empties the program list as well.
    for (int r = 0; r < 5; ++r)
        typeInto(r, "");
    click("SaveButton");
    EXPECT_EQ(store.memos.value(PickListId::Activities), "");
    EXPECT_TRUE(Program().ActivitiesPickList.isEmpty());
}

// A 35-character item shows as its first 30 characters in the row and is saved cut to those 30.
TEST_F(EditMenusTest, LongItemsAreCutToThirtyCharacters)
{
    const QString longItem = QString(35, u'x');
    open(PickListId::Offices, "Elder\r" + longItem);
    EXPECT_EQ(row(1), QString(30, u'x'));
    form.SaveChanges();
    EXPECT_EQ(store.memos.value(PickListId::Offices), "Elder\r\n" + QString(30, u'x'));
}

// Each case uses a fresh editor on the same store. Companion mode has to be set before a list is
// selected.
TEST_F(EditMenusTest, TheCompanionEditorTakesTwentyCharactersTypedIntoARowTheMainOneThirty)
{
    struct Case {
        bool companion;
        int width;
    };
    for (const Case c : {Case{false, 30}, Case{true, 20}}) {
        TEditMenusForm editor(store);
        if (c.companion)
            editor.SetCompanionLists();
        editor.SelectList(*EditorNumberOfPickList(PickListId::Titles));
        auto* table = control<QTableWidget>(editor, "MenuEditor");
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Mr")));
        // Only an open cell editor exposes the QLineEdit whose maxLength is checked; it is closed
        // again before the editor goes out of scope.
        table->openPersistentEditor(table->item(0, 0));
        auto* line = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(0, 0)));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->maxLength(), c.width) << c.companion;
        table->closePersistentEditor(table->item(0, 0));
    }
}

// currentRow is made current before the button named by button is clicked; after is the program
// list expected from then on.
struct LineCase {
    const char* name;
    const char* button;
    int currentRow;
    QStringList after;
};

class EditMenusLineTest : public EditMenusTest, public ::testing::WithParamInterface<LineCase> {};

// Insert puts a blank at the current row and pushes the rest down; for example, row 2 gives
// "Mr","Mrs","","Miss". Delete removes the current row. On a row past the last item, both leave
// the list alone. The program list changes at once, the current row stays put and nothing is
// written to the store.
TEST_P(EditMenusLineTest, InsertAndDeleteWorkAtTheCurrentRowWithoutSaving)
{
    const LineCase& c = GetParam();
    open(PickListId::Titles, "Mr\rMrs\rMiss");
    rows()->setCurrentCell(c.currentRow, 0);
    click(c.button);

    EXPECT_EQ(Program().TitlesPickList, c.after);
    for (int r = 0; r < c.after.size(); ++r)
        EXPECT_EQ(row(r), c.after.at(r)) << r;
    EXPECT_EQ(rows()->currentRow(), c.currentRow);
    EXPECT_EQ(store.writes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EditMenusLineTest,
    ::testing::Values(LineCase{"insertFirst", "InsertButton", 0, {"", "Mr", "Mrs", "Miss"}},
                      LineCase{"insertMiddle", "InsertButton", 2, {"Mr", "Mrs", "", "Miss"}},
                      LineCase{"insertAfterEnd", "InsertButton", 7, {"Mr", "Mrs", "Miss"}},
                      LineCase{"deleteMiddle", "DeleteButton", 1, {"Mr", "Miss"}},
                      LineCase{"deleteLast", "DeleteButton", 2, {"Mr", "Mrs"}},
                      LineCase{"deleteAfterEnd", "DeleteButton", 9, {"Mr", "Mrs", "Miss"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no rows holding anything, neither call rebuilds the program list, so the value set just
// before survives.
TEST_F(EditMenusTest, InsertAndDeleteDoNothingOnAnEmptyEditor)
{
    open(PickListId::User2, "");
    Program().User2PickList = QStringList{"kept"}; // only rebuilt from rows that hold something
    form.InsertLine();
    form.DeleteLine();
    EXPECT_EQ(Program().User2PickList, QStringList{"kept"});
}

// Loading 305 items shows only the first 300, so row 299 holds "300".
TEST_F(EditMenusTest, AFullListTakesNoFurtherLineAndShowsOnlyThreeHundredRows)
{
    QStringList many;
    for (int i = 1; i <= 305; ++i)
        many.append(QString::number(i));
    open(PickListId::Talents, many.join("\r"));
    EXPECT_EQ(row(299), "300");

    rows()->setCurrentCell(0, 0);
    // With all 300 rows filled, the insert is refused with one information prompt. The program
    // list is still rebuilt from the rows, now 300 items, "1" to "300".
    form.InsertLine();
    EXPECT_EQ(Program().TalentsPickList.size(), 300);
    EXPECT_EQ(Program().TalentsPickList.first(), "1");
    EXPECT_EQ(Program().TalentsPickList.last(), "300");
    // Saying so: the last item would have been pushed out of the rows unseen.
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().startsWith("The list is full: it holds 300 items.")) << prompts.lastText().toStdString();

    // Saving writes only the 300 rows, so items 301 to 305 are no longer in the stored memo.
    form.SaveChanges();
    EXPECT_EQ(MemoToLines(store.memos.value(PickListId::Talents)).size(), 300);
}

TEST_F(EditMenusTest, SortPutsBlankItemsFirstIgnoresCaseAndSaves)
{
    // Split on "\r", this gives beta,"",Alpha,"",gamma,Delta plus three trailing blanks, which are
    // dropped. Sorting ignores case and puts the two inner blanks first.
    open(PickListId::MemStat, "beta\r\rAlpha\r\rgamma\rDelta\r\r\r");
    click("SortButton");
    const QStringList sorted{"", "", "Alpha", "beta", "Delta", "gamma"};
    EXPECT_EQ(Program().MemStatPickList, sorted);
    EXPECT_EQ(row(2), "Alpha");
    // Sorting also saves at once, with "\r\n" breaks.
    EXPECT_EQ(store.memos.value(PickListId::MemStat), LinesToMemo(sorted, MemoBreakCRLF));
}

// question is matched against the confirmation shown, answer is the scripted reply, saved is the
// memo expected afterwards, and writes is the expected number of store writes.
struct RestoreCase {
    const char* name;
    PickListId list;
    QString stored;
    const char* question; // part of the question asked first; nullptr: none
    qel::ui::Answer answer;
    QString saved;
    int writes;
};

class EditMenusRestoreTest : public EditMenusTest, public ::testing::WithParamInterface<RestoreCase> {};

// An unsaved edit sits in row 10 before restoring. When the list is written, the restored rows
// replace it, so row 10 reads empty. Any confirmation is asked once and marked irreversible.
TEST_P(EditMenusRestoreTest, RestoreDefaultsAsksFirstThenReplacesTheListAndSaves)
{
    const RestoreCase& c = GetParam();
    open(c.list, c.stored);
    if (c.question)
        prompts.thenAnswer(c.answer, QString::fromLatin1(c.question));
    typeInto(10, "unsaved edit");
    click("RestoreButton");
    EXPECT_EQ(store.memos.value(c.list), c.saved);
    EXPECT_EQ(store.writes, c.writes);
    if (c.question) {
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 1);
        EXPECT_EQ(prompts.shown().front().stake, qel::ui::Stake::Irreversible);
    }
    if (c.writes) {
        EXPECT_EQ(row(10), "");
    }
}

using qel::ui::Answer;
INSTANTIATE_TEST_SUITE_P(
    Lists, EditMenusRestoreTest,
    ::testing::Values(
        RestoreCase{"titles", PickListId::Titles, "Pastor", "default items?", Answer::Yes,
                    "Mr\r\nMrs\r\nMiss\r\nMs\r\nDr\r\nReverend\r\nBishop", 1},
        RestoreCase{"titlesKeptOnNo", PickListId::Titles, "Pastor", "default items?", Answer::No, "Pastor", 0},
        RestoreCase{"user1EmptiesOnYes", PickListId::User1, "One\rTwo", "empties it", Answer::Yes, "", 1},
        RestoreCase{"user1KeptOnNo", PickListId::User1, "One\rTwo", "empties it", Answer::No, "One\rTwo", 0},
        RestoreCase{"user2KeptOnNo", PickListId::User2, "One", "empties it", Answer::No, "One", 0},
        RestoreCase{"affiliationKeptOnNo", PickListId::Affiliation, "North", "empties it", Answer::No, "North", 0},
        RestoreCase{"castRolesKeepItsItems", PickListId::CastRoles, "Mary\rJoseph", nullptr, Answer::Yes,
                    "Mary\r\nJoseph", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// EditorExit checks only the current row. Leaving row 0 passes even though row 1 holds an
// apostrophe; leaving row 1 fails with one warning. The text itself is kept.
TEST_F(EditMenusTest, AnApostropheIsWarnedAboutWhenLeavingTheRowsAndKept)
{
    open(PickListId::Organizations, "Local church");
    typeInto(1, "St. Mary's");
    rows()->setCurrentCell(0, 0);
    EXPECT_TRUE(form.EditorExit());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 0);

    rows()->setCurrentCell(1, 0);
    EXPECT_FALSE(form.EditorExit());
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), "You cannot use an apostrophe in a menu choice. That\r"
                                  "character creates problems in the data file.");
    EXPECT_EQ(row(1), "St. Mary's");
}

// The form must be shown and active for focus changes to happen. Moving focus from the rows to a
// button runs the same check, warns and puts focus back on the rows.
TEST_F(EditMenusTest, MovingTheFocusOffTheRowsRunsTheCheck)
{
    open(PickListId::Organizations, "Mary's");
    form.show();
    QApplication::setActiveWindow(&form);
    rows()->setCurrentCell(0, 0);
    rows()->setFocus();
    control<QPushButton>(form, "SortButton")->setFocus();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(rows()->hasFocus());
}

// With writeError set, every store write fails with that message. The Save button shows it as an
// error prompt, while a direct SaveChanges throws DatabaseError.
TEST_F(EditMenusTest, ADatabaseErrorOnSaveIsShownByTheButtonAndThrownByTheCall)
{
    open(PickListId::Joining, "Baptism");
    store.writeError = QStringLiteral("You do not have rights to change the pick lists.");
    click("SaveButton");
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(prompts.lastText(), "You do not have rights to change the pick lists.");
    EXPECT_THROW(form.SaveChanges(), qel::db::DatabaseError);
}

// Blanks around an item are trimmed, and an all-blank row becomes an empty line. Rows Member,
// Visitor, (none), "   ", Friend... save as five lines, two of them empty.
TEST_F(EditMenusTest, BlanksTypedAroundAnItemAreNoPartOfIt)
{
    open(PickListId::MemStat, "Member");
    typeInto(1, "  Visitor ");
    typeInto(3, "   ");
    typeInto(4, " Friend of the church");
    click("SaveButton");
    EXPECT_EQ(store.memos.value(PickListId::MemStat), "Member\r\nVisitor\r\n\r\n\r\nFriend of the church");
}

// closes says whether the window should be hidden after Close.
struct UnsavedCase {
    const char* name;
    Answer answer;
    bool closes;
    const char* memo;        // stored afterwards
    const char* firstItem;   // of the program-wide list afterwards
};

class EditMenusUnsavedTest : public EditMenusTest, public ::testing::WithParamInterface<UnsavedCase> {};

// Rows typed or lines inserted and then closed without "Save changes" were lost without a word.
TEST_P(EditMenusUnsavedTest, ClosingWithRowsNotSavedAsksFirst)
{
    const UnsavedCase& c = GetParam();
    open(PickListId::MemStat, "Member");
    form.show();
    rows()->setCurrentCell(0, 0);
    click("InsertButton");
    typeInto(0, "Visitor");
    prompts.thenAnswer(c.answer, "Save the changes to this list?");
    click("CloseButton");
    EXPECT_EQ(form.isVisible(), !c.closes);
    EXPECT_EQ(store.memos.value(PickListId::MemStat), QString::fromLatin1(c.memo));
    EXPECT_EQ(Program().MemStatPickList.value(0), QString::fromLatin1(c.firstItem));
    // hide() sends no close event, so it asks nothing and leaves the form ready for teardown.
    form.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditMenusUnsavedTest,
    ::testing::Values(UnsavedCase{"yesSaves", Answer::Yes, true, "Visitor\r\nMember", "Visitor"},
                      UnsavedCase{"noDropsTheLines", Answer::No, true, "Member", "Member"},
                      UnsavedCase{"cancelKeepsTheWindow", Answer::Cancel, false, "Member", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditMenusTest, ARowStillBeingTypedCountsWhenChoosingAnotherList)
{
    open(PickListId::MemStat, "Member");
    form.show();
    QApplication::setActiveWindow(&form);
    rows()->setCurrentCell(1, 0);
    // An empty item is set first so that editItem has an item to open a cell editor on.
    typeInto(1, "");
    rows()->editItem(rows()->item(1, 0));
    // This local shadows the fixture's open(). The text stays in the open cell editor and is never
    // committed to the item.
    auto* open = qobject_cast<QLineEdit*>(rows()->indexWidget(rows()->currentIndex()));
    ASSERT_NE(open, nullptr);
    open->setText("Visitor");
    prompts.thenAnswer(Answer::Yes, "Save the changes to this list?");
    // Text still in a cell editor counts as a change: switching lists asks once, saves
    // "Member\r\nVisitor", then moves to list 9.
    control<QAction>(*control<QMenu>(form, "SelectMenu"), "SelectList9")->trigger();
    EXPECT_EQ(store.memos.value(PickListId::MemStat), "Member\r\nVisitor");
    EXPECT_EQ(form.ListNumber(), 9);

    // Nothing typed: no question.
    form.SelectList(1);
    // Nothing was typed in list 9, so switching again asks no second question.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 1);
    form.hide();
}

// History-list editor

class ListsFormTest : public ::testing::Test {
protected:
    // Three entries are loaded, then the form is shown; showing clears the changed flag.
    void SetUp() override
    {
        form.SetEntries({"Springfield", "Riverside", "Oakdale"});
        form.show();
    }

    ScriptedPrompts prompts;
    TQELListsForm form;
};

// The entry takes at most 40 characters, and Save is enabled only while it holds text. Saving
// appends the text, clears the entry, marks the list changed and leaves the window open.
TEST_F(ListsFormTest, SaveToListIsEnabledByTextAndAppendsIt)
{
    auto* entry = control<QLineEdit>(form, "NewEntryEdit");
    auto* save = control<QPushButton>(form, "SaveToListButton");
    EXPECT_EQ(form.windowTitle(), "QEL History List Maintenance");
    EXPECT_EQ(entry->maxLength(), 40);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(form.ListChanged());

    entry->setText("Lakeview");
    EXPECT_TRUE(save->isEnabled());
    save->click();
    EXPECT_EQ(form.Entries(), (QStringList{"Springfield", "Riverside", "Oakdale", "Lakeview"}));
    EXPECT_TRUE(entry->text().isEmpty());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(form.ListChanged());
    EXPECT_TRUE(form.isVisible());
}

// The blank line sorts to the top; neither inserting a blank nor sorting marks the list changed.
TEST_F(ListsFormTest, BlankLinesAndSortingDoNotCountAsChanges)
{
    control<QPushButton>(form, "InsertBlankButton")->click();
    control<QPushButton>(form, "SortButton")->click();
    EXPECT_EQ(form.Entries(), (QStringList{"", "Oakdale", "Riverside", "Springfield"}));
    EXPECT_FALSE(form.ListChanged());
}

// Clearing asks first. No keeps all three entries and the list unchanged; Yes empties it and marks
// it changed.
TEST_F(ListsFormTest, ClearAllAsksFirst)
{
    prompts.thenAnswer(qel::ui::Answer::No, "Are you sure?");
    control<QPushButton>(form, "ClearAllButton")->click();
    EXPECT_EQ(form.Entries().size(), 3);
    EXPECT_FALSE(form.ListChanged());

    prompts.thenAnswer(qel::ui::Answer::Yes, "Are you sure?");
    control<QPushButton>(form, "ClearAllButton")->click();
    EXPECT_TRUE(form.Entries().isEmpty());
    EXPECT_TRUE(form.ListChanged());
}

// Delete with no current entry does nothing; with row 1 current, it removes "Riverside".
TEST_F(ListsFormTest, TheDeleteKeyRemovesTheSelectedEntry)
{
    QListWidget* list = control<QListWidget>(form, "List");
    QTest::keyClick(list, Qt::Key_Delete); // nothing selected
    EXPECT_FALSE(form.ListChanged());

    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(form.Entries(), (QStringList{"Springfield", "Oakdale"}));
    EXPECT_TRUE(form.ListChanged());
}

// MoveEntry(0, 2) takes Springfield out and puts it at row 2, giving Riverside, Oakdale,
// Springfield; MoveEntry(2, 0) puts it back.
TEST_F(ListsFormTest, MovingAnEntryPlacesItAtTheDropRow)
{
    form.MoveEntry(0, 2);
    EXPECT_EQ(form.Entries(), (QStringList{"Riverside", "Oakdale", "Springfield"}));
    EXPECT_TRUE(form.ListChanged());
    form.MoveEntry(2, 0);
    EXPECT_EQ(form.Entries(), (QStringList{"Springfield", "Riverside", "Oakdale"}));
}

// Several changes are made, then hiding and showing again clears the changed flag, whatever
// happened before.
TEST_F(ListsFormTest, OpeningTheWindowAgainStartsUnchanged)
{
    form.SaveToList();
    form.InsertBlankLine();
    control<QLineEdit>(form, "NewEntryEdit")->setText("x");
    form.SaveToList();
    ASSERT_TRUE(form.ListChanged());
    form.hide();
    form.show();
    EXPECT_FALSE(form.ListChanged());
}

// Multi-pick dialog

struct KindCase {
    PickListId list;
    const char* caption;
    const char* label;
    QStringList items;
};

class PickFromMenuKindTest : public ::testing::TestWithParam<KindCase> {};

// All program lists read here are set first, since Program() is shared between tests; Family
// Status is not set and shows fixed items. A blank item is listed like any other. User lists are
// named by their captions in both title and label.
TEST_P(PickFromMenuKindTest, EachKindShowsItsList)
{
    const KindCase& c = GetParam();
    Program().MemStatPickList = QStringList{"Active Member", "", "Homebound"};
    Program().OfficesPickList = QStringList{"Elder"};
    Program().SSPickList = QStringList{"Youth"};
    Program().TalentsPickList = QStringList{"Piano"};
    Program().ActivitiesPickList = QStringList{"Scouts"};
    Program().User1PickList = QStringList{"U1"};
    Program().User2PickList = QStringList{"U2"};
    setUserCaptions();

    TpnPickFromMenuForm form;
    ASSERT_TRUE(form.Prepare(c.list));
    EXPECT_EQ(form.windowTitle(), c.caption);
    EXPECT_EQ(control<QLabel>(form, "PickListLabel")->text(), c.label);
    QStringList shown;
    for (int i = 0; i < form.PickList()->count(); ++i)
        shown.append(form.PickList()->item(i)->text());
    EXPECT_EQ(shown, c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickFromMenuKindTest,
    ::testing::Values(
        KindCase{PickListId::MemStat, "Pick Membership Status", "Membership Status Pick List", {"Active Member", "", "Homebound"}},
        KindCase{PickListId::Offices, "Pick Offices", "Offices Pick List", {"Elder"}},
        KindCase{PickListId::SS, "Pick SS Class/Division", "SS Pick List", {"Youth"}},
        KindCase{PickListId::Talents, "Pick Talents", "Talents Pick List", {"Piano"}},
        KindCase{PickListId::Activities, "Pick Activities", "Activities Pick List", {"Scouts"}},
        KindCase{PickListId::User1, "Pick Gifts", "Gifts Pick List", {"U1"}},
        KindCase{PickListId::User2, "Pick Hobbies", "Hobbies Pick List", {"U2"}},
        KindCase{PickListId::FamilyStatus, "Pick Family Status", "Family Status Pick List",
                 {"Husband", "Wife", "Single Adult", "Single Parent", "Minor Child", "Adult Child",
                  "Other Dependant", "Partner", "Organization"}}));

// Lists the dialog does not offer make Execute return Rejected without showing the dialog or
// filling the list.
TEST(PickFromMenuTest, AListNotOfferedReturnsAtOnce)
{
    TpnPickFromMenuForm form;
    EXPECT_EQ(form.Execute(PickListId::Affiliation), QDialog::Rejected);
    EXPECT_EQ(form.Execute(PickListId::OfficesPosition), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.PickList()->count(), 0);
}

// Adding with nothing picked adds nothing. Picks are added in list order, so Piano (index 1) comes
// before Guitar (index 3) whatever order they were selected in, and picking Piano again adds it
// twice.
TEST(PickFromMenuTest, PicksAreAddedInListOrderTwiceIfPickedTwiceAndRemovedOneByOne)
{
    Program().TalentsPickList = QStringList{"Choir", "Piano", "Organ", "Guitar"};
    TpnPickFromMenuForm form;
    ASSERT_TRUE(form.Prepare(PickListId::Talents));
    auto* add = control<QPushButton>(form, "AddPicksButton");
    auto* remove = control<QPushButton>(form, "RemoveItemButton");

    add->click(); // nothing picked
    EXPECT_TRUE(form.Selections().isEmpty());

    form.PickList()->item(3)->setSelected(true);
    form.PickList()->item(1)->setSelected(true);
    add->click();
    form.PickList()->clearSelection();
    form.PickList()->item(1)->setSelected(true);
    add->click();
    EXPECT_EQ(form.Selections(), (QStringList{"Piano", "Guitar", "Piano"}));

    // Remove acts only on the current row of the selections, and removes one entry per click.
    remove->click(); // nothing selected in the selections
    EXPECT_EQ(form.Selections().size(), 3);
    form.SelectionsList()->setCurrentRow(0);
    remove->click();
    EXPECT_EQ(form.Selections(), (QStringList{"Guitar", "Piano"}));

    // Preparing again clears the selections from the previous run.
    ASSERT_TRUE(form.Prepare(PickListId::Talents)); // a new Execute starts with no selections
    EXPECT_TRUE(form.Selections().isEmpty());
}

} // namespace
