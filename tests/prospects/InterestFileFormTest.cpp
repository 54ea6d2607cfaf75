/*
 * Tests of the interest file window, which shows only the households flagged for the interest
 * file, with their members under tabs and each member's prospect row beside them. The fixture
 * stores households in a per-backend MembersSet, builds a TDM over that database, installs the
 * record rules, opens the family and person tables, and then builds the window with link
 * callbacks. Those callbacks read fixture fields at call time, so a test sets chosenPerson,
 * chosenFamily, visitsToPost or picks before it clicks, and reads pickedFrom afterwards. Tests
 * drive buttons, menu items and keys, then check both widgets and stored rows through SQL.
 * ScriptedPrompts records or answers each message, and a second connection stands in for another
 * desk.
 */
#include "prospects/family/TInterestFileForm.h"
#include "prospects/print/TInterestFilePrintPage.h"

#include "members/MembersSet.h"
#include "members/householdpages/FamilyPagesChecks.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListText.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Table.h"
#include "platform/ui/HistoryComboBox.h"
#include "prospects/family/ProspectRules.h"
#include "prospects/transfer/ProspectTransfer.h"
#include "widgets/RecordNavigator.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace qel::core;
using namespace qel::prospects;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::Table;
using qel::test::focusIn;
using qel::test::focusOut;
using qel::test::typeInto;
using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

namespace {

// Three households: Member (not in the interest file), Jones with ranks 1, 3 and 4, and Zed, whose
// only person has no prospect row.
class InterestFileFormTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        // Skips the test when the parameter's backend is not available.
        QEL_REQUIRE_BACKEND();
        Program().UserGroup = QStringLiteral("Administrative");
        // Program() is shared state, so every field the window reads is reset here before each
        // test.
        Program().GlobalPreferences = TPreferences();
        // The phone tests expect this code as the "555-" prefix a phone box shows on entry.
        Program().GlobalPreferences.setDefaultAreaCode("555");
        // Starting from the main window lets tests see the window switch the module to the
        // interest file and back on close.
        Program().ActiveModule = amMainWindow;
        // Flagged false, so the window must not show it: the first test expects two households and
        // a failed locate of this one.
        member = data.addFamily("Member, Mark", {{"Interest File Family", false}});
        data.addPerson(member, 1, "Member", "Mark", "Mark");
        // Ranks with a gap, as after a deletion.
        jones = data.addFamily("Jones, Al & Bea", {{"Interest File Family", true}});
        // Ranks 1, 3, 4 give the tabs Al, Bea, Cy, and the next free rank 5 (highest plus one).
        al = prospect(jones, 1, "Al");
        bea = prospect(jones, 3, "Bea");
        cy = prospect(jones, 4, "Cy");
        zed = data.addFamily("Zed, Zoe", {{"Interest File Family", true}});
        // No prospect row, for the tests where the first edit or pick must create one.
        zoe = prospect(zed, 1, "Zoe", false);

        // Built after the rows are stored, so the tables opened below see them.
        dm = std::make_unique<TDM>(data.db);
        // Rules are installed before the tables open and the window is built, so every later post
        // goes through them.
        InstallRecordRules(*dm);
        // Opened unfiltered; after closing, the first test expects all three households again and
        // no master link on the people.
        family().open();
        person().open();
        openForm();
    }

    void TearDown() override
    {
        // The window is released before the data module, the reverse of the order SetUp made them
        // in.
        form.reset();
        dm.reset();
    }

    // Also called by tests that reset the window, so it reassigns every callback rather than
    // relying on ones set earlier.
    void openForm()
    {
        links.FindIndividual = [this] { return chosenPerson; };
        links.FindFamily = [this] { return chosenFamily; };
        links.EditPickList = [](int) {};
        // Stores one Visits row per queued pair for the current person and reports whether any was
        // stored.
        links.Visitation = [this] {
            for (const auto& [date, type] : visitsToPost)
                data.addRow("Visits", "Visit ID Num",
                            {{"Indiv ID Num", person().value("Indiv ID Num")}, {"Visit Date", date}, {"Visit Type", type}});
            return !visitsToPost.empty();
        };
        // Records the memo the window offered and answers with whatever `picks` holds.
        own.PickItems = [this](PickListId, const QString& memo) {
            pickedFrom = memo;
            return picks;
        };
        own.ChooseLayContact = [this] { return chosenPerson; };
        // Deleting a household with members goes through the prospect transfer on the shared
        // database.
        own.DeleteOrTransfer = [this](qint32 familyId) { TransferProspectFamily(data.db, familyId, {}); };
        form = std::make_unique<TInterestFileForm>(nullptr, links, own);
        // Activation is run by hand because most tests never show the window.
        form->FormActivate();
    }

    // Every prospect gets the last name Jones, even in Zed's household; only the first name and
    // rank differ.
    qint32 prospect(qint32 household, int rank, const QString& first, bool withRow = true)
    {
        const qint32 id = data.addPerson(household, rank, "Jones", first, first,
                                         {{"Membership Status", "Interest File Name"}, {"Interest File Name", true}});
        // withRow false leaves the person without an InterestFile row.
        if (withRow)
            data.addRow("InterestFile", "Interest ID Num", {{"Indiv ID Num", id}, {"Gender", "Male"}});
        return id;
    }

    Table& family() { return *dm->tbFamilyInfo; }
    Table& person() { return *dm->tbIndivInfo; }
    Table& interest() { return *dm->tbInterestFile; }
    QVariant stored(const QString& sql, const QVariantList& values = {}) { return data.db.scalar(sql, values); }
    QVariant prospectValue(qint32 id, const QString& field)
    {
        // The field name is spliced into the quoted column, while the id is bound as a value.
        return stored(QStringLiteral("SELECT \"%1\" FROM \"InterestFile\" WHERE \"Indiv ID Num\" = ?").arg(field), {id});
    }
    // Captions read from the member tab bar, in tab order.
    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < form->NamePages->count(); ++i)
            captions << form->NamePages->tabText(i);
        return captions;
    }
    // ASSERT inside a helper ends only the helper, so the caller goes on after a failed locate.
    void goToFamily(qint32 id) { ASSERT_TRUE(family().locate({"Family ID Num"}, {id})); }
    // Index into the add-member menu; stored rows show 0 as Husband, 1 as Wife, 4 as Minor Child
    // and 6 as Other Dependant.
    QAction* memberItem(int kind) { return form->AddFamilyMemberPopup->actions().at(kind); }

    // One database per backend parameter, refilled for each test.
    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TInterestFileForm> form;
    RecordsWindowLinks links;
    InterestFileLinks own;
    // Empty until a test sets them; the find callbacks return whatever is held when the button is
    // clicked.
    std::optional<IndividualLookupResult> chosenPerson;
    std::optional<qint32> chosenFamily;
    std::vector<std::pair<QString, QString>> visitsToPost;
    QStringList picks;
    QString pickedFrom;
    // Ids stay zero until SetUp stores the households.
    qint32 member = 0, jones = 0, al = 0, bea = 0, cy = 0, zed = 0, zoe = 0;
};

TEST_P(InterestFileFormTest, OpensOnProspectFamiliesAndLeavesTheTablesAsItFoundThem)
{
    // The window switched the module on activation.
    EXPECT_EQ(Program().ActiveModule, amInterestFile);
    EXPECT_EQ(form->windowTitle(), "Interest File");
    EXPECT_EQ(form->Pages->tabText(0), "Family Information");
    EXPECT_EQ(form->Pages->tabText(1), "Print Interests");
    EXPECT_TRUE(form->Pages->isTabEnabled(1));
    // Only Jones and Zed; Member is filtered out.
    EXPECT_EQ(family().recordCount(), 2);
    EXPECT_FALSE(family().locate({"Family ID Num"}, {member}));
    goToFamily(jones);
    EXPECT_EQ(tabCaptions(), (QStringList{"Al", "Bea", "Cy"}));
    // One past Jones's highest rank, 4, not past the count of three members.
    EXPECT_EQ(Program().NextFamilyRank, 5);
    EXPECT_FALSE(form->ViewLearningButton->isEnabled());
    // Each box's HelpContext property must hold its topic number; the window itself is checked
    // too.
    const std::pair<QWidget*, int> topics[] = {
        {form->FamilyNameEdit, 30}, {form->HomePhoneEdit, 703}, {form->CellEdit, 72}, {form->LayContactEdit, 713},
        {form.get(), 701}};
    for (const auto& [box, topic] : topics)
        EXPECT_EQ(box->property("HelpContext").toInt(), topic) << box->objectName().toStdString();

    // FormClose returns true when the window closed.
    ASSERT_TRUE(form->FormClose());
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    EXPECT_FALSE(family().isFiltered());
    EXPECT_FALSE(person().masterLink());
    EXPECT_FALSE(interest().isOpen());
    // Back to all three households once the window's filter is lifted.
    EXPECT_EQ(family().recordCount(), 3);
}

// A group without the right to the prospects is told so and gets no window of households to type
// into; the shared tables are given back as they were found.
TEST_P(InterestFileFormTest, AGroupWithoutTheProspectsGetsNoWindow)
{
    // The first window is closed and released so the new one is built under the narrower group.
    ASSERT_TRUE(form->FormClose());
    form.reset();
    InstallGroupRights(data.db, QStringLiteral("Attendance Only"));
    form = std::make_unique<TInterestFileForm>(nullptr, links, own);
    // Showing is what triggers the refusal; after the events run the window is hidden again.
    form->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("has no rights to use InterestFile"))) << qPrintable(prompts.lastText());
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    EXPECT_FALSE(family().isFiltered());
    EXPECT_FALSE(person().masterLink());
    // The access policy is reset on the connection before teardown.
    data.db.setAccessPolicy(nullptr);
}

// The print page works on every prospect: the people lose their link to the household while it
// shows, and get it back with the family page.
TEST_P(InterestFileFormTest, ThePrintPageUnlinksThePeopleAndTheFamilyPageLinksThemAgain)
{
    goToFamily(jones);
    // Index 1 is the print page, index 0 the family page, as the first test checks.
    form->Pages->setCurrentIndex(1);
    EXPECT_EQ(Program().ActiveModule, amInterestPrint);
    EXPECT_FALSE(person().masterLink());
    EXPECT_TRUE(form->PrintPage->cbSourceOfInterest->isEnabled());
    EXPECT_GT(form->PrintPage->SourceOfInterestCombo->count(), 0);
    form->Pages->setCurrentIndex(0);
    EXPECT_EQ(Program().ActiveModule, amInterestFile);
    ASSERT_TRUE(person().masterLink());
    // The link is restored with the family table as its master.
    EXPECT_EQ(person().masterLink()->master, &family());
}

// Opened a second time, the window sets the people's link to the households again, after the
// record rules: every road to another household still shows that household's members under its
// tabs, also one another workstation has just added or moved into the interest file.
TEST_P(InterestFileFormTest, EveryMoveShowsTheMembersOfTheHouseholdShown)
{
    ASSERT_TRUE(form->FormClose());
    form.reset();
    // A second window over the same tables, after the rules installed in SetUp.
    openForm();
    // A second connection acts as the other workstation, whose changes the window's tables have
    // not read.
    qel::db::Connection peer;
    data.set.open(peer);
    const auto navigate = [this](RecordNavigator::Button button) { form->FamilyNavBar->BtnClick(button); };
    // Each named move is run in turn by the shared household-page check, with the window's tables
    // and database.
    ExpectEachMoveShowsItsHouseholdsMembers(
        *form, family(), person(), data.db,
        {{"first", [&] { navigate(RecordNavigator::nbFirst); }},
         {"next", [&] { navigate(RecordNavigator::nbNext); }},
         {"prior", [&] { navigate(RecordNavigator::nbPrior); }},
         {"the print page and back", [&] {
              // Out to the print page, which drops the link, and back, which sets it again.
              form->Pages->setCurrentIndex(1);
              form->Pages->setCurrentIndex(0);
          }},
         {"next after the print page", [&] { navigate(RecordNavigator::nbNext); }},
         {"find family", [&] {
              chosenFamily = jones;
              form->FindFamilyButtonClick();
          }},
         {"find individual", [&] {
              // Bea at rank 3 in Jones.
              chosenPerson = IndividualLookupResult{bea, jones, 3};
              form->FindIndividualButtonClick();
          }},
         {"call family another workstation added", [&] {
              // Added through the other connection with the interest flag set, so only a fresh
              // read by the window can find it.
              peer.exec(R"(INSERT INTO "FamilyRecords" ("Family Name", "Interest File Family") VALUES (?, ?))",
                        {"Quinn, Ray & Sue", 1});
              chosenFamily = peer.scalar(R"(SELECT "Family ID Num" FROM "FamilyRecords" WHERE "Family Name" = ?)",
                                         {"Quinn, Ray & Sue"})
                                 .toInt();
              // Two members at ranks 1 and 2 for the new household.
              for (const auto& [rank, first] : {std::pair{1, "Ray"}, std::pair{2, "Sue"}})
                  peer.exec(R"(INSERT INTO "Individuals" ("Family ID Num", "Family Rank Order", "Last Name", )"
                            R"("First Name", "Goes By") VALUES (?, ?, ?, ?, ?))",
                            {*chosenFamily, rank, "Quinn", first, first});
              form->FindFamilyButtonClick();
          }},
         {"a household another workstation moved into the interest file", [&] {
              // Member joins the interest file only on the other connection; the window's filter
              // had left it out.
              peer.exec(R"(UPDATE "FamilyRecords" SET "Interest File Family" = 1 WHERE "Family ID Num" = ?)", {member});
              chosenFamily = member;
              form->FindFamilyButtonClick();
          }}});
    // No move may end in an information message.
    EXPECT_EQ(prompts.count(Kind::Information), 0) << qPrintable(prompts.lastText());
}

// A name another desk stored alone, shown here while the box has the focus (by ↻, or in place of a
// key the box refused), is not this desk's typing: leaving the household, by moving on or by
// closing the window, draws no advice.
TEST_P(InterestFileFormTest, FamilyNameAdviceNotForANameAnotherDeskStored)
{
    // The window must be active for focus to move between its boxes.
    ASSERT_TRUE(qel::test::showActive(*form));
    qel::db::Connection peer;
    data.set.open(peer);
    const auto refresh = [&] { form->FamilyNavBar->BtnClick(RecordNavigator::nbRefresh); };
    // A single key typed into the family name box.
    const auto refusedKey = [&] { QTest::keyClick(form->FamilyNameEdit, Qt::Key_S); };
    const auto movesOn = [&] {
        form->FamilyNavBar->BtnClick(RecordNavigator::nbNext);
        QCoreApplication::processEvents();
        // Focus goes on to a button, so the family name box is left after the move.
        form->FindFamilyButton->setFocus(); // and on to a button
    };
    const auto leavesTheBox = [&] { form->FindFamilyButton->setFocus(); };
    const auto closes = [&] { form->close(); };
    const struct {
        const char* road;
        const char* theirs;
        std::function<void()> shown;
        std::function<void()> leave;
    } roads[] = {
        {"refreshed, moves on", "Adams", refresh, movesOn},
        {"a key refused, leaves the box", "Young", refusedKey, leavesTheBox},
        {"refreshed, closes", "Xavier", refresh, closes},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        prompts.clear();
        form->FamilyNameEdit->setFocus();
        QCoreApplication::processEvents();
        // The household currently shown; the other desk renames this one.
        const QVariant shown = family().value("Family ID Num");
        // Each road uses a name without a comma, which typed here would draw the comma advice.
        peer.exec(R"(UPDATE "FamilyRecords" SET "Family Name" = ? WHERE "Family ID Num" = ?)", {road.theirs, shown});
        road.shown();
        QCoreApplication::processEvents();
        // Precondition: the other desk's name must be in the box before the box is left.
        ASSERT_EQ(form->FamilyNameEdit->text(), road.theirs);
        road.leave();
        QCoreApplication::processEvents();
        // The comma advice counts as a confirmation, so none may appear for a name this desk did
        // not type.
        EXPECT_EQ(prompts.count(Kind::Confirmation), 0) << qPrintable(prompts.lastText());
    }
}

TEST_P(InterestFileFormTest, ANamelessNewMemberLeftIsKeptOrDiscardedAsTheUserAnswers)
{
    goToFamily(jones);
    ExpectANamelessNewMemberIsKeptOrDiscardedWhenLeft(*form, family(), person(), data.db, prompts,
                                                      [this] { memberItem(4)->trigger(); });
    // A LEFT JOIN with a NULL person finds prospect rows whose person is gone; there must be none.
    EXPECT_EQ(stored(R"(SELECT COUNT(*) FROM "InterestFile" i LEFT JOIN "Individuals" p ON p."Indiv ID Num" = i."Indiv ID Num" )"
                     R"(WHERE p."Indiv ID Num" IS NULL)")
                  .toInt(),
              0)
        << "a prospect row without its person";
}

TEST_P(InterestFileFormTest, ClosingDiscardsANewHouseholdWithoutAName)
{
    const int households = stored("SELECT COUNT(*) FROM \"FamilyRecords\"").toInt();
    // A new household row, left unnamed.
    form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
    ASSERT_TRUE(family().isEditing());
    ASSERT_TRUE(form->FormClose());
    // Nothing is asked: an unnamed new household is dropped silently.
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"FamilyRecords\"").toInt(), households);
}

// A household renamed to nothing or added without a name is refused as in the records window,
// whichever way it is saved: a household without a name could no longer be found.
TEST_P(InterestFileFormTest, ABlankFamilyNameIsRefusedOnEveryRoad)
{
    const QString households = QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"");
    const QString people = QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"");
    const int householdsBefore = stored(households).toInt();
    const int peopleBefore = stored(people).toInt();

    goToFamily(jones);
    // The empty name and a name of spaces are both refused.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        prompts.clear();
        // Only the spaces draw the comma advice, which is answered before the refusal.
        if (*blank != '\0')
            prompts.thenAnswer(Answer::Ok, "NOT recommended"); // a name without a comma is advised against first
        form->FamilyNameEdit->selectAll();
        // Clears the box before typing, since selected text alone is not removed.
        QTest::keyClick(form->FamilyNameEdit, Qt::Key_Backspace);
        typeInto(form->FamilyNameEdit, QString::fromLatin1(blank));
        form->FamilyNavBar->button(RecordNavigator::nbPost)->click();
        ASSERT_EQ(prompts.count(Kind::Error), 1);
        EXPECT_EQ(prompts.lastText(), BlankFamilyNameMessage);
        // The stored name is untouched after each refusal.
        EXPECT_EQ(stored("SELECT \"Family Name\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?", {jones}).toString(),
                  "Jones, Al & Bea");
    }
    // Drops the refused rename before the new-household part.
    family().cancel();

    // A new household, saved by the navigator or by adding its first member.
    prompts.clear();
    form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
    form->FamilyNavBar->button(RecordNavigator::nbPost)->click();
    EXPECT_EQ(prompts.lastText(), BlankFamilyNameMessage);
    // Refused but still in insert, so the user can go on typing a name.
    EXPECT_EQ(family().state(), qel::db::DatasetState::Insert);
    // Adding a first member would post the household, and draws the same refusal.
    memberItem(0)->trigger();
    EXPECT_EQ(prompts.count(Kind::Error), 2);
    EXPECT_EQ(prompts.lastText(), BlankFamilyNameMessage);
    // The member pages stay shut, as for a household not yet added.
    EXPECT_EQ(form->NamePages->count(), 0);
    EXPECT_FALSE(form->NamePages->isEnabled());
    EXPECT_TRUE(form->AddLabel->isVisibleTo(form.get()));
    // Closing drops the unnamed household: neither table gains a row.
    ASSERT_TRUE(form->FormClose());
    EXPECT_EQ(stored(households).toInt(), householdsBefore);
    EXPECT_EQ(stored(people).toInt(), peopleBefore);
}

TEST_P(InterestFileFormTest, DefaultListsByMarkerAndSourceHistory)
{
    // Whether the marker file exists, whether the source history holds an entry, the first source
    // expected and the expected number of decisions.
    struct Case {
        bool marker, historyFilled;
        QString firstSource;
        int decisions;
    } cases[] = {
        {false, false, "Family Contact", 8},
        {true, false, "Family Contact", 7},
        {false, true, "Walk-by", 8},
        {true, true, "Walk-by", 8},
    };
    for (const Case& c : cases) {
        // Releases the previous window before the folder and lists it read are replaced.
        form.reset();
        qel::test::TempFolder folder;
        // A fresh folder per case, so neither the marker nor the history of one case reaches the
        // next.
        Program().SystemDir = folder.path();
        // Cleared so the count below comes only from this window's loading.
        DecisionsList.clear();
        // An empty pick list gets its defaults.
        data.db.exec("UPDATE \"PickLists\" SET \"ifDecisionsPickList\" = NULL, \"ifMaterialsPickList\" = NULL");
        if (c.historyFilled) {
            // Writes "Walk-by" into the history file the window reads for the source box.
            qel::ui::HistoryComboBox box;
            box.setHistoryFile(QDir(folder.path()).filePath("HistoryLists.ini"), "Source of Interest");
            box.setHistoryEnabled(true);
            box.setHistoryItems({"Walk-by"});
        }
        const QString marker = QDir(folder.path()).filePath("setupsda.INI");
        if (c.marker) {
            // An empty file is enough; only its existence is checked.
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        openForm();
        const auto label = testing::Message() << c.marker << c.historyFilled;
        // The marker alone decides the answer, whatever the history holds.
        EXPECT_EQ(form->UseDenominationDefaults(), c.marker) << label;
        // The window removes the marker once it has read it.
        EXPECT_FALSE(QFile::exists(marker)) << label;
        ASSERT_FALSE(form->SourceEdit->historyItems().isEmpty()) << label;
        // A stored history entry comes first; without one the default list starts with "Family
        // Contact".
        EXPECT_EQ(form->SourceEdit->historyItems().front(), c.firstSource) << label;
        EXPECT_EQ(DecisionsList.size(), c.decisions) << label;
        // The defaults are stored one per line and match the list in memory.
        EXPECT_EQ(MemoToLines(stored("SELECT \"ifDecisionsPickList\" FROM \"PickLists\"").toString()), DecisionsList)
            << label;
        EXPECT_EQ(form->DegreeEdit->historyItems().isEmpty(), c.historyFilled) << label;
        EXPECT_EQ(MaterialsList.value(0), "Bible") << label;
        // The next case's reset releases this window.
        form->FormClose();
    }
}

TEST_P(InterestFileFormTest, AddingAHouseholdWithHusbandWifeAndChild)
{
    // An empty new household: the first member posts it.
    form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
    // Member pages stay shut until the household has a first member.
    EXPECT_FALSE(form->NamePages->isEnabled());
    EXPECT_TRUE(form->AddLabel->isVisibleTo(form.get()));
    typeInto(form->FamilyNameEdit, "Smith, John & Mary");
    // The husband item posts the household first, so it gets an id and the interest flag.
    memberItem(0)->trigger();
    const qint32 smith = family().value("Family ID Num").toInt();
    ASSERT_GT(smith, 0);
    EXPECT_TRUE(family().value("Interest File Family").toBool());
    // A placeholder caption until a first name is typed.
    EXPECT_EQ(tabCaptions(), QStringList{"New Family Member"});
    typeInto(form->FirstNameEdit, "John");
    // Last name comes from the family name before its comma, and goes-by copies the first name.
    EXPECT_EQ(form->LastNameEdit->text(), "Smith");
    EXPECT_EQ(form->GoesByEdit->text(), "John");
    EXPECT_EQ(tabCaptions(), QStringList{"John"});
    memberItem(1)->trigger();
    typeInto(form->FirstNameEdit, "Mary");
    memberItem(4)->trigger();
    typeInto(form->FirstNameEdit, "Tim");
    memberItem(6)->trigger();
    typeInto(form->FirstNameEdit, "Gran");
    // Gran is unsaved at close; the question is answered Yes so her row is stored.
    prompts.thenAnswer(Answer::Yes, "Save changes to Gran's record?");
    ASSERT_TRUE(form->FormClose());

    // Joins each person to the prospect row, so a person without one would be missing from the
    // result.
    QSqlQuery rows = data.db.exec(
        "SELECT p.\"First Name\", p.\"Family Rank Order\", p.\"Membership Status\", p.\"Interest File Name\", "
        "i.\"Family Status\", i.\"Gender\", i.\"Marital Status\", i.\"Retired\" FROM \"Individuals\" p JOIN "
        "\"InterestFile\" i ON i.\"Indiv ID Num\" = p.\"Indiv ID Num\" WHERE p.\"Family ID Num\" = ? "
        "ORDER BY p.\"Family Rank Order\"",
        {smith});
    QStringList seen;
    while (rows.next()) {
        QStringList fields;
        // Eight columns, joined with '|' so one string per row compares in order.
        for (int i = 0; i < 8; ++i)
            fields << rows.value(i).toString();
        seen << fields.join('|');
    }
    // Ranks 1 to 4 in the order added; the child has no gender, and Gran neither gender nor
    // marital status.
    EXPECT_EQ(seen, (QStringList{"John|1|Interest File Name|1|Husband|Male|Married|0",
                                 "Mary|2|Interest File Name|1|Wife|Female|Married|0",
                                 "Tim|3|Interest File Name|1|Minor Child||Single|0",
                                 "Gran|4|Interest File Name|1|Other Dependant|||0"}));
}

TEST_P(InterestFileFormTest, AreaCodeOnEnteringAndLeavingThePhones)
{
    // Zoe is the only member, so the boxes are hers.
    goToFamily(zed);
    for (QLineEdit* box : {form->HomePhoneEdit, form->WorkPhoneEdit, form->CellEdit}) {
        focusIn(box);
        EXPECT_EQ(box->text(), "555-") << box->objectName().toStdString();
        focusOut(box);
        // Leaving with only the prefix clears the box.
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
    focusIn(form->CellEdit);
    QTest::keyClicks(form->CellEdit, "0101");
    focusOut(form->CellEdit);
    // Four typed digits follow the "555-" prefix that was already there.
    EXPECT_EQ(form->CellEdit->text(), "555-0101");
    person().post();
    EXPECT_EQ(stored("SELECT \"Cell\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?", {zoe}).toString(), "555-0101");

    // Leaving for the add-member menu by its key: the prefix is not saved with the row.
    focusIn(form->WorkPhoneEdit);
    // A popup focus reason is what the box sees when the add-member menu takes the focus by its
    // key.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form->WorkPhoneEdit, &toMenu);
    // Adding a member posts Zoe's row, which must not carry the bare prefix.
    memberItem(2)->trigger();
    EXPECT_EQ(stored("SELECT \"Work Phone\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?", {zoe}).toString(), "");
}

TEST_P(InterestFileFormTest, AWholeNumberAfterThePhonePrefixTakesItsPlace)
{
    goToFamily(zed);
    ExpectAWholeNumberAfterThePrefixTakesItsPlace(*form, family(), person(), prompts);
}

TEST_P(InterestFileFormTest, FamilyStatusAndGenderTakeOnlyTheirItems)
{
    goToFamily(jones);
    ExpectFamilyStatusAndGenderTakeOnlyTheirItems(*form, interest(), prompts);
}

TEST_P(InterestFileFormTest, TitleFirstNameAndEMailRules)
{
    goToFamily(zed);
    typeInto(form->TitleEdit, "Mrs.");
    // The title sets the gender.
    EXPECT_EQ(person().value("Gender").toString(), "Female");
    person().post();

    // Leaving the e-mail box unchanged writes nothing; a typed address says mail is wanted.
    focusIn(form->EMailEdit);
    focusOut(form->EMailEdit);
    // Entering and leaving without a change leaves the person out of edit mode.
    EXPECT_FALSE(person().isEditing());
    typeInto(form->EMailEdit, "zoe@example.org");
    // Typing an address turns on EMail OK.
    EXPECT_TRUE(person().value("EMail OK").toBool());
    person().post();

    // The advice on a family name without a comma, once per change.
    prompts.thenAnswer(Answer::Ok, "Smith, John & Mary");
    // "X" has no comma, so the advice shows once.
    typeInto(form->FamilyNameEdit, "X");
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.count(Kind::Confirmation), 1);
    EXPECT_TRUE(prompts.shown().back().text.contains("Smith, John & Mary"));
    // The advice uses the family name box's help topic, 30, as in the first test.
    EXPECT_EQ(prompts.shown().back().helpContext, 30);
}

TEST_P(InterestFileFormTest, FindIndividualShowsThePersonNotTheRankPosition)
{
    goToFamily(zed);
    // Cy is in Jones, not the household shown.
    chosenPerson = IndividualLookupResult{cy, jones, 4};
    form->FindIndividualButtonClick();
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), cy);
    // Jones has ranks 1, 3, 4, so Cy at rank 4 is the third tab, index 2; a rank-based index would
    // be 3.
    EXPECT_EQ(form->NamePages->currentIndex(), 2);

    // A person whose household left the file: the message, and the window stays.
    TransferProspectFamily(data.db, zed, {});
    chosenPerson = IndividualLookupResult{zoe, zed, 1};
    form->FindIndividualButtonClick();
    EXPECT_TRUE(prompts.shown().back().text.startsWith("Locate failed.\rFamID  = "));
    // The window stays on Cy after the failed locate.
    EXPECT_EQ(person().value("Indiv ID Num").toInt(), cy);
}

// A member whose change cannot be saved keeps its tab: the tab bar goes back to it.
TEST_P(InterestFileFormTest, ARefusedChangeKeepsTheMembersTab)
{
    goToFamily(jones);
    ExpectARefusedChangeKeepsItsTab(*form, person(), prompts);
}

TEST_P(InterestFileFormTest, EveryMemberOfALargeHouseholdHasATab)
{
    // 21 more members, ranks 5 to 25.
    for (int rank = 5; rank <= 25; ++rank)
        prospect(jones, rank, QStringLiteral("Kid%1").arg(rank));
    // Leaving and returning makes the window read Jones's members again.
    goToFamily(zed);
    goToFamily(jones);
    // Al, Bea and Cy plus the 21 added.
    EXPECT_EQ(form->NamePages->count(), 24);
    form->NamePages->setCurrentIndex(22);
    // Tabs 0 to 2 are Al, Bea and Cy and tab 3 is Kid5, so tab 22 is Kid24.
    EXPECT_EQ(person().value("Goes By").toString(), "Kid24");
}

TEST_P(InterestFileFormTest, DecisionsAreStoredOneALineAndAPersonWithoutARowGetsOne)
{
    goToFamily(zed);
    // Duplicates are kept as picked.
    picks = {"Heaven", "Holy Spirit", "Heaven"};
    form->SelectItems(PickListId::ifDecisions);
    // Each item is followed by CRLF, including the last.
    EXPECT_EQ(prospectValue(zoe, "Decisions").toString(), "Heaven\r\nHoly Spirit\r\nHeaven\r\n");
    EXPECT_EQ(form->DecisionsEdit->count(), 3);
    EXPECT_EQ(form->DecisionsEdit->currentText(), "Heaven");
    // Zoe had no row before; picking created exactly one.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"InterestFile\" WHERE \"Indiv ID Num\" = ?", {zoe}).toInt(), 1);

    picks.clear();
    form->SelectItems(PickListId::ifDecisions);
    // The picker was offered the stored memo; answering with nothing clears it.
    EXPECT_EQ(pickedFrom, "Heaven\r\nHoly Spirit\r\nHeaven\r\n");
    EXPECT_EQ(prospectValue(zoe, "Decisions").toString(), "");
    EXPECT_EQ(form->DecisionsEdit->currentText(), "");
}

// Another desk picked since the window showed the row: the pick list starts from the list it stored,
// and both picks are kept.
TEST_P(InterestFileFormTest, ThePickListStartsFromTheListAsStored)
{
    goToFamily(jones);
    ASSERT_EQ(person().value("Indiv ID Num").toInt(), al);
    ASSERT_EQ(form->DecisionsEdit->count(), 0);
    // The other desk stores a decision the window has not read.
    data.set.execAtOtherDesk(R"(UPDATE "InterestFile" SET "Decisions" = ? WHERE "Indiv ID Num" = ?)", {"Authority of Scripture\r\n", al});
    picks = {"Authority of Scripture", "Holy Spirit"};
    form->SelectItems(PickListId::ifDecisions);
    EXPECT_EQ(pickedFrom, "Authority of Scripture\r\n");
    // The other desk's decision plus this pick, with no duplicate of the item both chose.
    EXPECT_EQ(prospectValue(al, "Decisions").toString(), "Authority of Scripture\r\nHoly Spirit\r\n");
    EXPECT_EQ(form->DecisionsEdit->count(), 2);
    // No conflict message is shown.
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

TEST_P(InterestFileFormTest, TheFirstEditOfAPersonWithoutAProspectRowGivesHimOne)
{
    goToFamily(zed);
    // Zoe has no prospect row, so the prospect table has no current record.
    ASSERT_FALSE(interest().hasRecord());
    typeInto(form->OccupationEdit, "Nurse");
    // DBNavigator2 posts the prospect fields.
    form->DBNavigator2->button(RecordNavigator::nbPost)->click();
    EXPECT_EQ(prospectValue(zoe, "Occupation").toString(), "Nurse");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"InterestFile\" WHERE \"Indiv ID Num\" = ?", {zoe}).toInt(), 1);
}

TEST_P(InterestFileFormTest, LastVisitAndLayContact)
{
    goToFamily(jones);
    // The later visit is queued first; the last visit must be the later one, whatever the order.
    visitsToPost = {{"2026-05-10", "Home"}, {"2026-02-01", "Phone"}};
    form->VisitsButtonClick();
    EXPECT_EQ(Program().ActiveModule, amInterestFile);
    EXPECT_EQ(prospectValue(al, "Last Visit Date").toDate(), QDate(2026, 5, 10));
    EXPECT_EQ(prospectValue(al, "Last Visit Type").toString(), "Home");
    // The date box shows month/day/year without leading zeros.
    EXPECT_EQ(form->LastVisitDateEdit->text(), "5/10/2026");

    const qint32 longName =
        data.addPerson(member, 2, "Featherstonehaughs", "Maximiliana", "Maximiliana-Rose");
    chosenPerson = IndividualLookupResult{longName, member, 2};
    form->LayContactButtonClick();
    // Goes-by name, a space and the last name make 35 characters, cut to 30: "Maximiliana-Rose
    // Featherstoneh".
    EXPECT_EQ(interest().value("Lay Contact").toString(), "Maximiliana-Rose Featherstoneh");
    interest().post();
}

TEST_P(InterestFileFormTest, TheDeleteButtonTransfersAHouseholdWithMembersOrDeletesAnEmptyOne)
{
    goToFamily(jones);
    // Jones has members, so deleting runs the transfer callback with no question.
    form->FamilyNavBar->button(RecordNavigator::nbDelete)->click();
    EXPECT_EQ(Program().ActiveModule, amInterestFile);
    EXPECT_FALSE(family().locate({"Family ID Num"}, {jones}));
    // The window moves to the next household, Zed.
    EXPECT_EQ(family().value("Family ID Num").toInt(), zed);
    EXPECT_EQ(tabCaptions(), QStringList{"Zoe"});

    const qint32 empty = data.addFamily("Empty, Ed", {{"Interest File Family", true}});
    // The window's table reads the new household stored after it opened.
    family().refresh();
    goToFamily(empty);
    EXPECT_FALSE(form->NamePages->isEnabled());
    // An empty household is deleted outright after a Yes.
    prompts.thenAnswer(Answer::Yes, "Delete this family record?");
    form->FamilyNavBar->button(RecordNavigator::nbDelete)->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?", {empty}).toInt(), 0);
}

// A household without members has no person to type into: keys on the person's boxes and the
// prospect's begin no row, so no person is stored that no tab shows. Its first member opens them.
TEST_P(InterestFileFormTest, AHouseholdWithoutMembersTakesNoKeysOnThePersonPage)
{
    // Row count of a whole table.
    const auto rows = [this](const char* table) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))).toInt();
    };
    const qint32 empty = data.addFamily("Empty, Ed", {{"Interest File Family", true}});
    // So the window's table can locate the new household.
    family().refresh();
    const int people = rows("Individuals");
    const int prospects = rows("InterestFile");

    const struct {
        const char* household;
        std::function<void()> show;
    } households[] = {
        {"stored without members", [&] { goToFamily(empty); }},
        {"new, being named",
         [&] {
             form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
             typeInto(form->FamilyNameEdit, "Newcomer, Nan");
         }},
    };
    // The boxes are fetched once; the window is not rebuilt in the loop, so the pointers stay
    // valid.
    const std::pair<QWidget*, const char*> keys[] = {
        {form->TitleEdit, "Mrs"}, {form->FirstNameEdit, "Ghost"}, {form->CellEdit, "555-0000"},
        {form->IndividualCommentsMemo, "typed"}, {form->OccupationEdit, "Nurse"}, {form->MaritalStatusCombo, "Widowed"}};
    for (const auto& [household, show] : households) {
        show();
        ASSERT_FALSE(form->NamePages->isEnabled()) << household;
        for (const auto& [box, text] : keys) {
            // Typing into a disabled box delivers no text.
            typeInto(box, QString::fromLatin1(text));
            EXPECT_FALSE(box->isEnabled()) << household << ": " << box->objectName().toStdString();
        }
        EXPECT_EQ(person().state(), qel::db::DatasetState::Browse) << household;
        EXPECT_EQ(interest().state(), qel::db::DatasetState::Browse) << household;
        // The new household from the second case is given up so it adds no row.
        if (family().isEditing())
            family().cancel();
        EXPECT_EQ(rows("Individuals"), people) << household;
        EXPECT_EQ(rows("InterestFile"), prospects) << household;
    }

    goToFamily(empty);
    // Adding a member enables the person boxes.
    memberItem(1)->trigger(); // Wife
    EXPECT_TRUE(form->TitleEdit->isEnabled());
    EXPECT_TRUE(form->OccupationEdit->isEnabled());
    typeInto(form->FirstNameEdit, "Eve");
    // DBNavigator1 posts the person.
    form->DBNavigator1->button(RecordNavigator::nbPost)->click();
    EXPECT_EQ(rows("Individuals"), people + 1);
    // COALESCE turns a NULL title into an empty string, so "|Eve" means no title was stored.
    EXPECT_EQ(stored(R"(SELECT COALESCE("Title", '') || '|' || "First Name" FROM "Individuals" WHERE "Family ID Num" = ?)",
                     {empty})
                  .toString(),
              "|Eve");
}

// A new prospect household typed by keyboard alone, the keys going through the window as the
// keyboard sends them: Escape that closes the title list leaves the window, the person and the
// focus where they were.
class InterestFileKeysTest : public InterestFileFormTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp builds the window, so its title list holds these three.
        Program().TitlesPickList = {"Mr", "Mrs", "Ms"};
        QEL_SET_UP_BASE(InterestFileFormTest);
    }
    void TearDown() override
    {
        // The list is cleared only after the window is gone.
        InterestFileFormTest::TearDown();
        Program().TitlesPickList.clear();
    }
    // Keys go through the window as the keyboard would send them, not straight to one box.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { qel::test::pressKey(*form, key, modifiers); }
    void type(const QString& text) { qel::test::typeKeys(*form, text); }
    static void settle() { qel::test::settleEvents(); }
};

TEST_P(InterestFileKeysTest, EscapeClosesOnlyTheTitleListOfANewMember)
{
    ASSERT_TRUE(qel::test::showActive(*form));
    // Ctrl+N starts a new household with the focus in its name box.
    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(family().state(), qel::db::DatasetState::Insert);
    type("Okafor, Daniel & Grace");
    memberItem(1)->trigger(); // Wife
    settle();
    // The new wife's page opens with the title list dropped down.
    ASSERT_EQ(form->focusWidget(), form->TitleEdit);
    ASSERT_TRUE(form->TitleEdit->view()->isVisible());
    // The first item is blank, so a title is never chosen by default.
    EXPECT_EQ(form->TitleEdit->itemText(0), "") << "the title list offers no title";

    press(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "the window stays open";
    EXPECT_FALSE(form->TitleEdit->view()->isVisible());
    // Escape closed only the list; focus stays on the title box.
    EXPECT_EQ(QApplication::focusWidget(), form->TitleEdit);
    press(Qt::Key_Tab);
    type("Grace");
    press(Qt::Key_Tab);
    EXPECT_EQ(form->FirstNameEdit->text(), "Grace");
    EXPECT_EQ(form->FamilyNameEdit->text(), "Okafor, Daniel & Grace");
    // Tab left the first name box, so the caption now shows it.
    EXPECT_EQ(tabCaptions(), QStringList{"Grace"});
}

// A new member given up is gone with its prospect row: by the cancel button, or by closing the
// window before it was saved. One saved once stays.
TEST_P(InterestFileKeysTest, ANewMemberGivenUpLeavesNoRowBehind)
{
    ASSERT_TRUE(qel::test::showActive(*form));
    goToFamily(jones);
    const auto rows = [this](const char* table) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))).toInt();
    };
    const int people = rows("Individuals");
    const int prospects = rows("InterestFile");
    memberItem(4)->trigger();
    settle();
    // Closes the title list that opens with the new member.
    press(Qt::Key_Escape); // the title list
    form->EMailEdit->setFocus();
    type("kid@example.org");
    // Typing the address puts the new person into edit mode.
    ASSERT_TRUE(person().isEditing());
    // Cancel drops both the person and its prospect row.
    form->DBNavigator1->button(RecordNavigator::nbCancel)->click();
    EXPECT_EQ(rows("Individuals"), people);
    EXPECT_EQ(rows("InterestFile"), prospects);
    // The new member's tab is gone too.
    EXPECT_EQ(tabCaptions(), (QStringList{"Al", "Bea", "Cy"}));

    memberItem(4)->trigger(); // and straight out of the window
    settle();
    press(Qt::Key_Escape);
    // Closing before any save leaves no row either.
    ASSERT_TRUE(form->FormClose());
    EXPECT_EQ(rows("Individuals"), people);
    EXPECT_EQ(rows("InterestFile"), prospects);
}

} // namespace

// Instantiates each fixture's tests once per backend.
QEL_ON_EVERY_BACKEND(InterestFileFormTest);
QEL_ON_EVERY_BACKEND(InterestFileKeysTest);
