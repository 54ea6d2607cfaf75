/*
 * Drives a TLearningForm through its By Name, By Experience, By Roster, Define and print pages on
 * the fixture's database, and checks the Learning rows written and the prompts shown. Tests call
 * the form's click and close-up handlers directly, or send keys and clicks with QTest where focus
 * and typing order matter. Each window is built by window(), which swaps the individual lookup and
 * quick name entry for test hooks before FormShow. Answers to confirmations are queued with
 * thenAnswer before the action that asks, and the shown prompts are read back by kind and text
 * afterwards.
 */
#include "LearningSet.h"

#include "modules/learning/LearningPrintPage.h"
#include "modules/learning/LearningWork.h"
#include "modules/learning/TLearningForm.h"
#include "core/settings/TPreferences.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Error.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "support/ActiveWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

namespace {

// Fixture over the shared learning data set: adds a form factory, combo and roster helpers, and
// the answer the individual lookup gives.
class LearningWindowTest : public LearningSetTest {
protected:
    // The hooks are set before FormShow. LookupIndividual reads the lookup member at each call, so
    // a test changes the answer between clicks without rebuilding the form. QuickNameEntry does
    // nothing, so no dialog opens.
    std::unique_ptr<TLearningForm> window(qint32 startIndivId = 0)
    {
        auto form = std::make_unique<TLearningForm>(db, startIndivId);
        form->LookupIndividual = [this] { return lookup; };
        form->QuickNameEntry = [](bool) {};
        form->FormShow();
        return form;
    }

    // findText gives -1 for a missing entry, which clears the selection, and the assertion then
    // fails naming the text. Being in a void helper, ASSERT_GE returns only from this helper, not
    // from the calling test.
    static void choose(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << qPrintable(text);
    }

    // The window shown on "By Roster" with the roster of a topic of the Pastor's Class.
    static void openRoster(TLearningForm& form, const QString& topic)
    {
        // The handlers run in the order a user's picks would fire them: the experience's close-up
        // runs before the topic is chosen, and Get Roster runs last.
        form.show();
        form.LearningNotebook->setCurrentIndex(TLearningForm::pgByRoster);
        choose(form.brExpLookup, PastorsClass);
        form.brExpLookupCloseUp();
        choose(form.brTopicLookup, topic);
        form.brTopicLookupCloseUp();
        form.brGetRosterButtonClick();
    }

    // The Learning table of the form's data module, positioned on the grid's current row.
    qel::db::Table& learning() { return *dm->tbLearning; }
    QString rowText(const char* field) { return learning().value(QString::fromLatin1(field)).toString(); }

    // Unset stands for a cancelled lookup; a value is the person the lookup returns.
    std::optional<TLearningForm::LookupChoice> lookup;
};

// Person 6 has one row and person 1 another; the window opened on 6 loads only 6's row, makes
// Learning the active module and starts in By Name marking mode.
TEST_P(LearningWindowTest, OpensOnTheInterestFilesPersonWithTheirRows)
{
    addRow(6, PastorsClass, "Creeds");
    addRow(1, PastorsClass, "Sacraments");
    auto form = window(6);
    EXPECT_EQ(Program().ActiveModule, amLearning);
    EXPECT_EQ(form->CurrentIndivId(), 6);
    EXPECT_EQ(learning().recordCount(), 1);
    EXPECT_EQ(rowText("Topic"), QStringLiteral("Creeds"));
    EXPECT_EQ(form->MarkingMode(), TLearningForm::pgByName);
    EXPECT_TRUE(form->FormClose());
}

// Editing one grid row checks how each field's change fills or clears the others, then posts it.
TEST_P(LearningWindowTest, CellRulesOfTheLearningGrid)
{
    addRow(1, PastorsClass, "Creeds", "Someone", QDate(2009, 1, 1), "Attended");
    auto form = window(1);
    learning().edit();
    // An experience empties the row.
    learning().setValue(QStringLiteral("Experience"), BaptismPrep);
    for (const char* field : {"Topic", "Teacher", "Date", "Response"})
        EXPECT_TRUE(learning().value(QString::fromLatin1(field)).toString().isEmpty()) << field;
    // A topic brings its teacher and its date, or empties the date.
    learning().setValue(QStringLiteral("Experience"), PastorsClass);
    // Creeds takes Jim O'Brien and 2009-09-13 from the template; Sacraments has no template date,
    // so the date set by Creeds is emptied.
    learning().setValue(QStringLiteral("Topic"), QStringLiteral("Creeds"));
    EXPECT_EQ(rowText("Teacher"), QStringLiteral("Jim O'Brien"));
    EXPECT_EQ(learning().fieldByName(QStringLiteral("Date")).asDate(), QDate(2009, 9, 13));
    learning().setValue(QStringLiteral("Topic"), QStringLiteral("Sacraments"));
    EXPECT_EQ(rowText("Teacher"), QStringLiteral("Sue Baker"));
    EXPECT_FALSE(learning().fieldByName(QStringLiteral("Date")).asDate().has_value());
    // The response choices of the row's experience, in the order of its response lines.
    EXPECT_EQ(form->RowResponses(), (QStringList{"Attended", "Excused", "Absent"}));
    // Cancelling the teacher lookup changes nothing; a choice is written.
    lookup.reset();
    // With lookup unset the drop-down returns a cancel, and the teacher stays.
    form->bnTeacherLookupDropDown();
    EXPECT_EQ(rowText("Teacher"), QStringLiteral("Sue Baker"));
    lookup = TLearningForm::LookupChoice{6, QStringLiteral("Helen Carter")};
    form->bnTeacherLookupDropDown();
    EXPECT_EQ(rowText("Teacher"), QStringLiteral("Helen Carter"));
    learning().post();
    // rowsOf gives Topic|Teacher|Date|Response per row; date and response stay empty because the
    // experience change cleared them.
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Sacraments|Helen Carter||"});
}

// Create All Topics stays disabled until an experience is chosen in the filter.
TEST_P(LearningWindowTest, FilterCreatesEntriesAndDeletesTopics)
{
    addRow(1, BaptismPrep, QString());
    auto form = window(1);
    EXPECT_FALSE(form->bnCreateAllTopicsButton->isEnabled());
    choose(form->bnExperienceFilterCombo, PastorsClass);
    form->bnExperienceFilterComboCloseUp();
    EXPECT_TRUE(form->bnCreateAllTopicsButton->isEnabled());
    // Copies the three Pastor's Class topics into rows for person 1.
    form->bnCreateAllTopicsButtonClick();
    // A person is marked once per experience and topic: the second time is refused whole.
    EXPECT_THROW(form->bnCreateAllTopicsButtonClick(), qel::db::ValidationError);
    EXPECT_EQ(learning().recordCount(), 3);
    // With a filter the prompt speaks of the filtered experience; Yes deletes only the three
    // filtered rows.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("delete all topics of the"));
    form->bnDeleteTopicsClick();
    EXPECT_EQ(learning().recordCount(), 0);
    EXPECT_EQ(rowsOf(1, BaptismPrep).size(), 1);  // the other experience stays
    // Clearing the filter shows the Baptism Prep row again.
    form->bnShowAllExperiencesButtonClick();
    EXPECT_EQ(learning().recordCount(), 1);
    // Without a filter the prompt speaks of ALL learning; No keeps the row.
    prompts.thenAnswer(Answer::No, QStringLiteral("ALL learning"));
    form->bnDeleteTopicsClick();
    EXPECT_EQ(learning().recordCount(), 1);
}

// Dates 13, 27 and 20 September are added out of order so each sort shows a different sequence.
TEST_P(LearningWindowTest, DateOrdersOfThePersonsRows)
{
    addRow(1, PastorsClass, "Creeds", {}, QDate(2009, 9, 13));
    addRow(1, PastorsClass, "Church History", {}, QDate(2009, 9, 27));
    addRow(1, PastorsClass, "Sacraments", {}, QDate(2009, 9, 20));
    auto form = window(1);
    // Reads the Topic column in the table's current row order; fieldIndex is dereferenced, so the
    // field must exist.
    auto topics = [this] {
        QStringList names;
        for (int row = 0; row < learning().recordCount(); ++row)
            names << learning().valueAt(row, *learning().fieldIndex(QStringLiteral("Topic"))).toString();
        return names;
    };
    // Descending: 27th, 20th, 13th.
    form->bnSortCombo->setCurrentIndex(TLearningForm::soDateDescending);
    form->bnSortComboChange();
    EXPECT_EQ(topics(), (QStringList{"Church History", "Sacraments", "Creeds"}));
    // A first click on the Date title sorts ascending, and a second reverses it.
    form->bnLearningGridTitleButtonClick(QStringLiteral("Date"));
    EXPECT_EQ(topics(), (QStringList{"Creeds", "Sacraments", "Church History"}));
    form->bnLearningGridTitleButtonClick(QStringLiteral("Date"));
    EXPECT_EQ(topics().front(), QStringLiteral("Church History"));
}

// Marks three people for one topic on By Experience with only typing and Enter, then lists who was
// marked.
TEST_P(LearningWindowTest, AClassIsMarkedByKeyboardAlone)
{
    auto form = window();
    form->show();
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgByExperience);
    EXPECT_EQ(form->MarkingMode(), TLearningForm::pgByExperience);
    // Without a topic nothing is written.
    form->beMarkForExperienceButtonClick();
    EXPECT_EQ(count("Learning"), 0);
    // Said in the refusal box: the next name's keys typed at speed cannot answer it.
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(prompts.shown(Kind::Error).front().text, QStringLiteral("You must select BOTH an Experience and a Topic."));
    EXPECT_TRUE(prompts.shown(Kind::Error).front().refusal);
    choose(form->beExpLookup, PastorsClass);
    form->beExpLookupCloseUp();
    choose(form->beTopicLookup, QStringLiteral("Creeds"));
    form->beTopicLookupCloseUp();
    // The topic's close-up fills the teacher box from the template.
    EXPECT_EQ(form->beTeacherEdit->text(), QStringLiteral("Jim O'Brien"));
    form->beResponseCombo->setEditText(QStringLiteral("Attended"));
    QLineEdit* search = form->beNames->SearchEdit();
    // "bak" finds Jim Baker; after his mark the list stands on Sue Baker, so the bare Return marks
    // her.
    QTest::keyClicks(search, QStringLiteral("bak"));
    QTest::keyClick(search, Qt::Key_Return);  // Jim Baker, then the list stands on Sue Baker
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClicks(search, QStringLiteral("carter"));
    QTest::keyClick(search, Qt::Key_Return);
    // The memo lists each marked person in the order marked.
    EXPECT_EQ(form->beNamesEnteredMemo->toPlainText(), QStringLiteral("Jim Baker\nSue Baker\nHelen Carter"));
    EXPECT_EQ(search->text(), form->beNames->ChosenName()) << "the box names the next name";
    // Ids 5, 4 and 6 are Jim Baker, Sue Baker and Helen Carter; each got one row with template
    // teacher and date and the typed response.
    for (qint32 person : {5, 4, 6})
        EXPECT_EQ(rowsOf(person, PastorsClass), QStringList{"Creeds|Jim O'Brien|2009-09-13|Attended"}) << person;
    // Find Names rebuilds the memo from stored rows matching the current values, giving the same
    // three names.
    form->beFindNamesButtonClick();
    EXPECT_EQ(form->beNamesEnteredMemo->toPlainText(), QStringLiteral("Jim Baker\nSue Baker\nHelen Carter"));
}

// Another desk deleted Jim Baker and marked Helen Carter for the topic after the names were read:
// neither is marked here, each refusal names the person, and the list no longer finds Jim.
TEST_P(LearningWindowTest, AMarkForSomeoneDeletedOrMarkedAtAnotherDeskIsRefusedByName)
{
    auto form = window();
    form->show();
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgByExperience);
    choose(form->beExpLookup, PastorsClass);
    form->beExpLookupCloseUp();
    choose(form->beTopicLookup, QStringLiteral("Creeds"));
    form->beTopicLookupCloseUp();
    {
        // The other connection lives only in this block, so it is gone before the form acts.
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {5});
        otherDesk.exec(QStringLiteral("INSERT INTO \"Learning\" (\"Indiv ID Num\", \"Experience\", \"Topic\") VALUES (?, ?, ?)"),
                       {6, PastorsClass, QStringLiteral("creeds ")});
    }
    QLineEdit* search = form->beNames->SearchEdit();
    // Clears the search box first so each typed name starts a new search, then marks with Return.
    const auto mark = [&](const QString& typed) {
        search->clear();
        QTest::keyClicks(search, typed);
        QTest::keyClick(search, Qt::Key_Return);
    };
    mark(QStringLiteral("bak"));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Jim Baker is no longer on file: deleted at another workstation"));
    EXPECT_TRUE(rowsOf(5, PastorsClass).isEmpty());
    // With Jim deleted, "bak" now finds Sue Baker (id 4), who is marked.
    mark(QStringLiteral("bak"));
    EXPECT_EQ(rowsOf(4, PastorsClass).size(), 1);
    mark(QStringLiteral("carter"));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Helen Carter is already marked for Pastor's Class: Creeds"));
    EXPECT_EQ(rowsOf(6, PastorsClass).size(), 1);

    // "Create entry for each topic" adds no second row of a topic either.
    EXPECT_THROW(CreateEntryForEachTopic(db, 6, PastorsClass), qel::db::ValidationError);
    EXPECT_EQ(rowsOf(6, PastorsClass).size(), 1);
    EXPECT_TRUE(form->FormClose());

    // A window opened after another desk's delete lists no one deleted.
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {4});
    auto again = window();
    again->show();
    again->LearningNotebook->setCurrentIndex(TLearningForm::pgByExperience);
    again->beNames->SearchEdit()->setText(QStringLiteral("Baker"));
    // Passes when the search finds nobody, or no person is current, or the current person is not
    // the deleted id 4.
    EXPECT_TRUE(again->beNames->MatchesNobody() || !again->CurrentIndivId() || *again->CurrentIndivId() != 4);
    EXPECT_TRUE(again->FormClose());
}

// Marked, or given the class's topics, while another desk deletes them: the refusal leaves their
// name in the list's search box choosing no one, so that Enter or the button again stores nothing
// for whoever took their place in the list.
TEST_P(LearningWindowTest, AfterAPersonDeletedAtAnotherDeskNoNeighbourIsMarked)
{
    auto form = window();
    // Asserted because the focused search box and key events need an active window.
    ASSERT_TRUE(qel::test::showActive(*form));
    const auto deleteAtOtherDesk = [this](qint32 person) {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {person});
    };
    // Row count before any mark; both paths must leave it unchanged.
    const int rows = count(QStringLiteral("Learning"));

    // "By Experience": Enter in the search box.
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgByExperience);
    choose(form->beExpLookup, PastorsClass);
    form->beExpLookupCloseUp();
    choose(form->beTopicLookup, QStringLiteral("Creeds"));
    form->beTopicLookupCloseUp();
    QLineEdit* search = form->beNames->SearchEdit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("bak"));
    // The form's current person is checked before the delete, so the mark targets a person already
    // chosen.
    ASSERT_EQ(form->CurrentIndivId(), 5); // Jim Baker
    deleteAtOtherDesk(5);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Jim Baker is no longer on file: deleted at another workstation"));
    // The refusal puts the deleted person's name as "Last, First" into the box, which matches
    // nobody, so no neighbour in the list becomes current.
    EXPECT_EQ(search->text(), QStringLiteral("Baker, Jim"));
    EXPECT_TRUE(form->beNames->MatchesNobody());
    // With nobody chosen the mark button is disabled and the second Return neither writes nor
    // prompts.
    EXPECT_FALSE(form->beMarkForExperienceButton->isEnabled());
    const size_t said = prompts.shown().size();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("Learning")), rows);
    EXPECT_EQ(prompts.shown().size(), said);
    // Refused marks are not listed in the memo.
    EXPECT_TRUE(form->beNamesEnteredMemo->toPlainText().isEmpty());

    // "By Name": "Create entry for each topic".
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgByName);
    choose(form->bnExperienceFilterCombo, PastorsClass);
    form->bnExperienceFilterComboCloseUp();
    search = form->bnNames->SearchEdit();
    search->clear();
    QTest::keyClicks(search, QStringLiteral("carter"));
    ASSERT_EQ(form->CurrentIndivId(), 6); // Helen Carter
    deleteAtOtherDesk(6);
    // A real button click, so the enabled state is honoured, unlike calling the click handler.
    form->bnCreateAllTopicsButton->click();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Helen Carter is no longer on file: deleted at another workstation"));
    EXPECT_EQ(search->text(), QStringLiteral("Carter, Helen"));
    EXPECT_TRUE(form->bnNames->MatchesNobody());
    // After the refusal the create button is disabled, as the mark button was on By Experience.
    EXPECT_FALSE(form->bnCreateAllTopicsButton->isEnabled());
    EXPECT_EQ(count(QStringLiteral("Learning")), rows);
    EXPECT_TRUE(form->FormClose());
}

// A click into the filled teacher or date box of "By Roster" selects its value, as Tab does: the
// teacher or date typed next takes its place.
TEST_P(LearningWindowTest, AClickIntoTheFilledTeacherOrDateBoxSelectsItsValue)
{
    auto form = window();
    openRoster(*form, QStringLiteral("Creeds"));
    ASSERT_TRUE(qel::test::showActive(*form));
    form->brTeacherEdit->setText(QStringLiteral("Jim O'Brien"));
    // A fixed format lets "12/13/2026" be typed as month/day/year whatever the locale.
    form->brDateEdit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    form->brDateEdit->setDate(QDate(2009, 2, 17));
    const auto clickAtTheEnd = [](QWidget* box) {
        // The click lands near the right edge, where the caret would otherwise sit after the text;
        // the typed text replacing the old value shows the click selected it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    };
    clickAtTheEnd(form->brTeacherEdit);
    QTest::keyClicks(form->brTeacherEdit, QStringLiteral("Sue Baker"));
    EXPECT_EQ(form->brTeacherEdit->text(), QStringLiteral("Sue Baker"));
    QLineEdit* date = form->brDateEdit->lineEdit();
    clickAtTheEnd(date);
    QTest::keyClicks(date, QStringLiteral("12/13/2026"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(form->brDateEdit->date(), QDate(2026, 12, 13));
    // A date misread from mixed old and new text would raise an error prompt here.
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 0) << qPrintable(prompts.lastText());
}

// Marks a roster with save and select modes for teacher and date, then adds a new person to the
// experience.
TEST_P(LearningWindowTest, RosterResponsesAndAddingANewName)
{
    addRow(6, PastorsClass, "Sacraments", "Sue Baker");
    addRow(1, PastorsClass, "Sacraments", "Sue Baker", {}, "Absent");
    auto form = window();
    openRoster(*form, QStringLiteral("Sacraments"));
    // The roster is ordered by last name, so it opens on Anderson (person 1) before Carter (person
    // 6).
    ASSERT_EQ(form->RosterQuery().recordCount(), 2);
    EXPECT_EQ(form->RosterQuery().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Anderson"));
    // Save teacher and save date: both written; an empty response empties the row's.
    form->brTeacherEdit->setText(QStringLiteral("Jim O'Brien"));
    form->brDateEdit->setDate(QDate(2009, 9, 20));
    form->brResponseCombo->setEditText(QString());
    // The first mark of a roster asks before replacing stored values; Yes lets it write.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("replaces the response"));
    QTest::keyClick(form->brRoster->SearchEdit(), Qt::Key_Return);
    // Teacher and date are saved, and the empty response box cleared Bob's "Absent".
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Sacraments|Jim O'Brien|2009-09-20|"});
    // Marking moves the roster on to the next name.
    EXPECT_EQ(form->RosterQuery().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Carter"));
    form->brResponseCombo->setEditText(QStringLiteral("Attended"));
    // With Select Teacher the teacher is not written: Helen keeps Sue Baker, while the date and
    // response are still saved.
    form->rbSelectTeacher->setChecked(true);
    form->brMarkForRosterButtonClick();
    EXPECT_EQ(rowsOf(6, PastorsClass), QStringList{"Sacraments|Sue Baker|2009-09-20|Attended"});
    EXPECT_EQ(form->brNamesEnteredMemo->toPlainText(), QStringLiteral("Bob Anderson\nHelen Carter"));
    // A new name gets a row per topic; a second time is refused.
    form->rbSaveTeacher->setChecked(true);
    // The lookup answers person 4, who has no Pastor's Class rows yet.
    lookup = TLearningForm::LookupChoice{4, QStringLiteral("Sue Baker")};
    form->brAddNewNameToRosterButtonClick();
    // One row for each of the experience's three topics; the roster reloads to three names.
    EXPECT_EQ(rowsOf(4, PastorsClass).size(), 3);
    EXPECT_EQ(form->RosterQuery().recordCount(), 3);
    // Person 4 now has the experience, so the second add writes nothing and shows one information
    // prompt.
    form->brAddNewNameToRosterButtonClick();
    EXPECT_EQ(rowsOf(4, PastorsClass).size(), 3);
    ASSERT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(prompts.shown(Kind::Information).front().text, QStringLiteral("That name is already associated with Pastor's Class."));
    // Leaving the page closes the roster.
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgByName);
    EXPECT_FALSE(form->RosterQuery().isOpen());
}

TEST_P(LearningWindowTest, TheFirstMarkOfARosterSaysWhatItReplaces)
{
    // Bob's row already holds a date and Excused, so his first mark would replace them.
    addRow(6, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13));
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 6), "Excused");
    auto form = window();
    openRoster(*form, QStringLiteral("Creeds"));
    ASSERT_EQ(form->RosterQuery().recordCount(), 2);
    form->brDateEdit->setDate(QDate(2009, 9, 13));
    form->brResponseCombo->setEditText(QStringLiteral("Attended"));

    // Stop: nothing is written and the roster stays on Bob.
    prompts.thenAnswer(Answer::No, QStringLiteral("Marking a name replaces the date and response its row of this roster "
                                                  "holds already. Go on?"));
    QTest::keyClick(form->brRoster->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Creeds|Jim O'Brien|2009-09-06|Excused"});
    EXPECT_EQ(form->RosterQuery().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Anderson"));
    EXPECT_TRUE(form->brNamesEnteredMemo->toPlainText().isEmpty());

    // Go on: the first mark is made, and the next asks no more.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("replaces the date and response"));
    // Two Returns mark Bob then Helen; the total of two confirmations (the No and the Yes) shows
    // Helen's mark asked nothing.
    QTest::keyClick(form->brRoster->SearchEdit(), Qt::Key_Return);
    QTest::keyClick(form->brRoster->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Creeds|Jim O'Brien|2009-09-13|Attended"});
    EXPECT_EQ(rowsOf(6, PastorsClass), QStringList{"Creeds|Jim O'Brien|2009-09-13|Attended"});
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);
    // Asked on Enter while the next name may be coming: in the box typing cannot answer.
    for (const auto& asked : prompts.shown(Kind::Confirmation))
        EXPECT_TRUE(asked.whileTyping) << qPrintable(asked.text);

    // A roster whose rows hold nothing to replace asks nothing.
    form->brResponseCombo->setEditText(QString());
    // Select Date with an empty date box selects rows without a date.
    form->rbSelectDate->setChecked(true);
    // Sue's new Church History row has no date and no response, so its mark has nothing to
    // replace.
    addRow(4, PastorsClass, "Church History", "Jim O'Brien");
    choose(form->brTopicLookup, QStringLiteral("Church History"));
    form->brTopicLookupCloseUp();
    form->brDateEdit->setDate(QDate());
    form->brGetRosterButtonClick();
    ASSERT_EQ(form->RosterQuery().recordCount(), 1);
    form->brMarkForRosterButtonClick();
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);
    // The memo now holds three names: Bob, Helen and Sue.
    EXPECT_EQ(form->brNamesEnteredMemo->toPlainText().split(QLatin1Char('\n')).size(), 3);
}

// Erasing an experience takes every person's rows of it but not its template, and deleting the
// template takes its topics.
TEST_P(LearningWindowTest, ErasingAnExperienceKeepsItsTemplate)
{
    addRow(1, PastorsClass, "Creeds");
    addRow(4, PastorsClass, "Creeds");
    addRow(4, BaptismPrep, QString());
    auto form = window();
    form->LearningNotebook->setCurrentIndex(TLearningForm::pgDefine);
    // Puts the template table on Pastor's Class, whose topic table then holds its three topics.
    ASSERT_TRUE(dm->tbLearningTM->locate({QStringLiteral("Experience")}, {PastorsClass}));
    EXPECT_EQ(dm->tbLearningTD->recordCount(), 3);
    // No leaves all three Learning rows.
    prompts.thenAnswer(Answer::No, QStringLiteral("removes all instances"));
    form->deEraseDataFromNamesButtonClick();
    EXPECT_EQ(count("Learning"), 3);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("removes all instances"));
    // Yes removes both Pastor's Class rows; Baptism Prep's row and the three topics stay.
    form->deEraseDataFromNamesButtonClick();
    EXPECT_EQ(count("Learning"), 1);
    EXPECT_EQ(count("LearningTD"), 3);
    // Deleting the template takes its topics; the people's rows of it stay.
    addRow(1, PastorsClass, "Creeds");
    // Deleting the template record also deletes its topic rows, while person 1's new Pastor's
    // Class row stays.
    dm->tbLearningTM->deleteRecord();
    EXPECT_EQ(count("LearningTD"), 0);
    EXPECT_EQ(count("Learning", "\"Experience\" = ?", {PastorsClass}), 1);
}

// Person 1 has a Pastor's Class row and a Baptism Prep row, so the printout's title, page and
// content depend on the filter.
TEST_P(LearningWindowTest, PersonsPrintoutFollowsTheExperienceFilter)
{
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended");
    addRow(1, BaptismPrep, QString());
    auto form = window(1);
    std::optional<qel::report::PageSetup> page;
    QString dump;
    // Replaces the output-options step: records the page setup and runs the report body into a
    // text dump instead of showing choices.
    form->PrintPage->OfferOutputOptions = [&](const qel::report::PageSetup& setup, const qel::report::ReportRun::Body& body) {
        page = setup;
        qel::report::ReportRun run;
        const auto result = run.execute(body);
        dump = qel::report::dumpDocument(*run.document());
        return std::optional(result);
    };
    form->bnPrintClick();
    ASSERT_TRUE(page);
    // Unfiltered, all experiences print in landscape under an "All learning experiences" title.
    EXPECT_EQ(page->orientation, qel::report::Orientation::Landscape);
    EXPECT_TRUE(dump.contains(QStringLiteral("All learning experiences for Bob Anderson")));
    choose(form->bnExperienceFilterCombo, PastorsClass);
    form->bnExperienceFilterComboCloseUp();
    form->bnPrintClick();
    // Filtered, the printout is portrait, titled with the experience, and omits other experiences.
    EXPECT_EQ(page->orientation, qel::report::Orientation::Portrait);
    EXPECT_TRUE(dump.contains(QStringLiteral("Pastor's Class for Bob Anderson")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Baptism Prep")));
}

// Envelopes with "Print return address" carry the return address chosen on the page.
TEST_P(LearningWindowTest, EnvelopesCarryTheReturnAddressChosenOnThePage)
{
    // Preferences are global; saved here and restored before any assertion, so a failing check
    // cannot leave them changed.
    const TPreferences saved = Program().GlobalPreferences;
    // Two return addresses of four lines each, with distinct text so the dump shows which one was
    // used.
    for (int line = 0; line < 4; ++line) {
        Program().GlobalPreferences.setReturnAddresses(0, line, QStringLiteral("First %1").arg(line));
        Program().GlobalPreferences.setReturnAddresses(1, line, QStringLiteral("Second %1").arg(line));
    }
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended");
    auto form = window(1);
    LearningPrintPage& page = *form->PrintPage;
    // Index 1 is the second address; the change handler is called by hand, as a user's pick would
    // fire it.
    page.RetAddCombo->setCurrentIndex(1);
    page.RetAddComboChange();
    page.OutputFormCombo->setCurrentIndex(int(LearningPrintPage::OutputForm::Envelopes));
    choose(page.pExperienceLookup, PastorsClass);
    page.cbRetAdd->setChecked(true);
    page.cbContinuousEnv->setChecked(true);
    page.Destination->Choose(DestinationGroup::Choice::Screen);
    std::shared_ptr<const qel::report::ReportDocument> shown;
    // Captures the previewed document instead of showing it.
    page.Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> document, const QString&) {
        shown = std::move(document);
    };
    page.BeginPrintingButton->click();
    Program().GlobalPreferences = saved;
    ASSERT_TRUE(shown);
    const QString dump = qel::report::dumpDocument(*shown);
    for (int line = 0; line < 4; ++line)
        EXPECT_TRUE(dump.contains(QStringLiteral("Second %1").arg(line))) << line;
    // The first address must not appear at all.
    EXPECT_FALSE(dump.contains(QStringLiteral("First 0")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Anderson")));
}

// A form of names whose choices find nobody (a class nobody was marked for yet) says so and
// prints no empty page; the template printouts are no lists of names.
TEST_P(LearningWindowTest, AFormOfNamesThatFindsNobodySaysSo)
{
    // Only Pastor's Class has a row, so each list of names comes out empty for Baptism Prep.
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Attended");
    auto form = window(1);
    LearningPrintPage& page = *form->PrintPage;
    page.Destination->Choose(DestinationGroup::Choice::Screen);
    int previews = 0;
    page.Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++previews; };
    using Form = LearningPrintPage::OutputForm;
    // Each form of names is tried empty and then filled; SCOPED_TRACE names the failing form.
    for (Form output : {Form::NamesByExperience, Form::Labels, Form::Envelopes, Form::NamePhoneList}) {
        SCOPED_TRACE(int(output));
        page.OutputFormCombo->setCurrentIndex(int(output));
        page.cbContinuousEnv->setChecked(true);
        choose(page.pExperienceLookup, BaptismPrep);
        page.pExperienceLookupCloseUp();
        // Cleared per form so the count of one shown prompt belongs to this form.
        prompts.clear();
        page.BeginPrintingButton->click();
        EXPECT_EQ(previews, 0);
        ASSERT_EQ(prompts.shown().size(), 1U);
        EXPECT_EQ(prompts.shown().front().kind, Kind::Information);
        // The message contains a carriage return, not a newline.
        EXPECT_EQ(prompts.lastText(), QStringLiteral("No names were found with the learning experience choices you "
                                                     "selected.\rChoose others to print."));
        // The same form prints the class that has names.
        choose(page.pExperienceLookup, PastorsClass);
        page.pExperienceLookupCloseUp();
        page.BeginPrintingButton->click();
        EXPECT_EQ(previews, 1);
        previews = 0;
    }
    prompts.clear();
    // A specific experience prints its template, which needs no names, so Baptism Prep prints
    // without a prompt.
    page.OutputFormCombo->setCurrentIndex(int(LearningPrintPage::OutputForm::SpecificExperience));
    choose(page.pExperienceLookup, BaptismPrep);
    page.BeginPrintingButton->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(LearningWindowTest, TheLearningOnlyGroupAddsNoNames)
{
    // Under the group rights installed here, the Add button is disabled.
    InstallGroupRights(db, QStringLiteral("Christian Learning Only"));
    auto form = window();
    EXPECT_FALSE(form->AddButton->isEnabled());
    // Clears the access policy installed above.
    db.setAccessPolicy(nullptr);
}

TEST_P(LearningWindowTest, ThePrintPageShowsItsHeadlineWholeAndKeepsItsButtonsInPlace)
{
    auto form = window(1);
    form->show();
    form->LearningNotebook->setCurrentWidget(form->PrintPage);
    QCoreApplication::processEvents();
    LearningPrintPage& page = *form->PrintPage;
    page.OutputFormCombo->setCurrentIndex(0);
    QLineEdit* headline = page.PageHeadlineEdit;
    ASSERT_EQ(headline->text(), QStringLiteral("All Learning Experiences"));
    // The headline fits when the box width, less the frame on each side and 4 pixels, is at least
    // the text's advance.
    EXPECT_GE(headline->width() - 2 * headline->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4,
              headline->fontMetrics().horizontalAdvance(headline->text()));

    // Recorded before the output form changes, which shows the field-selection box.
    const QPoint begin = page.BeginPrintingButton->mapTo(form.get(), QPoint());
    const QSize size = form->size();
    page.OutputFormCombo->setCurrentIndex(page.OutputFormCombo->findText(QStringLiteral("List names by experience")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.SelectFieldsBox->isVisible());
    // Showing that box moves neither the Begin Printing button nor the form's size.
    EXPECT_EQ(page.BeginPrintingButton->mapTo(form.get(), QPoint()), begin);
    EXPECT_EQ(form->size(), size);
    EXPECT_TRUE(form->FormClose());
}

} // namespace

// Instantiates the suite through QEL_ON_EVERY_BACKEND.
QEL_ON_EVERY_BACKEND(LearningWindowTest);
