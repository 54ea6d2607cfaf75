/*
 * Tests the members' records window over a seeded small congregation: moving between families and
 * their member tabs, adding, saving, cancelling and closing, finding, the family page, and the
 * rules the boxes apply as they are entered and left. RecordsWindowFixture opens the set, lets a
 * subclass change stored rows, builds the data module with its record rules, sets the program-wide
 * preferences, opens the two tables and only then builds and activates the window. Message boxes
 * are answered through ScriptedPrompts and checked by kind and text; results are read back from
 * the database with stored and count. Lookups and pick-list editing reach the window through
 * RecordsWindowLinks lambdas that return what a test sets in chosenPerson and chosenFamily, or
 * record what was asked.
 */
#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/picklists/PickListNames.h"
#include "core/settings/TPreferences.h"
#include "members/comments/TFamilyCommentsForm.h"
#include "members/family/RecordFieldRules.h"
#include "members/householdpages/FamilyPagesChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"

#include "support/ActiveWindow.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::DatasetState;
using qel::db::Table;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;
using qel::test::focusIn;
using qel::test::focusOut;
using qel::test::typeInto;

namespace {

// The window on screen and active, so that the keyboard focus really moves.
void showActive(QWidget& window)
{
    // ASSERT_TRUE needs a function returning void, hence this wrapper; a failure marks the test
    // failed and returns from the wrapper only.
    ASSERT_TRUE(qel::test::showActive(window));
}

void doubleClick(QWidget* w)
{
    // The double click is sent straight to the widget as an event at (2, 2), so it arrives whether
    // or not the window is shown and active.
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The first name stored for the member with ID 1; the seed holds "Robert", and the close tests
// compare against it.
const char* const FirstNameOfBob = R"(SELECT "First Name" FROM "Individuals" WHERE "Indiv ID Num" = 1)";

// The records window over a small congregation with the data module and its rules: on each engine
// for the tests of RecordsWindowTest and its plain kinds, on SQLite for those with cases of their own.
template <class Base>
class RecordsWindowFixture : public Base {
protected:
    // The order of steps matters: prepareData runs on the open connection before the data module
    // exists, so its tables read the changed rows; beforeWindowOpens runs once the tables are open
    // but before the window is built, as another window would leave them.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        prepareData();
        dm = std::make_unique<TDM>(db);
        InstallRecordRules(*dm);
        Program().SystemDir = programFolder.path();
        Program().UserGroup = QStringLiteral("Administrators");
        Program().WebVideoEnabled = false;
        Program().GlobalPreferences = TPreferences();
        // The default area code is what an empty phone box is given on entering: with "555", a box
        // entered empty shows "555-" and "1234" typed into it is stored as "555-1234".
        Program().GlobalPreferences.setDefaultAreaCode("555");
        Program().GlobalPreferences.setNewGender("Undefined");
        Program().GlobalPreferences.setNewMaritalStatus("Unknown/Undefined");
        Program().GlobalPreferences.setNewTrackAddressChanges(false);
        // All eight family-status newsletter flags are turned on here; AddMemberByKind turns them
        // off again to see each member kind's own value.
        for (int status = 0; status < 8; ++status)
            Program().GlobalPreferences.setNewsletterByFamilyStatus(status, true);
        Program().ActiveModule = amMainWindow;
        family().open();
        person().open();

        // The lambdas read chosenPerson and chosenFamily when the window calls them, so a test
        // sets the value just before clicking a find button; an empty optional moves nothing, as
        // FindFamilyMovesToTheChosenFamilyAndCancelMovesNothing checks.
        links.FindIndividual = [this] { return chosenPerson; };
        links.FindFamily = [this] { return chosenFamily; };
        links.EditPickList = [this](int list) { editedLists << list; };
        beforeWindowOpens();
        form = std::make_unique<TEnterModifyNamesForm>(nullptr, links);
        form->ActivateTables();
        form->FormActivate();
    }

    // The window goes first because it works on the data module's tables, then the module, then
    // the connection beneath both.
    void TearDown() override
    {
        form.reset();
        dm.reset();
        db.close();
    }

    // Changes to the stored rows before the window opens.
    virtual void prepareData() {}
    // What another window left on the data module's tables before this one opens.
    virtual void beforeWindowOpens() {}

    Table& family() { return *dm->tbFamilyInfo; }
    Table& person() { return *dm->tbIndivInfo; }

    // findKey searches the ID index, so it is set for the search; the name index is put back
    // because the window moves through families in name order, as the find-family test checks.
    void goToFamily(int id)
    {
        family().setIndexName("Family ID Num Order");
        ASSERT_TRUE(family().findKey({id}));
        family().setIndexName("Family Name Order");
    }

    QAction* memberItem(int kind) { return form->AddFamilyMemberPopup->actions().at(kind); }
    void navigate(RecordNavigator::Button b) { form->FamilyNavBar->button(b)->click(); }

    QVariant stored(const QString& sql, const QVariantList& values = {}) { return db.scalar(sql, values); }
    // where is pasted into the SQL as text and values bind its question marks; the default "1 = 1"
    // counts every row of the table.
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {})
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }
    // The captions of the member tabs in tab order; tests compare them against the expected
    // members.
    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < form->NamePages->count(); ++i)
            captions << form->NamePages->tabText(i);
        return captions;
    }

    ScriptedPrompts prompts;
    qel::test::DataSetFixture set{qel::test::engineOf(this)};
    qel::test::TempFolder programFolder;
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
    RecordsWindowLinks links;
    std::optional<IndividualLookupResult> chosenPerson;
    std::optional<qint32> chosenFamily;
    QList<int> editedLists;
    std::unique_ptr<TEnterModifyNamesForm> form;
};
using RecordsWindowTest = RecordsWindowFixture<qel::test::BackendTest>;
using RecordsWindowCaseTest = RecordsWindowFixture<::testing::Test>;

// ---- families and members --------------------------------------------------------------------

TEST_P(RecordsWindowTest, OpensOnTheFirstFamilyWithItsMembersInRankOrder)
{
    // Opening the window switches the active module; with members at ranks 1 to 3, the next rank
    // is one past the highest, 4.
    EXPECT_EQ(Program().ActiveModule, amNamesEntry);
    EXPECT_EQ(family().value("Family Name").toString(), "Anderson");
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
    EXPECT_EQ(form->MemberIDs(), QList<qint32>({1, 2, 3}));
    EXPECT_EQ(Program().NextFamilyRank, 4);
    EXPECT_EQ(form->FirstNameEdit->text(), "Robert");
    EXPECT_EQ(form->FamilyNameEdit->text(), "Anderson");

    // Choosing a tab moves the person table to that tab's member.
    form->NamePages->setCurrentIndex(2);
    EXPECT_EQ(person().value("First Name").toString(), "Thomas");
    EXPECT_TRUE(form->AgeLabel->text().startsWith("Age "));

    // Next moves by family name, and the new family's tabs open on its first member.
    navigate(RecordNavigator::nbNext);
    EXPECT_EQ(family().value("Family Name").toString(), "Baker");
    EXPECT_EQ(tabCaptions(), QStringList({"Sue", "Jim"}));
    EXPECT_EQ(form->NamePages->currentIndex(), 0);
}

// The people's link to the families given up by a window that closed before (the interest file,
// the learning or offices window) and set again by this one: every road to another household
// shows that household's members under its tabs, also one another workstation has just added.
class RecordsWindowAfterAnotherWindowTest : public RecordsWindowTest {
protected:
    // Household 40 and its members 40 and 41 are written through a second connection with the
    // interest-file flag set, so the window first sees the household outside the membership.
    void prepareData() override
    {
        // A prospect household, transferred into the membership below.
        qel::db::Connection seed;
        set.open(seed);
        seed.exec(R"(INSERT INTO "FamilyRecords" ("Family ID Num", "Family Name", "Interest File Family") VALUES (?, ?, ?))",
                  {40, "Evans, Carl & Dora", 1});
        for (const auto& [id, rank, first] : {std::tuple{40, 1, "Carl"}, std::tuple{41, 2, "Dora"}})
            seed.exec(R"(INSERT INTO "Individuals" ("Indiv ID Num", "Family ID Num", "Family Rank Order", "Last Name", )"
                      R"("First Name", "Goes By") VALUES (?, ?, ?, ?, ?, ?))",
                      {id, 40, rank, "Evans", first, first});
    }
    // The link between the people table and the family table is removed, as a window that closed
    // before would leave it; the window opened next has to set it again.
    void beforeWindowOpens() override { person().removeMasterLink(); }
};

TEST_P(RecordsWindowAfterAnotherWindowTest, EveryMoveShowsTheMembersOfTheHouseholdShown)
{
    qel::db::Connection peer;
    set.open(peer);
    // postHousehold writes through the peer connection, so the household is one the window's own
    // connection did not make; its ID is read back by name because the engine assigns it, and each
    // member's last name is the part of the name before the first comma.
    const auto postHousehold = [&peer](const QString& name, const QStringList& members) {
        peer.exec(R"(INSERT INTO "FamilyRecords" ("Family Name") VALUES (?))", {name});
        const qint32 id = peer.scalar(R"(SELECT "Family ID Num" FROM "FamilyRecords" WHERE "Family Name" = ?)", {name}).toInt();
        for (int rank = 1; rank <= members.size(); ++rank)
            peer.exec(R"(INSERT INTO "Individuals" ("Family ID Num", "Family Rank Order", "Last Name", "First Name", )"
                      R"("Goes By") VALUES (?, ?, ?, ?, ?))",
                      {id, rank, name.section(',', 0, 0), members[rank - 1], members[rank - 1]});
        return id;
    };
    // Each entry pairs a name with a move; the moves run one after the other from where the last
    // left the window.
    ExpectEachMoveShowsItsHouseholdsMembers(
        *form, family(), person(), db,
        {{"next", [&] { navigate(RecordNavigator::nbNext); }},
         {"next again", [&] { navigate(RecordNavigator::nbNext); }},
         {"prior", [&] { navigate(RecordNavigator::nbPrior); }},
         {"prior to the first", [&] { navigate(RecordNavigator::nbPrior); }},
         {"find family", [&] {
              chosenFamily = 2;
              form->FindFamilyButtonClick();
          }},
         {"find individual", [&] {
              // An individual lookup result for the member with ID 3 in family 1 at rank 3; the
              // order of the values follows the failure message checked in
              // FamilyNotFoundReportsAndKeepsTheWindowAsItWas.
              chosenPerson = IndividualLookupResult{3, 1, 3};
              form->FindIndividualButtonClick();
          }},
         {"call family another workstation added", [&] {
              chosenFamily = postHousehold("Foster, George & Sarah", {"George", "Sarah"});
              form->FindFamilyButtonClick();
          }},
         {"a household transferred from the interest file", [&] {
              // Clearing the flag from the peer moves household 40 into the membership before it
              // is looked up.
              peer.exec(R"(UPDATE "FamilyRecords" SET "Interest File Family" = 0 WHERE "Family ID Num" = 40)");
              chosenFamily = 40;
              form->FindFamilyButtonClick();
          }},
         {"next after the transferred household", [&] { navigate(RecordNavigator::nbNext); }}});
    // None of the moves may show an information message; the last text shown is printed when one
    // does.
    EXPECT_EQ(prompts.count(Kind::Information), 0) << qPrintable(prompts.lastText());
}

QEL_ON_EVERY_BACKEND(RecordsWindowAfterAnotherWindowTest);

// A member whose change cannot be saved keeps its tab: the tab bar goes back to it.
TEST_P(RecordsWindowTest, ARefusedChangeKeepsTheMembersTab)
{
    ExpectARefusedChangeKeepsItsTab(*form, person(), prompts);
}

// Tom moved to the Carters' household at another desk: the next tab clicked reads the household
// again, and Tom leaves its tabs, whichever tab was clicked; the person shown is the tab's member,
// never Tom under the Andersons' name. His own tab clicked says where he went, never that he was
// deleted (he is on file, in the Carters' household).
TEST_P(RecordsWindowTest, AMemberMovedElsewhereLeavesTheTabsAtTheNextTab)
{
    // clicked is the tab index clicked after the move; said is the message expected, null when
    // none may be shown.
    const struct {
        int clicked;
        const char* name;
        const char* said; // nothing: no message
    } cases[] = {
        {1, "another member's tab", nullptr},
        {2, "his own tab",
         "Tom Anderson is no longer a member of this household: moved to another household at another workstation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int clicked = c.clicked;
        // The first update puts the member with ID 3 back in family 1 at rank 3, so each case
        // starts from the same three tabs whatever the previous case left.
        set.execAtOtherDesk(R"(UPDATE "Individuals" SET "Family ID Num" = 1, "Family Rank Order" = 3 WHERE "Indiv ID Num" = 3)");
        goToFamily(1);
        ASSERT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
        // Moved to family 3 by the other desk after the tabs were built, so the window's tabs
        // still list him until a tab is clicked.
        set.execAtOtherDesk(R"(UPDATE "Individuals" SET "Family ID Num" = 3, "Family Rank Order" = 2 WHERE "Indiv ID Num" = 3)");
        prompts.clear();
        form->NamePages->setCurrentIndex(clicked);
        qel::test::settleEvents();
        if (c.said) {
            ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
            EXPECT_EQ(prompts.shown().front().kind, Kind::Information);
            EXPECT_EQ(prompts.lastText(), c.said);
        } else {
            EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
        }
        EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary"}));
        EXPECT_EQ(form->MemberIDs(), QList<qint32>({1, 2}));
        EXPECT_EQ(person().value("Family ID Num").toInt(), 1);
        // The person table stands on the member whose ID the current tab carries.
        EXPECT_EQ(person().value("Indiv ID Num").toInt(), form->MemberIDs().at(form->NamePages->currentIndex()));
        EXPECT_EQ(form->FirstNameEdit->text(), person().value("First Name").toString());
        // In family 3 the moved member follows its first member at rank 2.
        goToFamily(3);
        EXPECT_EQ(tabCaptions(), QStringList({"Helen", "Tom"}));
    }
}

// A right-click on a member's tab acts on the member of that tab: the tab is shown first, the
// member shown before saved as a click on the tab saves it; a member whose change is refused stays
// on screen and nobody's window opens.
TEST_P(RecordsWindowTest, ARightClickOnAMembersTabActsOnThatMember)
{
    std::vector<qint32> opened;
    // The link records which member the tab's menu acted on and returns no family, so nothing else
    // opens.
    form->Links().NewFamilyFromMember = [&opened](qint32 indivId) -> std::optional<qint32> {
        opened.push_back(indivId);
        return std::nullopt;
    };
    showActive(*form);
    // For each case: the tab shown first, a change made there, the tab right-clicked, the tab
    // expected after, the members the menu acted on, and the first name stored for the member with
    // ID 1.
    const struct {
        const char* name;
        int shown;
        std::function<void()> change;
        int clicked;
        int tabAfter;
        std::vector<qint32> opened;
        const char* firstNameOfBob;
    } cases[] = {
        {"another tab", 0, [] {}, 2, 2, {3}, "Robert"},
        {"the tab shown", 2, [] {}, 2, 2, {3}, "Robert"},
        {"after a change to the member shown", 0, [this] { typeInto(form->FirstNameEdit, "Roberta"); }, 1, 1, {2},
         "Roberta"},
        {"after a refused change",
         1,
         [this] {
             // Both names emptied on the shown member, and the save question answered No, so the
             // change is refused: the window stays on tab 1 and the menu acts on no one.
             person().edit();
             person().setValue("First Name", QString());
             person().setValue("Last Name", QString());
             prompts.thenAnswer(Answer::No, "neither a first nor a last name");
         },
         2, 1, {}, "Roberta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        form->NamePages->setCurrentIndex(c.shown);
        c.change();
        const QPoint tab = form->NamePages->tabRect(c.clicked).center();
        // Press and release at the tab's centre, as a right-click makes them.
        QTest::mousePress(form->NamePages, Qt::RightButton, {}, tab);
        QTest::mouseRelease(form->NamePages, Qt::RightButton, {}, tab); // no button stays held for later tests
        EXPECT_EQ(form->NamePages->currentIndex(), c.tabAfter);
        EXPECT_EQ(person().value("Indiv ID Num").toInt(), form->MemberIDs().at(c.tabAfter));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(stored(FirstNameOfBob).toString(), c.firstNameOfBob);
        // A change left open by the refused case is cancelled so the next case starts from a table
        // that is not editing.
        if (person().isEditing())
            person().cancel();
    }
}

TEST_P(RecordsWindowTest, AddsAFamilyWithTwoMembersAndSavesThem)
{
    // A new family shows the add label and keeps the member tabs off until it has members.
    navigate(RecordNavigator::nbInsert);
    EXPECT_EQ(family().state(), DatasetState::Insert);
    EXPECT_FALSE(form->AddLabel->isHidden());
    EXPECT_FALSE(form->NamePages->isEnabled());

    typeInto(form->FamilyNameEdit, "Smith, John and Mary");
    EXPECT_EQ(prompts.count(Kind::Information), 0); // a name with a comma draws no advice

    memberItem(0)->trigger(); // Husband
    // Adding a member posts the new family first, since the member's row needs the family's ID.
    ASSERT_EQ(family().state(), DatasetState::Browse) << "the new family is saved to take members";
    typeInto(form->FirstNameEdit, "John");
    EXPECT_EQ(tabCaptions(), QStringList({"John"}));
    memberItem(1)->trigger(); // Wife
    typeInto(form->FirstNameEdit, "Mary");
    typeInto(form->WorkPhoneEdit, "1234");
    EXPECT_EQ(tabCaptions(), QStringList({"John", "Mary"}));
    // Two members at ranks 1 and 2, so the next rank is 3.
    EXPECT_EQ(Program().NextFamilyRank, 3);

    prompts.thenAnswer(Answer::Yes, "Save changes to Mary's record?");
    // FormClose asks about the member still being edited, by its first name, and Yes saves it.
    EXPECT_TRUE(form->FormClose());

    const QVariant familyId = stored(R"(SELECT "Family ID Num" FROM "FamilyRecords" WHERE "Family Name" = ?)",
                                     {"Smith, John and Mary"});
    ASSERT_FALSE(familyId.isNull());
    // Reads one field of the member at a given rank in the new family.
    const auto member = [&](int rank, const char* field) {
        return stored(QStringLiteral(R"(SELECT "%1" FROM "Individuals" WHERE "Family ID Num" = ? AND "Family Rank Order" = ?)")
                          .arg(field),
                      {familyId, rank})
            .toString();
    };
    EXPECT_EQ(count("Individuals", R"("Family ID Num" = ?)", {familyId}), 2);
    EXPECT_EQ(member(1, "First Name"), "John");
    // The last name is taken from the family name before its comma; Goes By copies the first name;
    // the work phone typed as "1234" is stored with the default area code as "555-1234".
    EXPECT_EQ(member(1, "Last Name"), "Smith");
    EXPECT_EQ(member(1, "Goes By"), "John");
    EXPECT_EQ(member(1, "Gender"), "Male");
    EXPECT_EQ(member(2, "First Name"), "Mary");
    EXPECT_EQ(member(2, "Family Status"), "Wife");
    EXPECT_EQ(member(2, "Marital Status"), "Married");
    EXPECT_EQ(member(2, "Work Phone"), "555-1234");
}

// A household without members has no person to type into while its member tabs are off: keys typed
// on the person page begin no person, so none is stored that no tab would show.
TEST_P(RecordsWindowTest, AHouseholdWithoutMembersTakesNoKeysOnThePersonPage)
{
    navigate(RecordNavigator::nbInsert);
    typeInto(form->FamilyNameEdit, "Empty, Test");
    navigate(RecordNavigator::nbPost);
    ASSERT_EQ(family().state(), DatasetState::Browse);
    // The family is saved without members, so the tabs stay off.
    ASSERT_FALSE(form->NamePages->isEnabled());
    const int people = count("Individuals");

    // Keys typed into the person boxes while there is no member are not taken: the boxes are off
    // and the people table stays in Browse.
    typeInto(form->FirstNameEdit, "Ghost");
    typeInto(form->CellEdit, "555-0000");
    EXPECT_FALSE(form->FirstNameEdit->isEnabled());
    EXPECT_EQ(person().state(), DatasetState::Browse);
    // Save on the person navigator with no member writes no person row.
    form->DBNavigator1->button(RecordNavigator::nbPost)->click();
    EXPECT_EQ(count("Individuals"), people);

    memberItem(0)->trigger(); // Husband
    // Adding a member turns the person boxes on again.
    EXPECT_TRUE(form->FirstNameEdit->isEnabled());
}

TEST_P(RecordsWindowTest, AFamilyIsAddedAndAPersonSavedAndCancelledByKeysTheHintsName)
{
    using Nav = RecordNavigator;
    // Each navigator button's tooltip names the key that does its work.
    EXPECT_EQ(form->FamilyNavBar->button(Nav::nbInsert)->toolTip(), "Add new family (Ctrl+N)");
    EXPECT_EQ(form->DBNavigator1->button(Nav::nbPost)->toolTip(), "Save changes for individual (Ctrl+S)");
    EXPECT_EQ(form->DBNavigator1->button(Nav::nbCancel)->toolTip(), "Cancel changes for individual (Esc)");
    showActive(*form);
    // The key goes to the widget that has the focus, as the keyboard sends it, and queued events
    // are handled before the next step.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    };
    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(family().state(), DatasetState::Insert);
    form->FamilyNameEdit->setFocus();
    QTest::keyClicks(form->FamilyNameEdit, "Keys, Kim");
    memberItem(0)->trigger(); // what the member button's menu does, opened with the space bar
    form->FirstNameEdit->setFocus();
    QTest::keyClicks(form->FirstNameEdit, "Kim");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(person().isEditing());
    // The member saved with Ctrl+S; its ID finds the stored row.
    const QVariant kim = person().value("Indiv ID Num");
    EXPECT_EQ(stored(R"(SELECT "Goes By" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {kim}).toString(), "Kim");

    // A change given up with Escape; the window stays open.
    form->QuickCommentsEdit->setFocus();
    QTest::keyClicks(form->QuickCommentsEdit, "typo");
    ASSERT_TRUE(person().isEditing());
    // Escape cancels the person's change and does not close the window.
    press(Qt::Key_Escape);
    EXPECT_FALSE(person().isEditing());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(stored(R"(SELECT "Quick Comments" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {kim})
                    .toString()
                    .isEmpty());
    EXPECT_EQ(form->QuickCommentsEdit->text(), "");
}

// A secretary entering a new household by keyboard alone, the keys going through the window as
// the keyboard sends them (shortcuts included; a list that is down takes the keys meant for it).
class NewMemberByKeys : public RecordsWindowTest {
protected:
    // The pick lists are program-wide and set before the data module and window are built, so the
    // title and membership boxes are filled from them; TearDown empties them for the tests that
    // follow.
    void prepareData() override
    {
        Program().TitlesPickList = {"Mr", "Mrs", "Ms", "Dr"};
        Program().MemStatPickList = {"Unknown/Undefined", "Active Member", "Visitor"};
    }
    void TearDown() override
    {
        Program().TitlesPickList.clear();
        Program().MemStatPickList.clear();
        RecordsWindowTest::TearDown();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { qel::test::pressKey(*form, key, modifiers); }
    void type(const QString& text) { qel::test::typeKeys(*form, text); }
    static void settle() { qel::test::settleEvents(); }
    // A combo's list counts as down while its item view is visible.
    static bool listDown(const QComboBox* box) { return box->view()->isVisible(); }
    // Ctrl+N, a household name, then a member of the add-member menu.
    void newHousehold(const QString& name, int kind)
    {
        showActive(*form);
        press(Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(family().state(), DatasetState::Insert);
        // Ctrl+N puts the focus into the family name box, so the name typed next lands there.
        ASSERT_EQ(QApplication::focusWidget(), form->FamilyNameEdit);
        type(name);
        memberItem(kind)->trigger();
        settle();
    }
    // The ID of the last member tab, or a null value when the household has no members; a member
    // not yet written carries 0.
    QVariant newMember() const { return form->MemberIDs().isEmpty() ? QVariant() : QVariant(form->MemberIDs().last()); }
};

TEST_P(NewMemberByKeys, EscapeWithAListDownClosesOnlyTheList)
{
    newHousehold("Okafor, Daniel & Grace", 0);
    // A new member starts at the title, whose list drops down at once.
    ASSERT_EQ(form->focusWidget(), form->TitleEdit) << "a new member starts at the title";
    ASSERT_TRUE(listDown(form->TitleEdit));
    type("Mr"); // typed into the box under its list
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    type("Daniel");
    form->BirthEdit->lineEdit()->setFocus();
    type("3/4/1970");
    // Entering the membership box drops its list; events are settled so the list is shown before
    // it is checked.
    form->MembershipStatusCombo->lineEdit()->setFocus(); // drops its list down
    settle();
    ASSERT_TRUE(listDown(form->MembershipStatusCombo));

    // Escape with a list down only closes that list; the person keeps editing and every value
    // typed before stays.
    press(Qt::Key_Escape);
    EXPECT_FALSE(listDown(form->MembershipStatusCombo));
    EXPECT_TRUE(person().isEditing()) << "Escape meant for the list gives nothing up";
    EXPECT_EQ(form->TitleEdit->currentText(), "Mr");
    EXPECT_EQ(form->FirstNameEdit->text(), "Daniel");
    EXPECT_EQ(form->LastNameEdit->text(), "Okafor");
    // The date typed as month/day/year is kept in the person table in ISO form.
    EXPECT_EQ(person().value("Birth").toString(), "1970-03-04");

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(R"(SELECT "First Name" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {newMember()}).toString(),
              "Daniel");
    // No row with both names empty was left behind.
    EXPECT_EQ(count("Individuals", R"("First Name" = '' AND "Last Name" = '')"), 0);
}

// The list that drops down on a new member's title is closed with Escape: the focus stays in the
// title, and the first name typed after Tab lands in the first-name box.
TEST_P(NewMemberByKeys, AfterAddingAMemberTheFocusStaysOnItsTitle)
{
    newHousehold("Okafor, Daniel & Grace", 1); // Wife
    // Wife is the second item of the add-member menu; its title list is down as the member is
    // added.
    ASSERT_TRUE(listDown(form->TitleEdit));
    press(Qt::Key_Escape);
    EXPECT_FALSE(listDown(form->TitleEdit));
    EXPECT_EQ(QApplication::focusWidget(), form->TitleEdit) << "the focus stays in the title, not in "
                                                            << qPrintable(QApplication::focusWidget()->objectName());
    press(Qt::Key_Tab);
    type("Grace");
    press(Qt::Key_Tab);
    // Tab from the title leads to the first-name box, and the name typed there is its value, not
    // the label text's.
    EXPECT_EQ(form->FirstNameEdit->text(), "Grace");
    EXPECT_TRUE(form->LabelTextEdit->text().isEmpty());
    EXPECT_EQ(tabCaptions(), QStringList{"Grace"});
}

// A member added is written when it is saved with a name, not before: left without one, by another
// tab, the next household, another member added, a door opened on it, Save or closing the window,
// it leaves no row. The question (No is its default) goes back to the member; Yes gives it up and
// its tab goes. With a name typed, leaving it writes it.
TEST_P(RecordsWindowTest, ANewMemberIsWrittenWithItsNameAndLeftWithoutOneLeavesNoRow)
{
    using qel::widgets::RecordNavigator;
    // Household 2 is used throughout; back returns to it when a road has moved to another
    // household.
    goToFamily(2);
    const QVariant household = family().value("Family ID Num");
    const int people = count("Individuals");
    const auto addMember = [this] { memberItem(4)->trigger(); };
    const auto back = [this, &household] {
        if (family().value("Family ID Num") != household)
            ASSERT_TRUE(family().locate({"Family ID Num"}, {household}));
    };
    // asks is true where leaving asks the question about an unsaved nameless member; false where
    // leaving is refused with the message that a name is wanted.
    const struct {
        const char* road;
        std::function<void()> leave;
        bool asks; // false: refused with the word that a name is wanted, the member kept
    } roads[] = {
        {"the first tab", [this] { form->NamePages->setCurrentIndex(0); }, true},
        {"the next household", [this] { form->FamilyNavBar->BtnClick(RecordNavigator::nbNext); }, true},
        {"another member added", addMember, true},
        {"the list's pick window", [this] {
             // A pick window opened for the nameless member would call this link and fail the
             // test.
             form->Links().PickFromList = [](PickListId, qint32) { ADD_FAILURE() << "opened for no one"; };
             form->FieldsTableDblClick();
         }, false},
        {"the person's Save", [this] { form->DBNavigator1->BtnClick(RecordNavigator::nbPost); }, false},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        addMember();
        ASSERT_EQ(tabCaptions().last(), "New Family Member");
        EXPECT_EQ(form->MemberIDs().last(), 0) << "not written yet";
        EXPECT_EQ(count("Individuals"), people);
        // Something typed into the member, but no name, so it cannot be written.
        qel::test::typeInto(form->QuickCommentsEdit, "born in May");

        // No, the default, is scripted before the member is left, so the member stays as typed.
        if (r.asks)
            prompts.thenAnswer(Answer::No, UnsavedNamelessMemberQuestion);
        r.leave();
        if (r.asks) {
            EXPECT_EQ(prompts.shown().back().buttons, qel::ui::Buttons::YesNo);
        } else {
            EXPECT_EQ(prompts.lastText(), UnnamedNewPersonMessage);
        }
        EXPECT_EQ(family().value("Family ID Num"), household);
        EXPECT_EQ(person().state(), DatasetState::Insert) << "the member stays, as typed";
        EXPECT_EQ(form->QuickCommentsEdit->text(), "born in May");
        EXPECT_EQ(tabCaptions().last(), "New Family Member");
        EXPECT_EQ(count("Individuals"), people);

        // Yes to the same question gives up the nameless member as the first tab is chosen, and
        // its tab goes.
        prompts.thenAnswer(Answer::Yes, UnsavedNamelessMemberQuestion);
        form->NamePages->setCurrentIndex(0);
        back();
        EXPECT_EQ(count("Individuals"), people);
        EXPECT_FALSE(tabCaptions().contains("New Family Member")) << qPrintable(tabCaptions().join(", "));
        EXPECT_NE(person().state(), DatasetState::Insert);
        // Every scripted answer was used.
        EXPECT_FALSE(prompts.pending());
    }

    // Closing the window with a nameless member asks nothing about it and writes nothing.
    addMember();
    qel::test::typeInto(form->QuickCommentsEdit, "born in May");
    // Closing with a nameless member asks no question, so the count of prompts shown does not
    // change.
    const size_t asked = prompts.shown().size();
    ASSERT_TRUE(form->FormClose());
    EXPECT_EQ(count("Individuals"), people);
    EXPECT_EQ(prompts.shown().size(), asked);

    // With a name it is written as it is left, and its tab takes its number.
    form->FormActivate();
    goToFamily(2);
    addMember();
    // With a first name typed, choosing another tab writes the member, and its tab's ID changes
    // from 0 to the stored ID.
    qel::test::typeInto(form->FirstNameEdit, "Lily");
    form->NamePages->setCurrentIndex(0);
    EXPECT_EQ(count("Individuals"), people + 1);
    const QVariant lily = stored(R"(SELECT "Indiv ID Num" FROM "Individuals" WHERE "First Name" = 'Lily')");
    EXPECT_EQ(form->MemberIDs().last(), lily.toInt());
    form->NamePages->setCurrentIndex(form->NamePages->count() - 1);
    EXPECT_EQ(person().value("Indiv ID Num"), lily);
}

// Cancel gives up a new member whole: no nameless row stays behind, and its tab goes.
TEST_P(NewMemberByKeys, CancellingANewMemberRemovesItsRow)
{
    newHousehold("Okafor, Daniel & Grace", 0);
    // The first Escape closes the title list that dropped down; the second, after the name, gives
    // up the change and with it the new member.
    press(Qt::Key_Escape); // the title list
    press(Qt::Key_Tab);
    type("Danny");
    ASSERT_TRUE(person().isEditing());
    const QVariant added = newMember();
    press(Qt::Key_Escape); // the change, and with it the new member
    // The added member's row is not in the table and its tab is gone.
    EXPECT_EQ(count("Individuals", R"("Indiv ID Num" = ?)", {added}), 0);
    EXPECT_TRUE(tabCaptions().isEmpty());
    EXPECT_FALSE(person().isEditing());
    EXPECT_TRUE(form->isVisible());

    // A member who was saved with a name is only brought back to what was saved.
    memberItem(0)->trigger();
    settle();
    press(Qt::Key_Escape);
    press(Qt::Key_Tab);
    type("Daniel");
    // Saved with a name, the member is stored; the next Escape only undoes the change typed after
    // the save.
    press(Qt::Key_S, Qt::ControlModifier);
    const QVariant daniel = newMember();
    form->QuickCommentsEdit->setFocus();
    type("typo");
    press(Qt::Key_Escape);
    EXPECT_EQ(count("Individuals", R"("Indiv ID Num" = ? AND "First Name" = 'Daniel')", {daniel}), 1);
    EXPECT_EQ(tabCaptions(), QStringList{"Daniel"});

    // A member added and the window closed at once.
    memberItem(1)->trigger();
    settle();
    press(Qt::Key_Escape);
    // A Wife added, its title list closed, then the window closed at once: no row stays for it,
    // while the member saved before is still stored.
    const QVariant grace = newMember();
    ASSERT_TRUE(form->FormClose());
    EXPECT_EQ(count("Individuals", R"("Indiv ID Num" = ?)", {grace}), 0);
    EXPECT_EQ(count("Individuals", R"("Indiv ID Num" = ?)", {daniel}), 1);
}

// A new member saved with neither a first nor a last name is refused and stays as typed; saving a
// stored person whose names were emptied asks first, No keeping the person open.
TEST_P(NewMemberByKeys, APersonWithoutANameIsStoredOnlyAfterAQuestion)
{
    newHousehold("Okafor, Kim", 0);
    type("Mr");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    type("Kim");
    press(Qt::Key_S, Qt::ControlModifier);
    // The fifth item, a minor child, offers an empty first title.
    memberItem(4)->trigger(); // a minor child: no title
    settle();
    ASSERT_TRUE(listDown(form->TitleEdit));
    EXPECT_EQ(form->TitleEdit->itemText(0), "") << "the title list offers no title";
    press(Qt::Key_Return);
    EXPECT_EQ(form->TitleEdit->currentText(), "");
    form->QuickCommentsEdit->setFocus();
    type("born in May");
    const int people = count("Individuals");
    press(Qt::Key_S, Qt::ControlModifier);
    // Saving with neither a first nor a last name shows the refusal and keeps the new member in
    // Insert, unwritten.
    EXPECT_EQ(prompts.lastText(), UnnamedNewPersonMessage);
    EXPECT_EQ(person().state(), DatasetState::Insert);
    EXPECT_EQ(count("Individuals"), people);
    form->FirstNameEdit->setFocus();
    type("Ada");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count("Individuals"), people + 1);
    const QVariant added = newMember();
    // Her names emptied again: a stored person saved without one is asked about.
    form->FirstNameEdit->setFocus();
    form->FirstNameEdit->selectAll();
    press(Qt::Key_Delete);
    form->LastNameEdit->setFocus();
    form->LastNameEdit->selectAll();
    press(Qt::Key_Delete);
    form->QuickCommentsEdit->setFocus();
    form->QuickCommentsEdit->selectAll();
    type("twin");
    // The question asked when a stored person is saved without names; the two sentences are joined
    // by a carriage return.
    const QString question = "This person has neither a first nor a last name.\rSave the person anyway?";
    // No keeps the change open and the stored row unchanged; Yes, scripted next, writes it.
    prompts.thenAnswer(Answer::No, question);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.lastText(), question);
    EXPECT_TRUE(person().isEditing());
    EXPECT_EQ(stored(R"(SELECT "Quick Comments" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {added}).toString(),
              "born in May");

    prompts.thenAnswer(Answer::Yes, question);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(person().isEditing());
    EXPECT_EQ(stored(R"(SELECT "Quick Comments" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {added}).toString(),
              "twin");
}

TEST_P(RecordsWindowTest, FamilyStatusAndGenderTakeOnlyTheirItems)
{
    ExpectFamilyStatusAndGenderTakeOnlyTheirItems(*form, person(), prompts);
}

TEST_P(RecordsWindowTest, ANewPersonsGenderDefaultShowsAsItsItemOrNotAtAllAndACityShowsWhole)
{
    // With the new-person gender set to "Unknown/Undefined", the gender box of a new member shows
    // empty.
    Program().GlobalPreferences.setNewGender("Unknown/Undefined");
    memberItem(3)->trigger();
    EXPECT_EQ(form->GenderCombo->currentText(), "");
    person().cancel();
    showActive(*form);
    auto* city = form->findChild<QComboBox*>("rCityEdit");
    // The city box is wide enough to show the name whole, with four pixels to spare.
    EXPECT_GE(city->lineEdit()->width(), city->fontMetrics().horizontalAdvance("Upper Arlington") + 4);
}

TEST_P(RecordsWindowTest, CancellingAFamilyKeepsOrBringsBackItsMemberTabs)
{
    // Cancelled changes to the family leave the member shown.
    form->NamePages->setCurrentIndex(1);
    // A change to the family's city, cancelled, keeps the tab and member that were shown.
    family().edit();
    family().fieldByName("resCity").setString("Elsewhere");
    navigate(RecordNavigator::nbCancel);
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
    EXPECT_EQ(form->NamePages->currentIndex(), 1);
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 2);

    // A cancelled new family goes back to the family before it, on its first member.
    navigate(RecordNavigator::nbInsert);
    EXPECT_EQ(form->NamePages->count(), 0);

    // Cancelling an inserted family returns to the family shown before it, its three members, the
    // tabs on, the add label hidden, and the first member shown.
    navigate(RecordNavigator::nbCancel);
    EXPECT_EQ(family().state(), DatasetState::Browse);
    EXPECT_EQ(family().value("Family Name").toString(), "Anderson");
    EXPECT_EQ(person().recordCount(), 3);
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
    EXPECT_TRUE(form->NamePages->isEnabled());
    EXPECT_TRUE(form->AddLabel->isHidden());
    EXPECT_EQ(form->NamePages->currentIndex(), 0);
    EXPECT_EQ(form->FirstNameEdit->text(), "Robert");
}

TEST_P(RecordsWindowTest, BlankFamilyNameIsRefusedAndNothingIsAdded)
{
    const int families = count("FamilyRecords");
    // Saving a new family with no name is refused and the family stays in Insert.
    navigate(RecordNavigator::nbInsert);
    navigate(RecordNavigator::nbPost);
    EXPECT_EQ(prompts.lastText(), BlankFamilyNameMessage);
    EXPECT_EQ(family().state(), DatasetState::Insert);

    memberItem(0)->trigger();
    // The add-member menu is refused too, a second error, and no member row or tab is made.
    EXPECT_EQ(prompts.count(Kind::Error), 2);
    EXPECT_EQ(count("Individuals"), qel::test::DataSetFixture::SeededIndividuals);
    EXPECT_EQ(form->NamePages->count(), 0);

    // Closing cancels the empty new family without a question.
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(family().state(), DatasetState::Browse);
    EXPECT_EQ(count("FamilyRecords"), families);
}

// kind is the item's index in the add-member menu; status, gender and marital are the values the
// new member starts with.
struct MemberKindCase {
    int kind;
    const char* status;
    const char* gender;
    const char* marital;
    // Only Partner expects the newsletter on after every family-status flag is turned off.
    bool newsletter; // with every preference flag off
};

class AddMemberByKind : public RecordsWindowCaseTest, public ::testing::WithParamInterface<MemberKindCase> {};

TEST_P(AddMemberByKind, WritesStatusPresetsRankAndTab)
{
    const MemberKindCase& c = GetParam();
    for (int status = 0; status < 8; ++status)
        Program().GlobalPreferences.setNewsletterByFamilyStatus(status, false);
    // Family 1 has members at ranks 1 to 3, so the new one takes rank 4 and the next rank becomes
    // 5.
    goToFamily(1);
    memberItem(c.kind)->trigger();

    EXPECT_EQ(person().value("Family Status").toString(), c.status);
    EXPECT_EQ(person().value("Gender").toString(), c.gender);
    EXPECT_EQ(person().value("Marital Status").toString(), c.marital);
    EXPECT_EQ(person().value("Get Newsletter").toBool(), c.newsletter);
    EXPECT_EQ(person().value("Family Rank Order").toInt(), 4);
    EXPECT_EQ(person().state(), DatasetState::Insert) << "the new member is written once it has a name";
    // The new member's tab is added last under a placeholder caption and is shown at once.
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom", "New Family Member"}));
    EXPECT_EQ(form->NamePages->currentIndex(), 3);
    // A member not yet written carries ID 0 in the window's list.
    EXPECT_EQ(form->MemberIDs().last(), 0);
    EXPECT_EQ(Program().NextFamilyRank, 5);
    // The lower table of a new member lists offices.
    EXPECT_EQ(form->ChildListKind(), PickListId::Offices);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddMemberByKind,
    ::testing::Values(MemberKindCase{0, "Husband", "Male", "Married", false},
                      MemberKindCase{1, "Wife", "Female", "Married", false},
                      MemberKindCase{4, "Minor Child", "Undefined", "Single", false},
                      MemberKindCase{6, "Other Dependant", "Undefined", "Unknown/Undefined", false},
                      MemberKindCase{7, "Independent Minor", "Undefined", "Single", false},
                      MemberKindCase{8, "Partner", "Undefined", "Unknown/Undefined", true},
                      MemberKindCase{9, "Organization", "Undefined", "Unknown/Undefined", false}));

TEST_P(RecordsWindowTest, OrganizationKeepsTheNewPersonsNewsletterDefault)
{
    goToFamily(3);
    // Every flag is on, yet an organization starts without the newsletter.
    memberItem(9)->trigger(); // every flag is on in the fixture
    EXPECT_FALSE(person().value("Get Newsletter").toBool());
    // The nameless organization is given up by the Yes, and the husband added next takes the
    // newsletter from his flag.
    prompts.thenAnswer(Answer::Yes, UnsavedNamelessMemberQuestion); // the organization, still nameless, is given up
    memberItem(0)->trigger();
    EXPECT_TRUE(person().value("Get Newsletter").toBool());
}

// ---- closing ---------------------------------------------------------------------------------------

struct CloseCase {
    // name is the test's suffix; change is applied to the window; question and answer are scripted
    // for FormClose; check is SQL returning one value compared with expected.
    const char* name;
    std::function<void(TEnterModifyNamesForm&)> change;
    const char* question;
    Answer answer;
    const char* check; // SQL giving one value
    const char* expected;
};

class CloseQuestions : public RecordsWindowCaseTest, public ::testing::WithParamInterface<CloseCase> {};

// Whatever the answer, closing leaves both tables in Browse and the address-change table closed.
TEST_P(CloseQuestions, YesSavesAndNoLeavesTheStoredRows)
{
    const CloseCase& c = GetParam();
    c.change(*form);
    prompts.thenAnswer(c.answer, c.question);
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(stored(c.check).toString(), c.expected);
    // Nothing is left pending in the shared tables.
    EXPECT_EQ(family().state(), DatasetState::Browse);
    EXPECT_EQ(person().state(), DatasetState::Browse);
    EXPECT_FALSE(dm->tbAddChanges->isOpen());
}

// The label text of family 1; empty in the seed.
const char* const LabelOfAnderson = R"(SELECT "Label Text" FROM "FamilyRecords" WHERE "Family ID Num" = 1)";
// Counts the families named as the new-family cases type them: 1 after Yes, 0 after No.
const char* const NewFamilies = R"(SELECT COUNT(*) FROM "FamilyRecords" WHERE "Family Name" = 'Doe, Jane')";

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestions,
    ::testing::Values(
        CloseCase{"familyYes", [](auto& f) { typeInto(f.LabelTextEdit, "The Andersons"); },
                  "Save changes to the family record?", Answer::Yes, LabelOfAnderson, "The Andersons"},
        CloseCase{"familyNo", [](auto& f) { typeInto(f.LabelTextEdit, "The Andersons"); },
                  "Save changes to the family record?", Answer::No, LabelOfAnderson, ""},
        CloseCase{"personYes", [](auto& f) { typeInto(f.FirstNameEdit, "Roberta"); }, "Save changes to Roberta's record?",
                  Answer::Yes, FirstNameOfBob, "Roberta"},
        CloseCase{"personNo", [](auto& f) { typeInto(f.FirstNameEdit, "Roberta"); }, "Save changes to Roberta's record?",
                  Answer::No, FirstNameOfBob, "Robert"},
        CloseCase{"newFamilyYes",
                  [](auto& f) {
                      // A new family is inserted and named but not saved, so closing asks the
                      // family question.
                      f.FamilyNavBar->button(RecordNavigator::nbInsert)->click();
                      QTest::keyClicks(f.FamilyNameEdit, "Doe, Jane");
                  },
                  "Save changes to the family record?", Answer::Yes, NewFamilies, "1"},
        CloseCase{"newFamilyNo",
                  [](auto& f) {
                      f.FamilyNavBar->button(RecordNavigator::nbInsert)->click();
                      QTest::keyClicks(f.FamilyNameEdit, "Doe, Jane");
                  },
                  "Save changes to the family record?", Answer::No, NewFamilies, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RecordsWindowTest, CancelInAClosingQuestionKeepsTheWindowAndTheChanges)
{
    struct Case {
        const char* name;
        std::function<void(TEnterModifyNamesForm&)> change;
        const char* question;
        std::function<Table&()> table;
    };
    const std::vector<Case> cases = {
        {"family", [](auto& f) { typeInto(f.LabelTextEdit, "The Andersons"); }, "Save changes to the family record?",
         [this]() -> Table& { return family(); }},
        {"person", [](auto& f) { typeInto(f.FirstNameEdit, "Roberta"); }, "Save changes to Roberta's record?",
         [this]() -> Table& { return person(); }},
    };
    // Cancel in the close question keeps the window and the pending change with nothing written;
    // No then closes the window and gives up the change, so the next case starts from the stored
    // rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*form);
        prompts.thenAnswer(Answer::Cancel, c.question);
        EXPECT_FALSE(form->FormClose());
        // The close question carries Yes, No and Cancel buttons.
        EXPECT_EQ(prompts.shown(Kind::Confirmation).back().buttons, qel::ui::Buttons::YesNoCancel);
        EXPECT_TRUE(c.table().isEditing()) << "the change is still pending";
        EXPECT_EQ(stored(LabelOfAnderson).toString(), "");
        EXPECT_EQ(stored(FirstNameOfBob).toString(), "Robert");
        prompts.thenAnswer(Answer::No, c.question);
        EXPECT_TRUE(form->FormClose());
    }
}

TEST_P(RecordsWindowTest, ClosingWithoutChangesAsksNothing)
{
    focusIn(form->TitleEdit);
    // Entering and leaving the title with no change puts the person into edit; closing finds
    // nothing changed, asks nothing, and leaves the table in Browse.
    focusOut(form->TitleEdit); // leaving the title puts the person into edit
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    EXPECT_EQ(person().state(), DatasetState::Browse);
}

// ---- finding -----------------------------------------------------------------------------------------

class FindAfterDelete : public RecordsWindowTest {
    // Deleting the member with ID 2 leaves ranks 1 and 3 in family 1, a gap at rank 2.
    void prepareData() override
    {
        // Mary (rank 2) left the Andersons: Tom keeps rank 3 behind a gap.
        db.exec(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = ?)", {2});
    }
};

TEST_P(FindAfterDelete, FindIndividualSelectsThePersonNotTheRankPosition)
{
    goToFamily(2);
    // The lookup names the member with ID 3, the one at rank 3, in family 1.
    chosenPerson = IndividualLookupResult{3, 1, 3};
    form->FindIndividualButton->click();
    EXPECT_EQ(family().value("Family Name").toString(), "Anderson");
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Tom"}));
    // With the gap, rank 3 is the second tab, index 1, not index 2: the member is chosen by ID,
    // not by rank position.
    EXPECT_EQ(form->NamePages->currentIndex(), 1);
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), 3);
    EXPECT_EQ(form->FirstNameEdit->text(), "Thomas");
    // Highest rank 3, two members: the next rank is 4, not the count plus one, 3.
    EXPECT_EQ(Program().NextFamilyRank, 4) << "one past the highest rank, never the count plus one";
}

TEST_P(FindAfterDelete, FamilyNotFoundReportsAndKeepsTheWindowAsItWas)
{
    goToFamily(2);
    form->NamePages->setCurrentIndex(1);
    // Family 99 is not in the set, so the locate fails: the message lists the three values and the
    // window stays on family 2's second tab.
    chosenPerson = IndividualLookupResult{7, 99, 1};
    form->FindIndividualButton->click();
    EXPECT_EQ(prompts.lastText(), "Locate failed.\rFamID  = 99\rNameID = 7\rRank   = 1");
    EXPECT_EQ(family().value("Family Name").toString(), "Baker");
    EXPECT_EQ(form->NamePages->currentIndex(), 1);
    EXPECT_EQ(person().value("First Name").toString(), "James");
}

TEST_P(RecordsWindowTest, FindFamilyMovesToTheChosenFamilyAndCancelMovesNothing)
{
    chosenFamily = 3;
    // Family 3 found by ID, and the name index is put back afterwards.
    form->FindFamilyButton->click();
    EXPECT_EQ(family().value("Family Name").toString(), "Carter");
    EXPECT_EQ(tabCaptions(), QStringList({"Helen"}));
    EXPECT_EQ(family().indexName().toLower(), "family name order");

    // An empty result is a cancelled lookup: nothing moves.
    chosenFamily.reset();
    form->FindFamilyButton->click();
    EXPECT_EQ(family().value("Family Name").toString(), "Carter");
}

class LargeHousehold : public RecordsWindowTest {
    void prepareData() override
    {
        // Twenty-two members are added to family 3 at ranks 2 to 23, behind its first member; the
        // one at rank 6 has no Goes By, so its tab, index 5, has an empty caption.
        for (int rank = 1; rank <= 22; ++rank)
            db.exec(R"(INSERT INTO "Individuals" ("Family ID Num", "Family Rank Order", "Goes By") VALUES (?, ?, ?))",
                    {3, rank + 1, rank == 5 ? QVariant() : QVariant(QStringLiteral("Kid %1").arg(rank))});
    }
};

TEST_P(LargeHousehold, EveryMemberGetsATabAndAnEmptyGoesByGivesAnEmptyCaption)
{
    goToFamily(3);
    EXPECT_EQ(form->NamePages->count(), 23);
    EXPECT_EQ(form->MemberIDs().size(), 23);
    EXPECT_EQ(form->NamePages->tabText(5), "");
    // Ranks 1 to 23, so the next rank is 24.
    EXPECT_EQ(Program().NextFamilyRank, 24);
    // Rank 23 is the last tab, index 22; a rank past every member, such as 40, falls back to the
    // first tab.
    form->GetFamilyMembers(23);
    EXPECT_EQ(form->NamePages->currentIndex(), 22);
    EXPECT_EQ(person().value("Goes By").toString(), "Kid 22");
    form->GetFamilyMembers(40); // past the members: the first one
    EXPECT_EQ(form->NamePages->currentIndex(), 0);
    EXPECT_EQ(person().value("First Name").toString(), "Helen");
}

// ---- family page ---------------------------------------------------------------------------------------

class SwapAddresses : public RecordsWindowTest {
    void prepareData() override
    {
        // The alternate address and the residence's second line, country, DPBC and map are filled
        // for family 1, so every swapped field holds a value to compare.
        db.exec(R"(UPDATE "FamilyRecords" SET "resAddress2" = ?, "resCountry" = ?, "resDPBC" = ?, "resMap" = ?,
                   "altAddress1" = ?, "altCity" = ?, "altState" = ?, "altZip" = ?, "altCountry" = ?
                   WHERE "Family ID Num" = 1)",
                {"Apt 2", "USA", "12", "A4", "1 Lake Dr", "Naples", "FL", "34102", "Canada"});
    }
};

TEST_P(SwapAddresses, SwapExchangesResidenceAndAlternateButNotCountriesAndTwiceIsIdentity)
{
    // Eight residence fields then eight alternate ones, each group ending with its country at
    // index 7 and 15.
    const QStringList fields = {"resAddress1", "resAddress2", "resCity", "resState", "resZip", "resDPBC", "resMap",
                                "resCountry", "altAddress1", "altAddress2", "altCity", "altState", "altZip",
                                "altDPBC", "altMap", "altCountry"};
    const auto snapshot = [&] {
        QStringList values;
        for (const QString& f : fields)
            values << stored(QStringLiteral(R"(SELECT "%1" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").arg(f)).toString();
        return values;
    };
    const QStringList before = snapshot();

    form->SwapButton->click();
    const QStringList once = snapshot();
    // Indexes 0 to 6 of each group are swapped, the countries at 7 and 15 stay in place, and a
    // second swap gives back every value.
    EXPECT_EQ(once.mid(0, 7), before.mid(8, 7));
    EXPECT_EQ(once.mid(8, 7), before.mid(0, 7));
    EXPECT_EQ(once[7], "USA");
    EXPECT_EQ(once[15], "Canada");
    EXPECT_EQ(form->findChild<QComboBox*>("rCityEdit")->currentText(), "Naples");

    form->SwapButton->click();
    EXPECT_EQ(snapshot(), before);
}

TEST_P(RecordsWindowTest, DeletingAFamilyWithoutMembersAsksFirst)
{
    // Family 3's members are deleted in the database and the people table refreshed, so the window
    // sees a family without members.
    db.exec(R"(DELETE FROM "Individuals" WHERE "Family ID Num" = ?)", {3});
    goToFamily(3);
    person().refresh();
    // No keeps the family; Yes then deletes it, leaving two.
    prompts.thenAnswer(Answer::No, "Delete this family record?");
    navigate(RecordNavigator::nbDelete);
    EXPECT_EQ(count("FamilyRecords"), 3);

    prompts.thenAnswer(Answer::Yes, "Delete this family record?");
    navigate(RecordNavigator::nbDelete);
    EXPECT_EQ(count("FamilyRecords"), 2);

    // A family with members is never deleted from here.
    goToFamily(1);
    navigate(RecordNavigator::nbDelete);
    EXPECT_EQ(count("FamilyRecords"), 2);
    // Family 1 has members, so its delete asks nothing and deletes nothing: the two questions
    // counted are those for family 3.
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);
}

TEST_P(RecordsWindowTest, InterestFileMarkReachesEveryMemberAndUnmarkLeavesThem)
{
    EXPECT_EQ(form->MarkFamilyChoiceCaption(), "Mark family as an Interest File family");
    // Marking the family as an interest-file family, after Yes, shows its label, sets every
    // member's membership status, and changes the menu caption to the unmark choice.
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    form->MarkFamilyChoiceClick();
    EXPECT_FALSE(form->IFFLabel->isHidden());
    EXPECT_EQ(count("Individuals", R"("Family ID Num" = 1 AND "Membership Status" = 'Interest File Name')"), 3);
    EXPECT_EQ(form->MarkFamilyChoiceCaption(), "Mark family as regular QEL file family");

    // Unmarking clears the family's flag but leaves the members' statuses as they were.
    prompts.thenAnswer(Answer::Yes, "This action will not change any information");
    form->MarkFamilyChoiceClick();
    EXPECT_TRUE(form->IFFLabel->isHidden());
    EXPECT_FALSE(stored(R"(SELECT "Interest File Family" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").toBool());
    EXPECT_EQ(count("Individuals", R"("Family ID Num" = 1 AND "Membership Status" = 'Interest File Name')"), 3);
}

// ---- field rules ---------------------------------------------------------------------------------------

struct PhoneCase {
    // box is the object name found in the window; startEmpty empties it first; shownAfterEnter is
    // the text on entering, storedAfterExit the text after leaving.
    const char* name;
    const char* areaCode;
    const char* box;      // object name
    bool startEmpty;
    const char* typed;
    const char* shownAfterEnter;
    const char* storedAfterExit; // as the edit buffer holds it
};

class AreaCodeRule : public RecordsWindowCaseTest, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(AreaCodeRule, PrefixOnEnteringAnEmptyBoxAndClearedWhenLeftAlone)
{
    const PhoneCase& c = GetParam();
    Program().GlobalPreferences.setDefaultAreaCode(c.areaCode);
    auto* box = form->findChild<QLineEdit*>(c.box);
    ASSERT_TRUE(box);
    if (c.startEmpty)
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier), QTest::keyClick(box, Qt::Key_Delete);
    // Entering an empty box with an area code set shows the prefix; a box that holds a number
    // keeps it.
    focusIn(box);
    EXPECT_EQ(box->text(), c.shownAfterEnter);
    QTest::keyClicks(box, c.typed);
    focusOut(box);
    EXPECT_EQ(box->text(), c.storedAfterExit);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, AreaCodeRule,
    ::testing::Values(PhoneCase{"cellLeftAlone", "555", "CellEdit", true, "", "555-", ""},
                      PhoneCase{"cellTyped", "555", "CellEdit", true, "1234", "555-", "555-1234"},
                      PhoneCase{"noAreaCode", "", "FaxEdit", true, "", "", ""},
                      PhoneCase{"homePhoneKept", "555", "HomePhoneEdit", false, "", "217-555-0101", "217-555-0101"},
                      PhoneCase{"homePhoneEmptied", "555", "HomePhoneEdit", true, "", "555-", ""},
                      PhoneCase{"altHomeTyped", "217", "AltHomePhoneEdit", true, "555-0199", "217-", "217-555-0199"},
                      // The whole number typed after the prefix: the prefix gives way, no digit is lost,
                      // and a domestic number is kept in the program's form.
                      PhoneCase{"homeWholeNumber", "503", "HomePhoneEdit", true, "5035551234", "503-", "503-555-1234"},
                      PhoneCase{"homeWholeNumberDashed", "503", "HomePhoneEdit", true, "503-555-1234", "503-",
                                "503-555-1234"},
                      PhoneCase{"homeLocalNumber", "503", "HomePhoneEdit", true, "5551234", "503-", "503-555-1234"},
                      PhoneCase{"homeLocalNumberLikeTheAreaCode", "503", "HomePhoneEdit", true, "5031234", "503-",
                                "503-503-1234"},
                      PhoneCase{"cellWholeNumber", "503", "CellEdit", true, "5035551234", "503-", "503-555-1234"},
                      PhoneCase{"cellWithExtension", "503", "CellEdit", true, "5031234 x12", "503-",
                                "503-503-1234 x12"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleWindowCase {
    const char* title;
    const char* gender;
};

class TitleRule : public RecordsWindowCaseTest, public ::testing::WithParamInterface<TitleWindowCase> {};

TEST_P(TitleRule, LeavingTheTitleSetsTheGenderAndKeepsTheTitleAsTyped)
{
    // Family 3's first member is female; her gender is set to Undefined first so the title alone
    // decides it.
    goToFamily(3); // Helen, "Female"
    form->GenderCombo->setEditText("Undefined");
    typeInto(form->TitleEdit, GetParam().title);
    EXPECT_EQ(person().state(), DatasetState::Edit);
    EXPECT_EQ(person().value("Gender").toString(), GetParam().gender);
    EXPECT_EQ(person().value("Title").toString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleRule,
                         ::testing::Values(TitleWindowCase{"Mr.", "Male"}, TitleWindowCase{"Mrs", "Female"},
                                           TitleWindowCase{"Ms.", "Female"}, TitleWindowCase{"MR", "Undefined"},
                                           TitleWindowCase{"Dr.", "Undefined"}));

struct NameCase {
    const char* name;
    const char* familyName;
    const char* last;   // typed before the first name
    const char* goesBy; // typed before the first name
    const char* first;
    const char* expectedLast;
    const char* expectedGoesBy;
    const char* expectedTab;
};

class FirstNameRule : public RecordsWindowCaseTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FirstNameRule, FirstNameFillsLastNameAndGoesBy)
{
    const NameCase& c = GetParam();
    goToFamily(3);
    // A family name without a comma draws the family-name advice when the box is left, so an OK is
    // scripted for it.
    if (!QString(c.familyName).contains(','))
        prompts.thenAnswer(Answer::Ok, FamilyNameAdviceMessage);
    typeInto(form->FamilyNameEdit, c.familyName);
    // Item 2 of the add-member menu adds the member whose names are typed.
    memberItem(2)->trigger();
    typeInto(form->LastNameEdit, c.last);
    typeInto(form->GoesByEdit, c.goesBy);
    typeInto(form->FirstNameEdit, c.first);
    EXPECT_EQ(person().value("Last Name").toString(), c.expectedLast);
    EXPECT_EQ(person().value("Goes By").toString(), c.expectedGoesBy);
    EXPECT_EQ(form->NamePages->tabText(form->NamePages->currentIndex()), c.expectedTab);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstNameRule,
    ::testing::Values(NameCase{"lastFromFamily", "Smith, John and Mary", "", "", "Robert", "Smith", "Robert", "Robert"},
                      NameCase{"noCommaNoLast", "Smith", "", "", "Robert", "", "Robert", "Robert"},
                      NameCase{"typedNamesKept", "Smith, John", "Jones", "Bobby", "Robert", "Jones", "Bobby", "Bobby"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RecordsWindowTest, FamilyNameAdviceOnlyForANameChangedDuringTheVisit)
{
    struct Visit {
        const char* name;
        // retype erases the box and types the name anew; advised says whether the advice is
        // expected on leaving.
        bool retype; // the name is erased and typed anew
        const char* typed;
        bool advised;
    };
    // One after the other on the same family: each visit starts from the name the last one left.
    const Visit visits[] = {
        {"passing through", false, "", false},
        {"typed anew, the same", true, "Anderson", false},
        {"last name only", true, "Andersen", true},
        {"emptied", true, "", true},
        {"with a comma", true, "Anderson, Bob", false},
        {"passing through again", false, "", false},
    };
    for (const Visit& v : visits) {
        prompts.clear();
        if (v.advised)
            prompts.thenAnswer(Answer::Ok, FamilyNameAdviceMessage);
        focusIn(form->FamilyNameEdit);
        if (v.retype) {
            form->FamilyNameEdit->selectAll();
            QTest::keyClick(form->FamilyNameEdit, Qt::Key_Delete);
        }
        QTest::keyClicks(form->FamilyNameEdit, v.typed);
        focusOut(form->FamilyNameEdit);
        QCoreApplication::processEvents();
        // The advice is an information with OK and Help, the Help on the family-name topic.
        const auto advice = prompts.shown(Kind::Confirmation);
        ASSERT_EQ(advice.size(), v.advised ? 1U : 0U) << v.name;
        if (v.advised) {
            EXPECT_EQ(advice[0].text, FamilyNameAdviceMessage);
            EXPECT_EQ(advice[0].icon, qel::ui::MessageKind::Information);
            EXPECT_EQ(advice[0].helpContext, 30);
            EXPECT_EQ(advice[0].buttons, qel::ui::Buttons::Ok);
        }
    }
    EXPECT_EQ(family().value("Family Name").toString(), "Anderson, Bob");

    // Moving to another family while in the box is no change of its name.
    navigate(RecordNavigator::nbPost);
    focusIn(form->FamilyNameEdit);
    navigate(RecordNavigator::nbNext);
    focusOut(form->FamilyNameEdit);
    QCoreApplication::processEvents();
    EXPECT_EQ(family().value("Family Name").toString(), "Baker");
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
}

TEST_P(RecordsWindowTest, FamilyNameAdviceLetsTheClickThatLeftTheBoxDoItsWork)
{
    showActive(*form);
    int advicesWhenLookupOpened = -1;
    // The lookup records how many advices had been shown when it opened, and returns family 3.
    form->Links().FindFamily = [&]() -> std::optional<qint32> {
        advicesWhenLookupOpened = prompts.count(Kind::Confirmation);
        return 3;
    };
    form->FamilyNameEdit->setFocus();
    form->FamilyNameEdit->end(false);
    // "s" appended to family 1's name makes a last-name-only change, so leaving the box draws the
    // advice.
    QTest::keyClicks(form->FamilyNameEdit, "s");
    prompts.thenAnswer(Answer::Ok, FamilyNameAdviceMessage);
    QTest::mouseClick(form->FindFamilyButton, Qt::LeftButton);
    // The click on the find button opened the lookup before the advice came.
    EXPECT_EQ(advicesWhenLookupOpened, 0) << "the click opened the lookup first";
    EXPECT_EQ(family().value("Family Name").toString(), "Carter");
    // Moving to family 3 saved family 1 with the letter typed.
    EXPECT_EQ(stored(R"(SELECT "Family Name" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").toString(), "Andersons");
    QCoreApplication::processEvents();
    // The advice comes once the queued events are handled.
    EXPECT_EQ(prompts.count(Kind::Confirmation), 1);
}

// A name another desk stored alone, shown here while the box has the focus (by ↻, or in place of a
// key the box refused), is not this desk's typing: leaving the household, by moving on or by
// closing the window, draws no advice.
TEST_P(RecordsWindowTest, FamilyNameAdviceNotForANameAnotherDeskStored)
{
    showActive(*form);
    const auto refresh = [&] { navigate(RecordNavigator::nbRefresh); };
    // A key sent to the box whose name another desk has just changed; the box then shows their
    // name.
    const auto refusedKey = [&] { QTest::keyClick(form->FamilyNameEdit, Qt::Key_S); };
    const auto movesOn = [&] {
        navigate(RecordNavigator::nbNext);
        QCoreApplication::processEvents();
        // Next moves to another household while the focus is still in the name box, then the focus
        // moves on.
        form->HomePhoneEdit->setFocus(); // and on into the next box
    };
    const auto leavesTheBox = [&] { form->HomePhoneEdit->setFocus(); };
    const auto closes = [&] { form->close(); };
    const struct {
        const char* road;
        const char* theirs;
        std::function<void()> shown;
        std::function<void()> leave;
    } roads[] = {
        {"refreshed, moves on", "Zeller", refresh, movesOn},
        {"a key refused, leaves the box", "Young", refusedKey, leavesTheBox},
        {"refreshed, closes", "Xavier", refresh, closes},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        prompts.clear();
        form->FamilyNameEdit->setFocus();
        QCoreApplication::processEvents();
        // The household shown is renamed at another desk, then brought onto the screen by the
        // road's shown step.
        const int shown = family().value("Family ID Num").toInt();
        set.execAtOtherDesk(R"(UPDATE "FamilyRecords" SET "Family Name" = ? WHERE "Family ID Num" = ?)",
                            {road.theirs, shown});
        road.shown();
        QCoreApplication::processEvents();
        ASSERT_EQ(form->FamilyNameEdit->text(), road.theirs);
        road.leave();
        QCoreApplication::processEvents();
        // Leaving draws no advice and the other desk's name stays stored as they wrote it.
        EXPECT_EQ(prompts.count(Kind::Confirmation), 0) << qPrintable(prompts.lastText());
        EXPECT_EQ(stored(R"(SELECT "Family Name" FROM "FamilyRecords" WHERE "Family ID Num" = ?)", {shown}).toString(),
                  road.theirs);
    }
}

TEST_P(RecordsWindowTest, DoubleClickOnPickBoxesOpensTheirListOrExplainsTheFixedOnes)
{
    // Family Status and Gender have fixed lists: a double click explains that instead of opening
    // an editor.
    doubleClick(form->FamilyStatusCombo->lineEdit());
    EXPECT_EQ(prompts.lastText(), "The Family Status pick list is not user-defined.");
    doubleClick(form->GenderCombo->lineEdit());
    EXPECT_EQ(prompts.lastText(), "The Gender pick list is not user-defined.");
    doubleClick(form->MembershipStatusCombo->lineEdit());
    doubleClick(form->User4Combo->lineEdit());
    doubleClick(form->TitleEdit->lineEdit());
    // The three user-defined lists double-clicked ask the edit link in the order clicked.
    EXPECT_EQ(editedLists, QList<int>({1, 10, 12}));
}

TEST_P(RecordsWindowTest, UserCaptionsAndFamilyStatusItems)
{
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, "Gifts");
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate2, "Confirmed");
    // A second window built after the captions change shows them on its user button and date
    // label.
    TEnterModifyNamesForm second(nullptr, links);
    second.FormActivate();
    EXPECT_EQ(second.User1Button->text(), "Gifts");
    EXPECT_EQ(second.UserDateLabels[1]->text(), "Confirmed");
    QStringList items;
    for (int i = 0; i < second.FamilyStatusCombo->count(); ++i)
        items << second.FamilyStatusCombo->itemText(i);
    EXPECT_EQ(items.size(), 10);
    // Ten family-status items, Independent Minor straight after Other Dependant.
    EXPECT_EQ(items.indexOf("Independent Minor"), items.indexOf("Other Dependant") + 1);
}

TEST_P(RecordsWindowTest, InternationalAddressHoldsAtMost120Characters)
{
    // A hundred characters typed, then thirty more at the start: only twenty fit within the
    // 120-character limit, and the same text reaches the family field.
    const QString line(100, QLatin1Char('x'));
    QTest::keyClicks(form->iaMemo, line);
    QTest::keyClick(form->iaMemo, Qt::Key_Home);
    QTest::keyClicks(form->iaMemo, QString(30, QLatin1Char('y'))); // only 20 of them fit
    const QString expected = QString(20, QLatin1Char('y')) + line;
    EXPECT_EQ(form->iaMemo->toPlainText(), expected);
    EXPECT_EQ(family().value("IntlAddress").toString(), expected);
}

TEST_P(RecordsWindowTest, ButtonsCarryTheirHelpTopics)
{
    // Each button's HelpContext property holds its help topic number.
    for (const auto& [name, context] : {std::pair{"FamilyPictureButton", 502}, std::pair{"WorkInfoButton", 101},
                                        std::pair{"FlexButton", 106}, std::pair{"FieldsTable", 105}})
        EXPECT_EQ(form->findChild<QWidget*>(name)->property("HelpContext").toInt(), context) << name;
}

TEST_P(RecordsWindowTest, FitsAnOfficeScreenOf1024By768)
{
    Program().GlobalPreferences = TPreferences(); // the usual user captions
    TEnterModifyNamesForm window(nullptr, links);
    window.FormActivate();
    // The minimum width leaves 8 pixels of a 1024-pixel screen for the frame, the height 28 of
    // 768.
    EXPECT_LE(window.minimumSizeHint().width(), 1016) << "room for the window frame on a 1,024-pixel screen";
    EXPECT_LE(window.minimumSizeHint().height(), 740);
}

TEST_P(RecordsWindowTest, RightClickDeletesOfficesAfterAskingButNeverActivities)
{
    // A right mouse press sent straight to the fields table's viewport, on its first row.
    const auto rightClick = [&] {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), form->FieldsTable->viewport()->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(form->FieldsTable->viewport(), &e);
    };
    form->OfficesButton->click();
    // Offices: No keeps the office row of the member with ID 1, Yes deletes it.
    prompts.thenAnswer(Answer::No, "Delete selected office : \rElder?");
    rightClick();
    EXPECT_EQ(count("Offices", R"("Indiv ID Num" = 1)"), 1);
    prompts.thenAnswer(Answer::Yes, "Delete selected office : \rElder?");
    rightClick();
    EXPECT_EQ(count("Offices", R"("Indiv ID Num" = 1)"), 0);

    form->ActivitiesButton->click();
    EXPECT_EQ(form->ChildListKind(), PickListId::Activities);
    // Activities: the right-click asks nothing, so the two questions counted are the office ones.
    rightClick();
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);
}

// ---- data entry ------------------------------------------------------------------------------------

TEST_P(RecordsWindowTest, FamilyCommentsSavedInTheLargeWindowShowAndSurviveTheNextSave)
{
    // The family comments link opens the real comments window over the same connection.
    form->Links().FamilyComments = [this](qint32 id) { TFamilyCommentsForm::Execute(db, id, form.get()); };
    // The override stands in for the user: it types into the comments box, saves, closes the
    // window, and returns its result.
    qel::ui::ModalShowOverride user([](QDialog& dialog) {
        auto* memo = dialog.findChild<QPlainTextEdit*>("CommentsMemo");
        QTest::keyClicks(memo, "Moved here in 2019.");
        dialog.findChild<QPushButton*>("nbPost")->click();
        dialog.reject(); // Close
        return dialog.result();
    });
    doubleClick(form->FamilyCommentsMemo->viewport());
    EXPECT_EQ(form->FamilyCommentsMemo->toPlainText(), "Moved here in 2019.");

    form->FamilyCommentsMemo->moveCursor(QTextCursor::End);
    // Text added to the comments box after the window wrote its own is saved with the family.
    QTest::keyClicks(form->FamilyCommentsMemo, " Two children.");
    navigate(RecordNavigator::nbPost);
    EXPECT_EQ(stored(R"(SELECT "Family Comments" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").toString(),
              "Moved here in 2019. Two children.");
}

TEST_P(RecordsWindowTest, BirthDateIsTypedInFullEmptiedAndRefusedWhenImpossible)
{
    // Empties the date box, types into it, and leaves it, so the leaving rules apply.
    const auto typeDate = [&](const QString& text) {
        QLineEdit* box = form->BirthEdit->lineEdit();
        focusIn(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        focusOut(box);
    };
    const QDate now = QDate::currentDate();
    form->BirthEdit->setDisplayFormat("M/d/yyyy");
    // "3/15/70" is read as 1970 and shown with four digits.
    typeDate("3/15/70");
    EXPECT_EQ(person().value("Birth").toString(), "1970-03-15");
    EXPECT_EQ(form->BirthEdit->lineEdit()->text(), "3/15/1970");
    // The age is the years since 1970, one less while 15 March has not yet come this year.
    EXPECT_EQ(form->AgeLabel->text(), QStringLiteral("Age %1").arg(now.year() - 1970 - (now < QDate(now.year(), 3, 15))));

    // 31 February is refused with an error and the date stored before is kept.
    typeDate("2/31/2020");
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(prompts.lastText(), "'2/31/2020' is not a valid date.\rType the date in full, for example 3/15/1970.");
    EXPECT_EQ(person().value("Birth").toString(), "1970-03-15");

    // An empty box stores a null birth date and clears the age.
    typeDate("");
    EXPECT_TRUE(person().value("Birth").isNull());
    EXPECT_EQ(form->AgeLabel->text(), "");
    navigate(RecordNavigator::nbPost); // the family's navigator leaves the box; the person is saved on the move
    form->NamePages->setCurrentIndex(1);
    EXPECT_TRUE(stored(R"(SELECT "Birth" FROM "Individuals" WHERE "Indiv ID Num" = 1)").isNull());
}

TEST_P(RecordsWindowTest, TypingIntoMemStatCompletesFromItsListAndDefaultsShowFromTheirStart)
{
    // Bob is an "Active Member"; a click into the box and "In" make him inactive, not "Active MInember".
    {
        // The signal blocker keeps the window's handlers out while the items and text are set, so
        // the record's value is not changed by filling the box.
        const QSignalBlocker quiet(form->MembershipStatusCombo);
        form->MembershipStatusCombo->addItems({"Unknown/Undefined", "Active Member", "Inactive Member"});
        form->MembershipStatusCombo->setEditText("Active Member");
    }
    showActive(*form);
    QLineEdit* box = form->MembershipStatusCombo->lineEdit();
    // A click into the middle of the box, then "In": the box completes from its list to "Inactive
    // Member" rather than inserting the letters at the click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(form->MembershipStatusCombo, "In"); // the keys go to the box with the focus
    QTest::keyClick(form->MembershipStatusCombo, Qt::Key_Tab);
    EXPECT_EQ(person().value("Membership Status").toString(), "Inactive Member");

    // A new member's "Unknown/Undefined" reads from its start in the narrow SS box.
    Program().GlobalPreferences.setNewSSDept("Unknown/Undefined");
    memberItem(4)->trigger();
    EXPECT_EQ(form->SSCombo->currentText(), "Unknown/Undefined");
    // The cursor at 0 keeps the start of the text in view in the narrow box.
    EXPECT_EQ(form->SSCombo->lineEdit()->cursorPosition(), 0);
}

TEST_P(RecordsWindowTest, AKeyThatWouldMakeTheNumberTooLongIsRefusedAloud)
{
    for (const char* areaCode : {"503", ""}) {
        SCOPED_TRACE(areaCode);
        Program().GlobalPreferences.setDefaultAreaCode(areaCode);
        const int errors = prompts.count(Kind::Error);
        QLineEdit* box = form->HomePhoneEdit;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        focusIn(box);
        // Its extension is written short as far as that keeps it in the box.
        QTest::keyClicks(box, "503-555-1234 ext 2201334");
        EXPECT_EQ(prompts.count(Kind::Error), errors + 1);
        EXPECT_EQ(prompts.lastText(),
                  "'503-555-1234 ext 2201334' does not fit in the phone box: it is stored as '503-555-1234 x2201334', "
                  "and the box holds at most 20 characters.\r"
                  "The box keeps '503-555-1234 x220133', and that is what is stored unless you mend it.");
        EXPECT_EQ(box->text(), "503-555-1234 ext 220133");
        focusOut(box);
        EXPECT_EQ(family().value("Home Phone").toString(), "503-555-1234 x220133");
    }
}

// Every usual way of writing a number, typed key by key into a household's box and a person's, with
// the area-code prefix and without one: a domestic number is stored in the program's form (an
// extension after it as typed), any other whole, and nothing is refused or cut, whatever the length
// of what is typed, so long as the stored form fits; the box shows that form once left.
TEST_P(RecordsWindowTest, ANumberTypedInAnyUsualFormIsStoredInTheProgramsFormOrWhole)
{
    // withPrefix is the stored text when the box was given "217-" on entering; withoutPrefix when
    // there is no default area code.
    const struct {
        const char* typed;
        const char* withPrefix;    // stored when the box was given "217-" on entering
        const char* withoutPrefix; // without a default area code
    } cases[] = {
        {"(217) 555-1234", "217-555-1234", "217-555-1234"},
        {"217.555.1234", "217-555-1234", "217-555-1234"},
        {"2175551234", "217-555-1234", "217-555-1234"},
        {"217-555-1234", "217-555-1234", "217-555-1234"},
        {"555-1234", "217-555-1234", "555-1234"},
        {"+44 20 7946 0958", "+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199", "+1 416 555 0199"},
        {"020 7946 0958", "020 7946 0958", "020 7946 0958"},
        // Ten digits abroad: as typed, never made to look domestic.
        {"020 7946 095", "020 7946 095", "020 7946 095"},
        {"087 123 4567", "087 123 4567", "087 123 4567"},
        {"217-555-1234 x12", "217-555-1234 x12", "217-555-1234 x12"},
        // Longer typed than the field holds; its stored form fits.
        {"(217) 555-1234 ext. 12", "217-555-1234 ext. 12", "217-555-1234 ext. 12"},
        // Longer in the program's form too: every digit is kept, the extension written short.
        {"(217) 555-1234 ext. 123", "217-555-1234 x123", "217-555-1234 x123"},
    };
    struct Box {
        QLineEdit* edit;
        Table* table;
        const char* field;
        QString storedSql;
    };
    // A household box on the family table and a person box on the people table; each is saved and
    // read back by its own key.
    const Box boxes[] = {
        {form->HomePhoneEdit, &family(), "Home Phone",
         R"(SELECT "Home Phone" FROM "FamilyRecords" WHERE "Family ID Num" = ?)"},
        {form->CellEdit, &person(), "Cell", R"(SELECT "Cell" FROM "Individuals" WHERE "Indiv ID Num" = ?)"},
    };
    for (const char* areaCode : {"217", ""}) {
        Program().GlobalPreferences.setDefaultAreaCode(areaCode);
        for (const auto& c : cases) {
            for (const Box& box : boxes) {
                SCOPED_TRACE(std::string(box.field) + " typed \"" + c.typed + "\", area code \"" + areaCode + "\"");
                box.edit->selectAll();
                QTest::keyClick(box.edit, Qt::Key_Delete);
                focusIn(box.edit);
                QTest::keyClicks(box.edit, c.typed);
                focusOut(box.edit);
                // Leaving the box put its table into edit; the post writes the value read back
                // below.
                ASSERT_TRUE(box.table->isEditing());
                EXPECT_EQ(box.edit->text(), *areaCode ? c.withPrefix : c.withoutPrefix);
                box.table->post();
                const QVariant key = box.table == &family() ? family().value("Family ID Num") : person().value("Indiv ID Num");
                EXPECT_EQ(stored(box.storedSql, {key}).toString(), *areaCode ? c.withPrefix : c.withoutPrefix);
            }
        }
    }
    // None of the forms typed raised an error.
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

// A number saved while its box still has the focus is stored whole in its stored form, though it
// was typed longer than the field.
TEST_P(RecordsWindowTest, ANumberSavedFromItsBoxIsStoredInItsStoredForm)
{
    Program().GlobalPreferences.setDefaultAreaCode("");
    QLineEdit* box = form->CellEdit;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    focusIn(box);
    QTest::keyClicks(box, "(217) 555-1234 ext. 12");
    // While the box has the focus it shows the number as typed; saving stores its shorter stored
    // form.
    EXPECT_EQ(box->text(), "(217) 555-1234 ext. 12");
    ASSERT_TRUE(person().isEditing());
    person().post();
    EXPECT_EQ(stored(R"(SELECT "Cell" FROM "Individuals" WHERE "Indiv ID Num" = ?)", {person().value("Indiv ID Num")}).toString(),
              "217-555-1234 ext. 12");
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

TEST_P(RecordsWindowTest, AWholeNumberAfterThePhonePrefixTakesItsPlace)
{
    ExpectAWholeNumberAfterThePrefixTakesItsPlace(*form, family(), person(), prompts);
}

TEST_P(RecordsWindowTest, AWholeNumberPastedAfterThePrefixIsKept)
{
    // A ten-digit number pasted over the "503-" prefix replaces it rather than being appended.
    Program().GlobalPreferences.setDefaultAreaCode("503");
    QLineEdit* box = form->AltHomePhoneEdit;
    focusIn(box);
    QGuiApplication::clipboard()->setText("5035551234");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    focusOut(box);
    EXPECT_EQ(family().value("Alt Home Phone").toString(), "503-555-1234");
}

// The ways a secretary pastes into a box: Ctrl+V, the box's menu, the middle button (the X11
// selection, where there is one). False when this platform has no such way.
enum class PasteRoute { Keys, Menu, MiddleButton };
// Each route puts the text where that route reads it; false only when the platform has no
// selection clipboard for the middle button.
bool pasteInto(QLineEdit* box, const QString& text, PasteRoute route)
{
    switch (route) {
    case PasteRoute::Keys:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return true;
    case PasteRoute::Menu: {
        QGuiApplication::clipboard()->setText(text);
        bool pasted = false;
        // The single shot runs inside the context menu's own event loop: it finds the open popup,
        // triggers an enabled Paste item, and closes the menu so sendEvent returns.
        QTimer::singleShot(0, box, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* paste : menu->actions())
                if (paste->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")) && paste->isEnabled()) {
                    paste->trigger();
                    pasted = true;
                }
            menu->close();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &e);
        // Waits up to two seconds for the paste to happen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pasted; }, 2000)) << "the menu offered Paste";
        return true;
    }
    case PasteRoute::MiddleButton:
        if (!QGuiApplication::clipboard()->supportsSelection())
            return false;
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 2, 2));
        return true;
    }
    return false;
}

TEST_P(RecordsWindowTest, EveryWayOfPastingIntoAPhoneBoxGoesThroughThePhoneRule)
{
    Program().GlobalPreferences.setDefaultAreaCode("503");
    for (PasteRoute route : {PasteRoute::Keys, PasteRoute::Menu, PasteRoute::MiddleButton}) {
        SCOPED_TRACE(int(route));
        showActive(*form); // again after a menu
        // A whole number after the prefix the box was given: the prefix gives way.
        QLineEdit* alt = form->AltHomePhoneEdit;
        // The family's change from the previous route is cancelled, so the box is empty again and
        // entering it gives the prefix.
        family().cancel();
        alt->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(alt->text(), "503-");
        if (!pasteInto(alt, "5035551234", route))
            continue;

        // A number with its extension, too long for the home phone box that holds a number
        // already: refused aloud, not cut to the box.
        QLineEdit* home = form->HomePhoneEdit;
        // Moving the focus leaves the alternate box, which applies its leaving rules to the pasted
        // number.
        home->setFocus(Qt::TabFocusReason);
        // The number pasted was left in the program's form.
        EXPECT_EQ(alt->text(), "503-555-1234");
        EXPECT_EQ(family().value("Alt Home Phone").toString(), "503-555-1234");
        home->selectAll();
        const int errors = prompts.count(Kind::Error);
        // The home phone box already holds "217-555-0101"; the pasted number with its extension
        // does not fit even in the short form, so one error is shown and the box keeps the number
        // it held.
        pasteInto(home, "(503) 555-1234 ext 22013344", route);
        EXPECT_EQ(prompts.count(Kind::Error), errors + 1);
        EXPECT_EQ(prompts.lastText(), "'(503) 555-1234 ext 22013344' does not fit in the phone box: it is stored as "
                                      "'503-555-1234 x22013344', and the box holds at most 20 characters.\r"
                                      "The box keeps '217-555-0101', and that is what is stored unless you mend it.");
        EXPECT_EQ(home->text(), "217-555-0101");
        EXPECT_EQ(family().value("Home Phone").toString(), "217-555-0101");
    }
}

TEST_P(RecordsWindowTest, EnterAfterTypingPressesNoButtonAndKeepsTheWindow)
{
    // Every button the window has at work, the map among them.
    int maps = 0;
    // The window is built again after ShowMap is set, so the map button has something to call.
    links.ShowMap = [&](const QUrl&) { ++maps; };
    form = std::make_unique<TEnterModifyNamesForm>(nullptr, links);
    form->ActivateTables();
    form->FormActivate();
    showActive(*form);
    QStringList pressed;
    // Every push button records a click, so any button pressed by Return shows up.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, form.get(), [&pressed, button] { pressed << button->objectName(); });
    for (QWidget* box : std::initializer_list<QWidget*>{form->LabelTextEdit, form->AltHomePhoneEdit, form->FirstNameEdit,
                                                        form->QuickCommentsEdit, form->MembershipStatusCombo->lineEdit()}) {
        SCOPED_TRACE(qPrintable(box->objectName()));
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "x");
        // Return after typing into each box presses no button and does not close the window; the
        // letter typed stays.
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(pressed, QStringList());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(qobject_cast<QLineEdit*>(box)->text().endsWith("x"));
    }
    EXPECT_EQ(maps, 0);
}

TEST_P(RecordsWindowTest, ATwoDigitYearInADateThatLiesBehindIsNeverInTheFuture)
{
    showActive(*form);
    const int year = QDate::currentDate().year();
    // The last two digits of next year, which for a past date means a century back.
    const int next = (year + 1) % 100;
    const struct {
        qel::ui::DateEdit* box;
        QString typed;
        QDate stored;
    } cases[] = {
        {form->BirthEdit, "3/5/45", QDate(1945, 3, 5)},
        {form->BirthEdit, "03/05/61", QDate(1961, 3, 5)},
        {form->BirthEdit, QStringLiteral("3-5-%1").arg(year % 100, 2, 10, QLatin1Char('0')), QDate(year, 3, 5)},
        {form->AnnivEdit, QStringLiteral("6/1/%1").arg(next, 2, 10, QLatin1Char('0')), QDate(year + 1 - 100, 6, 1)},
        {form->BaptismEdit, "4/2/30", QDate(1930, 4, 2)},
        {form->JoinEdit, "9/9/1999", QDate(1999, 9, 9)},
        {form->LastVisitEdit, "1/2/49", QDate(1949, 1, 2)},
        // A date of the user's own meaning keeps the usual window.
        {form->UserDateEdits[0], "1/2/49", QDate(2049, 1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.box->objectName() + " " + c.typed));
        c.box->setDisplayFormat("M/d/yyyy");
        QLineEdit* box = c.box->lineEdit();
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(c.box->date(), c.stored);
    }
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

TEST_P(RecordsWindowTest, SaveStopsWhileADateBoxHoldsARefusedDate)
{
    showActive(*form);
    form->BirthEdit->setDisplayFormat("M/d/yyyy");
    const QVariant before = stored(R"(SELECT "Birth" FROM "Individuals" WHERE "Indiv ID Num" = 1)");
    QLineEdit* box = form->BirthEdit->lineEdit();
    const auto typeDate = [&](const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        // The mouse click on Save takes the focus from the date box, so the box's leaving rule
        // runs before the save.
        QTest::mouseClick(form->DBNavigator1->button(RecordNavigator::nbPost), Qt::LeftButton);
        QCoreApplication::processEvents(); // the refused box takes the focus back
    };
    person().edit();
    // The impossible date is refused: nothing is saved, the focus goes back to the box, and its
    // text stays for mending.
    typeDate("2/31/2020");
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(person().state(), DatasetState::Edit) << "nothing saved while the date is refused";
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), "2/31/2020");
    EXPECT_EQ(stored(R"(SELECT "Birth" FROM "Individuals" WHERE "Indiv ID Num" = 1)"), before);

    // With the date mended, the same click saves without another error.
    typeDate("3/1/2020"); // mended
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(person().state(), DatasetState::Browse);
    EXPECT_EQ(stored(R"(SELECT "Birth" FROM "Individuals" WHERE "Indiv ID Num" = 1)").toString(), "2020-03-01");
}

TEST_P(RecordsWindowTest, TabbingThroughEmptyPhoneBoxesIsNoEdit)
{
    // Each empty phone box shows "555-" on entering and is empty again on leaving.
    for (QLineEdit* box : {form->AltHomePhoneEdit, form->CellEdit, form->FaxEdit}) {
        focusIn(box);
        EXPECT_EQ(box->text(), "555-");
        focusOut(box);
        EXPECT_EQ(box->text(), "");
    }
    // Moving to another member saves nothing and stamps nothing.
    form->NamePages->setCurrentIndex(1);
    // Moving to another member stamps no update time on the first, since nothing was changed.
    EXPECT_TRUE(stored(R"(SELECT "Last Update" FROM "Individuals" WHERE "Indiv ID Num" = 1)").isNull());
    focusIn(form->PagerEdit);
    focusOut(form->PagerEdit);
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0) << "nothing to save";
    EXPECT_TRUE(stored(R"(SELECT "Last Update" FROM "Individuals" WHERE "Indiv ID Num" = 2)").isNull());
    EXPECT_TRUE(stored(R"(SELECT "Last Update" FROM "FamilyRecords" WHERE "Family ID Num" = 1)").isNull());
}

TEST_P(RecordsWindowTest, APhonePrefixLeftForTheAddMemberMenuIsNotSaved)
{
    focusIn(form->CellEdit);
    EXPECT_EQ(form->CellEdit->text(), "555-");
    // The menu opened by its key takes the focus as a popup, then adds the member.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form->CellEdit, &toMenu);
    memberItem(1)->trigger();
    EXPECT_EQ(stored(R"(SELECT "Cell" FROM "Individuals" WHERE "Indiv ID Num" = 1)").toString(), "");
}

// The control a focus widget belongs to: a date box's text, a combo's line edit.
QString stopName(QWidget* focused)
{
    // Walks up the parents so that a focus on a date box's inner line edit is named after the date
    // box.
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (qobject_cast<qel::ui::DateEdit*>(w))
            return w->objectName();
    return focused ? focused->objectName() : QString();
}

TEST_P(RecordsWindowTest, TabGoesDownEachColumnOfBoxesAndDroppedListsLetItPass)
{
    for (QComboBox* box : {form->TitleEdit, form->MaritalStatusCombo, form->MembershipStatusCombo, form->SSCombo,
                           form->AffiliationCombo, form->User4Combo, form->JoiningMethodCombo}) {
        // The lists are filled with signals blocked and the record's text set back, so the items
        // do not change the stored values.
        const QSignalBlocker quiet(box); // filled as the window fills them: the record's text stays
        const QString text = box->currentText();
        box->addItems({"Unknown/Undefined", "Active Member", "Mr", "Single", "Adult"});
        box->setEditText(text);
    }
    showActive(*form);
    form->FamilyNameEdit->setFocus(Qt::TabFocusReason);
    QStringList stops;
    // At most 120 Tab presses, stopping at the Help button.
    for (int i = 0; i < 120; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // When a dropped list has the focus, the Tab goes to that list.
        if (auto* list = qobject_cast<QAbstractItemView*>(focused); list && list->window() != form.get())
            focused = QApplication::focusWidget(); // a dropped list: Tab goes to the list itself
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents(); // lists drop down once the focus has arrived
        QWidget* now = QApplication::focusWidget();
        if (auto* list = qobject_cast<QAbstractItemView*>(now); list && list->window() != form.get()) {
            // A dropped list is recorded under the name of its popup window's parent with
            // "(dropped)"; the loop then continues from the list.
            stops << qobject_cast<QWidget*>(list->window()->parentWidget())->objectName() + "(dropped)";
            continue;
        }
        stops << stopName(now);
        if (now == form->HelpButton)
            break;
    }
    const QStringList personStops = {
        // The name as it is read, then down each column of boxes: phones, their Confidential boxes,
        // statuses; the lower rows as they are read, the flags, the dates.
        "NamePages", "TitleEdit(dropped)", "FirstNameEdit", "MiddleNameEdit", "LastNameEdit", "SuffixEdit",
        "GoesByEdit", "EMailEdit", "cbEMailOK", "IDNumEdit", "WorkPhoneEdit", "FaxEdit", "CellEdit", "PagerEdit",
        "OthPhoneLabelEdit", "OthPhoneEdit", "cbWorkPhoneConfidential", "cbFaxConfidential", "cbCellConfidential",
        "cbPagerConfidential", "cbOthPhoneConfidential", "MaritalStatusCombo(dropped)", "FamilyStatusCombo",
        "GenderCombo", "MembershipStatusCombo", "SSCombo(dropped)", "AffiliationCombo(dropped)", "OccupationEdit",
        "cbRetired", "User3Edit", "User4Combo(dropped)", "QuickCommentsEdit", "JoiningMethodCombo(dropped)",
        "JoiningSpecificsEdit", "cbNewsletter", "cbIncludeInDir", "cbRegularAttender",
        "BirthEdit", "AnnivEdit", "BaptismEdit", "JoinEdit", "UserDate1Edit", "UserDate2Edit", "UserDate3Edit",
        "UserDate4Edit", "LastVisitEdit", "OfficesButton", "TalentsButton", "ActivitiesButton", "User1Button",
        "User2Button", "FieldsTable", "HelpButton"}; // the buttons of windows not linked here are off
    const QStringList familyStops = {"LabelTextEdit", "HomePhoneEdit", "cbHomePhoneConfidential", "AltHomePhoneEdit",
                                "cbAltHomePhoneConfidential", "FamilyCommentsMemo"};
    // The family boxes come first in the order given; the person boxes follow from the member tabs
    // on.
    EXPECT_EQ(stops.mid(0, familyStops.size()), familyStops) << qPrintable(stops.join(", "));
    const qsizetype tabs = stops.indexOf("NamePages");
    ASSERT_GE(tabs, 0) << qPrintable(stops.join(", "));
    EXPECT_EQ(stops.mid(tabs), personStops) << qPrintable(stops.join(", "));
    // These family-page boxes and buttons are passed somewhere on the way.
    for (const char* box : {"rAddress1Edit", "rCityEdit", "rMapEdit", "cbIncludeFamilyInDir", "cbMemberFamily",
                            "FindFamilyButton", "AddFamilyMemberButton"})
        EXPECT_TRUE(stops.contains(box)) << box;
    // Passing through changed nothing: the dropped lists kept their values.
    EXPECT_EQ(person().value("Membership Status").toString(), "Active Member");
    // Passing through every box and dropped list changed no value and left neither table modified.
    EXPECT_TRUE(person().value("SS Dept").isNull());
    EXPECT_FALSE(person().isModified());
    EXPECT_FALSE(family().isModified());
}

// A new member of "Carter, Helen", with "Robert" typed into the first-name box still being edited.
class BoxBeingEditedTest : public RecordsWindowTest {
protected:
    void typeFirstNameOfANewCarter()
    {
        goToFamily(3);
        // The family name is given a comma, so the new member's last name is taken from its first
        // part.
        family().edit();
        family().setValue("Family Name", "Carter, Helen");
        family().post();
        showActive(*form);
        memberItem(2)->trigger(); // a new member, with the cursor in the title
        QCoreApplication::processEvents();
        // The title's list is closed before the first name is typed with the mouse focus in its
        // box.
        form->TitleEdit->hidePopup();
        form->FirstNameEdit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form->FirstNameEdit, "Robert");
    }
};

TEST_P(BoxBeingEditedTest, SaveAppliesTheLeavingRulesOfTheBoxBeingEdited)
{
    typeFirstNameOfANewCarter();
    // Save is clicked while the first-name box still has the focus: its leaving rules fill the
    // last name and Goes By before the row is written, and the new tab takes the name.
    QTest::mouseClick(form->DBNavigator1->button(RecordNavigator::nbPost), Qt::LeftButton);

    EXPECT_EQ(person().state(), DatasetState::Browse);
    const QVariant id = person().value("Indiv ID Num");
    const auto field = [&](const char* name) {
        return stored(QStringLiteral(R"(SELECT "%1" FROM "Individuals" WHERE "Indiv ID Num" = ?)").arg(name), {id});
    };
    EXPECT_EQ(field("First Name").toString(), "Robert");
    EXPECT_EQ(field("Last Name").toString(), "Carter");
    EXPECT_EQ(field("Goes By").toString(), "Robert");
    EXPECT_EQ(form->NamePages->tabText(1), "Robert");
}

TEST_P(BoxBeingEditedTest, ClosingAppliesTheLeavingRulesOfTheBoxBeingEdited)
{
    typeFirstNameOfANewCarter();
    // Closing asks about the member by the name still being typed; Yes writes it with the names
    // its leaving rules fill.
    prompts.thenAnswer(Answer::Yes, "Save changes to Robert's record?");
    EXPECT_TRUE(form->FormClose());

    EXPECT_EQ(prompts.count(Kind::Confirmation), 1);
    const auto field = [&](const char* name) {
        return stored(QStringLiteral(R"(SELECT "%1" FROM "Individuals" WHERE "First Name" = 'Robert' AND "Family ID Num" = 3)")
                          .arg(name));
    };
    EXPECT_EQ(field("Last Name").toString(), "Carter");
    EXPECT_EQ(field("Goes By").toString(), "Robert");
}

TEST_P(RecordsWindowTest, ClosingStopsWhileADateBoxHoldsARefusedDate)
{
    showActive(*form);
    form->BirthEdit->setDisplayFormat("M/d/yyyy");
    person().edit();
    QLineEdit* box = form->BirthEdit->lineEdit();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, "2/31/2020");
    // An impossible date still in the box stops the close: one error, no save question, the focus
    // back in the box, and the person still editing.
    EXPECT_FALSE(form->FormClose());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(person().state(), DatasetState::Edit);
}

QEL_ON_EVERY_BACKEND(RecordsWindowTest);
QEL_ON_EVERY_BACKEND(FindAfterDelete);
QEL_ON_EVERY_BACKEND(LargeHousehold);
QEL_ON_EVERY_BACKEND(SwapAddresses);
QEL_ON_EVERY_BACKEND(BoxBeingEditedTest);
QEL_ON_EVERY_BACKEND(NewMemberByKeys);

} // namespace
