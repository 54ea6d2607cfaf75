/*
 * Drives EditableGrid over a seeded People table on each backend, with key presses as a user makes
 * them. Cells open with F2 or edit() and commit with Enter or Tab. Insert adds a row, Escape drops
 * a new one, and Ctrl+Delete deletes after a prompt. Results are checked both in the grid's model
 * and by reading the row back with SQL, after checkBrowseMode posts any pending edit.
 * QAbstractItemModelTester watches the model throughout. Free tests check the short date and time
 * parsers, and others cover time, mapped, pick and lookup columns, saved layouts and crafted
 * layout files.
 */
#include "platform/db/PeopleFixture.h"

#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/GridLayout.h"
#include "support/ActiveWindow.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/Backends.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::CraftedFile;
using qel::test::CraftedSetup;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using qel::ui::EditableGrid;

namespace {

// SetUp opens the backend, seeds People, opens the Table and then binds the grid. The column
// numbers the tests use follow the setTable list: Last Name 0, Goes By 1, Birth Date 2.
class EditableGridTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_OPEN_BACKEND(database_);
        qel::test::seedPeople(connection);
        people = std::make_unique<Table>(connection, qel::test::peopleDef());
        people->open();
        grid.setTable(*people, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Birth Date")});
        grid.setDateColumn(QStringLiteral("Birth Date"));
        grid.setPickColumn(QStringLiteral("Goes By"), {QStringLiteral("Ann"), QStringLiteral("Bob")});
        grid.resize(500, 300);
        grid.show();
        // Made last, on the finished model; Fatal stops the run at the first inconsistency the
        // tester finds in the model.
        tester = std::make_unique<QAbstractItemModelTester>(grid.model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Types into a cell as a user does: F2 opens the editor, the text goes in, Enter commits.
    void typeInto(int row, int column, const QString& text)
    {
        grid.setCurrentIndex(grid.model()->index(row, column));
        QTest::keyClick(&grid, Qt::Key_F2);
        // The open editor is looked up as the cell's index widget, or else as the widget holding
        // the focus.
        QWidget* editor = grid.indexWidget(grid.currentIndex());
        if (!editor)
            editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Pick and mapped cells open a combo box, and the text goes into its line edit.
        auto* combo = qobject_cast<QComboBox*>(editor);
        QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        // Select all and Backspace clear the old value first, so an empty text leaves the cell
        // empty, which stores null.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits from the event loop
    }

    // Reads one field straight from the database, with the key passed as a bound parameter. Edits
    // still held in the Table are not seen, so callers post first.
    QVariant stored(const QString& field, const QString& key, const QString& keyField = QStringLiteral("Last Name"))
    {
        return connection.scalar(QStringLiteral("SELECT \"%1\" FROM \"People\" WHERE \"%2\" = ?").arg(field, keyField), {key});
    }

    qel::test::BackendDatabase database_;
    // Bound from database_, which is declared above it. Members are initialised in declaration
    // order, so this order must stay.
    Connection& connection = database_.connection();
    std::unique_ptr<Table> people;
    // Members are destroyed in reverse order: the tester first, then the grid, then the Table it
    // shows.
    EditableGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(ShortDateFromText, ReadsFourAndTwoDigitYears)
{
    const struct {
        const char* typed;
        QDate expected;
    } cases[] = {
        {"3/4/2024", QDate(2024, 3, 4)}, {"3/4/24", QDate(2024, 3, 4)}, {"12/31/49", QDate(2049, 12, 31)},
        {"1/1/50", QDate(1950, 1, 1)},   {"7/9/99", QDate(1999, 7, 9)}, {"2/30/2024", QDate()},
        {"soon", QDate()},               {"", QDate()},
    };
    // value_or(QDate()) turns a refused text into a null date, so it compares equal to the QDate()
    // rows.
    for (const auto& c : cases) {
        const auto date = qel::text::shortDateFromText(QString::fromLatin1(c.typed));
        EXPECT_EQ(date.value_or(QDate()), c.expected) << c.typed;
    }
    // The second argument is the first year of the hundred-year window: with 1930, "30" reads as
    // 1930.
    EXPECT_EQ(qel::text::shortDateFromText(QStringLiteral("1/1/30"), 1930), QDate(1930, 1, 1));
    // Dates that lie behind: the hundred years up to this year, this year's own two digits included.
    const int behind = qel::text::pastCenturyStart(QDate(2026, 12, 12));
    EXPECT_EQ(qel::text::shortDateFromText(QStringLiteral("3/5/45"), behind), QDate(1945, 3, 5));
    EXPECT_EQ(qel::text::shortDateFromText(QStringLiteral("3/5/26"), behind), QDate(2026, 3, 5));
    EXPECT_EQ(qel::text::shortDateFromText(QStringLiteral("3/5/27"), behind), QDate(1927, 3, 5));
}

TEST(TimeFromText, ReadsTimesAsTheOfficeTypesThem)
{
    const struct {
        const char* typed;
        QTime expected;
    } cases[] = {
        {"7:30 PM", QTime(19, 30)},   {"7:30pm", QTime(19, 30)},   {"730p", QTime(19, 30)},
        {"7 p.m.", QTime(19, 0)},     {"7P", QTime(19, 0)},        {"19:30", QTime(19, 30)},
        {"1930", QTime(19, 30)},      {"0730", QTime(7, 30)},      {"7:30", QTime(7, 30)},
        {"7.30 am", QTime(7, 30)},    {"12:00 PM", QTime(12, 0)},  {"12:15 AM", QTime(0, 15)},
        {"12a", QTime(0, 0)},         {"7:30:15 PM", QTime(19, 30, 15)}, {" 9:05 a ", QTime(9, 5)},
        {"0:00", QTime(0, 0)},        {"25:00", QTime()},          {"7:60", QTime()},
        {"13 PM", QTime()},           {"0 AM", QTime()},           {"7:3", QTime()},
        {"12345", QTime()},           {"noon", QTime()},           {"7:30 PX", QTime()},
        {"", QTime()},
    };
    // Accepted forms include am/pm with or without dots or a space, a lone a or p, and four digits
    // as hhmm. 12 AM is midnight. Refused forms include 13 PM, 0 AM, a one-digit minute and five
    // digits.
    for (const auto& c : cases) {
        const auto time = qel::text::timeFromText(QString::fromLatin1(c.typed));
        EXPECT_EQ(time.value_or(QTime()), c.expected) << c.typed;
    }
    // Defaults to the h:mm AP form, and a format argument overrides it. A null time gives an empty
    // string.
    EXPECT_EQ(qel::text::shortTimeText(QTime(19, 30)), QStringLiteral("7:30 PM"));
    EXPECT_EQ(qel::text::shortTimeText(QTime(0, 5)), QStringLiteral("12:05 AM"));
    EXPECT_EQ(qel::text::shortTimeText(QTime(9, 5), QStringLiteral("hh:mm AP")), QStringLiteral("09:05 AM"));
    EXPECT_EQ(qel::text::shortTimeText(QTime()), QString());
}

// A time cell takes times typed as the office types them and shows them as "7:30 PM"; a mapped cell
// shows the name of the stored code and stores the code of the picked name.
TEST_P(EditableGridTest, TimeAndMappedCellsShowWhatTheUserReadsAndStoreTheValue)
{
    ScriptedPrompts prompts;
    // Rebinds the grid, so here column 0 is Goes By, column 1 Start Time and column 2 Family ID
    // Num.
    grid.setTable(*people, {QStringLiteral("Goes By"), QStringLiteral("Start Time"), QStringLiteral("Family ID Num")});
    grid.setTimeColumn(QStringLiteral("Start Time"));
    grid.setMappedColumn(QStringLiteral("Family ID Num"), {{QStringLiteral("Carter"), 1}, {QStringLiteral("Adams"), 2}});
    // Finds a row by its Goes By text in column 0, or -1 if none matches.
    const auto row = [&](const char* goesBy) {
        const auto found = grid.model()->match(grid.model()->index(0, 0), Qt::DisplayRole, QString::fromLatin1(goesBy));
        return found.isEmpty() ? -1 : found.first().row();
    };
    // checkBrowseMode posts any pending edit, so the SQL read sees it.
    const auto startOf = [&](const char* goesBy) {
        people->checkBrowseMode();
        return stored(QStringLiteral("Start Time"), QString::fromLatin1(goesBy), QStringLiteral("Goes By"));
    };
    // What the editor of a cell shows when it opens.
    const auto shownIn = [&](int r, int column) {
        grid.setCurrentIndex(grid.model()->index(r, column));
        grid.edit(grid.currentIndex());
        QWidget* editor = grid.indexWidget(grid.currentIndex());
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        // Escape closes the editor without committing, so reading what it shows stores nothing.
        QTest::keyClick(editor, Qt::Key_Escape);
        return text;
    };

    const struct {
        const char* goesBy;
        const char* typed;
        const char* stored;
        const char* shown;
    } times[] = {
        {"Jim", "730p", "19:30:00", "7:30 PM"},
        {"Amy", "7:30 PM", "19:30:00", "7:30 PM"},
        {"Bob", "19:30", "19:30:00", "7:30 PM"},
        {"Zoe", "12:05a", "00:05:00", "12:05 AM"},
    };
    // Every typed form of half past seven in the evening stores 19:30:00 and shows as "7:30 PM".
    for (const auto& t : times) {
        typeInto(row(t.goesBy), 1, QString::fromLatin1(t.typed));
        EXPECT_EQ(startOf(t.goesBy).toString(), QString::fromLatin1(t.stored)) << t.typed;
        EXPECT_EQ(grid.cellText(row(t.goesBy), 1), QString::fromLatin1(t.shown)) << t.typed;
    }
    EXPECT_EQ(shownIn(row("Zoe"), 1), QStringLiteral("12:05 AM"));
    EXPECT_EQ(prompts.shown().size(), 0u);

    // A time that is none is refused and the cell keeps its value; an emptied cell stores no time.
    typeInto(row("Jim"), 1, QStringLiteral("25:00"));
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("'25:00' is not a valid time"))) << prompts.lastText().toStdString();
    EXPECT_EQ(startOf("Jim").toString(), QStringLiteral("19:30:00"));
    typeInto(row("Jim"), 1, QString());
    EXPECT_TRUE(startOf("Jim").isNull());

    // Mapped: Ann's family 2 shows as "Adams"; picking "Carter" by its first letter stores 1.
    EXPECT_EQ(shownIn(row("Ann"), 2), QStringLiteral("Adams"));
    grid.setCurrentIndex(grid.model()->index(row("Ann"), 2));
    grid.edit(grid.currentIndex());
    auto* combo = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    // Typing a letter into the combo moves to the first item starting with it, here "Carter", so
    // picking it stores code 1.
    QTest::keyClicks(combo, QStringLiteral("C"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Carter"));
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    people->checkBrowseMode();
    EXPECT_EQ(stored(QStringLiteral("Family ID Num"), QStringLiteral("Ann"), QStringLiteral("Goes By")).toInt(), 1);
    EXPECT_EQ(grid.cellText(row("Ann"), 2), QStringLiteral("Carter"));

    // A code without a name shows as stored.
    connection.exec(QStringLiteral("UPDATE \"People\" SET \"Family ID Num\" = 9 WHERE \"Goes By\" = 'Bob'"));
    people->refresh();
    EXPECT_EQ(grid.cellText(row("Bob"), 2), QStringLiteral("9"));
    EXPECT_EQ(grid.cellText(row("Zoe"), 2), QStringLiteral("Carter"));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
}

TEST_P(EditableGridTest, InsertKeyShowsTheNewRowAndTypingSavesIt)
{
    ScriptedPrompts prompts;
    const int before = grid.model()->rowCount();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    // Insert puts the Table in Insert state and adds a row at the end: with N rows before, the new
    // row is row N.
    QTest::keyClick(&grid, Qt::Key_Insert);
    ASSERT_EQ(people->state(), DatasetState::Insert);
    ASSERT_EQ(grid.model()->rowCount(), before + 1);
    EXPECT_EQ(grid.currentIndex().row(), before);

    typeInto(before, 0, QStringLiteral("Young"));
    typeInto(before, 1, QStringLiteral("Bob"));
    // "5/6/07" reads through the two-digit pivot as 2007-05-06.
    typeInto(before, 2, QStringLiteral("5/6/07"));
    EXPECT_EQ(people->state(), DatasetState::Insert); // still the user's row until it is left
    // Leaving the row saves it.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(grid.model()->rowCount(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("Goes By"), QStringLiteral("Young")).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(stored(QStringLiteral("Birth Date"), QStringLiteral("Young")).toString(), QStringLiteral("2007-05-06"));
    EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_P(EditableGridTest, ABadDateIsRefusedAndTheCellKeepsItsValue)
{
    ScriptedPrompts prompts;
    // Row 4 must have a stored birth date, checked below, so the refusal can be seen to keep it.
    const QString goesBy = grid.model()->index(4, 1).data().toString();
    const QVariant birth = stored(QStringLiteral("Birth Date"), goesBy, QStringLiteral("Goes By"));
    ASSERT_FALSE(birth.isNull());
    typeInto(4, 2, QStringLiteral("13/45/2020"));
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("not a valid date")));
    people->checkBrowseMode();
    EXPECT_EQ(stored(QStringLiteral("Birth Date"), goesBy, QStringLiteral("Goes By")), birth);

    // An emptied date cell stores no date.
    typeInto(4, 2, QString());
    people->checkBrowseMode();
    EXPECT_TRUE(stored(QStringLiteral("Birth Date"), goesBy, QStringLiteral("Goes By")).isNull());
}

TEST_P(EditableGridTest, CtrlDeleteAsksFirstAndEscapeDropsANewRow)
{
    ScriptedPrompts prompts;
    const int before = people->recordCount();
    grid.setCurrentIndex(grid.model()->index(1, 0));
    // thenAnswer queues the answer to a prompt with this text: Cancel keeps the record and Ok
    // deletes it.
    prompts.thenAnswer(Answer::Cancel, QStringLiteral("Delete record?"));
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people->recordCount(), before);
    prompts.thenAnswer(Answer::Ok, QStringLiteral("Delete record?"));
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people->recordCount(), before - 1);

    QTest::keyClick(&grid, Qt::Key_Insert);
    // After one deletion, Insert brings the row count back to before.
    ASSERT_EQ(grid.model()->rowCount(), before);
    // Escape cancels the insert and removes the new row from the model.
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(grid.model()->rowCount(), before - 1);
}

// Global, because a Qt message handler is a plain function pointer and cannot capture state.
// keepWarning keeps only QtWarningMsg messages.
QStringList loggedWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        loggedWarnings << message;
}

// Tab in the last column leaves the row for the first cell of the next, as a secretary goes through
// a grid, and from the new row back to the first; it logged "edit: editing failed".
TEST_P(EditableGridTest, TabPastTheLastColumnGoesOnQuietly)
{
    ScriptedPrompts prompts;
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    const auto tabThrough = [&](const QStringList& cells) {
        loggedWarnings.clear();
        // The handler is installed for the keystrokes only, and the previous one is restored
        // afterwards.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        for (const QString& cell : cells) {
            for (const QChar c : cell)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        qInstallMessageHandler(previous);
    };
    // A stored row: on to the next.
    grid.setCurrentIndex(grid.model()->index(1, 2));
    tabThrough({"4/5/1990"});
    EXPECT_EQ(loggedWarnings, QStringList());
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1 + 1, 0));
    EXPECT_EQ(people->position(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // A new row typed through to its end.
    const int before = people->recordCount();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_Insert);
    // Three cells typed with a Tab after each: the last Tab runs past the end, saves the row and
    // stays on it at column 0.
    tabThrough({"Young", "Bob", "5/6/2007"});
    EXPECT_EQ(loggedWarnings, QStringList());
    EXPECT_EQ(people->recordCount(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("Birth Date"), QStringLiteral("Young")).toString(), QStringLiteral("2007-05-06"));
    // Past the end of the last row the row is saved and the cursor stays on it, at its first cell.
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(grid.currentIndex().column(), 0);
    EXPECT_EQ(grid.model()->index(grid.currentIndex().row(), 0).data().toString(), QStringLiteral("Young"));
    EXPECT_EQ(prompts.shown().size(), 0u);
}

// The same in a grid whose only row is the new one: Tab past its end saves it.
TEST_P(EditableGridTest, TabPastTheEndOfTheOnlyRowSavesIt)
{
    ScriptedPrompts prompts;
    // Empties the table, so the row Insert adds is its only one.
    connection.exec(QStringLiteral("DELETE FROM \"People\""));
    people->refresh();
    ASSERT_TRUE(people->isEmpty());
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Insert);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    for (const QString cell : {"Young", "Bob", "5/6/2007"}) {
        for (const QChar c : cell)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(people->recordCount(), 1);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
    // No editor is left open on the cell after the save.
    EXPECT_FALSE(grid.indexWidget(grid.currentIndex()));
    EXPECT_EQ(stored(QStringLiteral("Birth Date"), QStringLiteral("Young")).toString(), QStringLiteral("2007-05-06"));
    EXPECT_EQ(prompts.shown().size(), 0u);
}

// With a drop-down cell's list down, typing reaches an item and Tab (Shift+Tab) keeps it, as Enter
// does, then goes on to the next (previous) cell; in a list-only column and in a typed one.
TEST_P(EditableGridTest, TabFromAnOpenListKeepsTheItemTypingReached)
{
    ScriptedPrompts prompts;
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Deacon")};
    struct Case {
        bool freeText;
        Qt::Key key;
        int nextColumn;
    };
    // Three cases: a list-only column, a free-text column, and Shift+Tab going back to column 0.
    for (const Case& c : {Case{false, Qt::Key_Tab, 2}, Case{true, Qt::Key_Tab, 2}, Case{false, Qt::Key_Backtab, 0}}) {
        SCOPED_TRACE(testing::Message() << c.freeText << " " << c.key);
        grid.setPickColumn(QStringLiteral("Goes By"), names, c.freeText);
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, 0));
        QTest::keyClick(&grid, Qt::Key_Insert);
        const int row = grid.currentIndex().row();
        const QModelIndex cell = grid.model()->index(row, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto* combo = qobject_cast<QComboBox*>(grid.indexWidget(cell));
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        // Typing "De" into the open list's view moves its current item to "Deacon" before the key
        // is pressed.
        QTest::keyClicks(combo->view(), QStringLiteral("De"));
        ASSERT_EQ(combo->view()->currentIndex().data().toString(), QStringLiteral("Deacon"));
        QTest::keyClick(combo->view(), c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(grid.model()->index(row, 1).data().toString(), QStringLiteral("Deacon"));
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(row, c.nextColumn));
        if (QWidget* next = grid.indexWidget(grid.currentIndex()))
            QTest::keyClick(next, Qt::Key_Escape);
        // Drops the inserted row, so each case starts from the same rows.
        grid.CancelRow();
    }
    EXPECT_EQ(prompts.shown().size(), 0u);
}

// A lookup cell's drop-down opens a lookup window, which takes the focus from the cell (its editor
// is closed and goes), and then fills and saves the row, as the events window's names lookup does.
// Clicking the cell's arrow so does not bring the program down, and leaves the grid browsing on the
// stored row.
TEST_P(EditableGridTest, ALookupThatSavesTheRowLeavesTheGridBrowsingOnIt)
{
    ScriptedPrompts prompts;
    ASSERT_TRUE(qel::test::showActive(grid));
    int lookups = 0;
    grid.setLookupColumn(QStringLiteral("Last Name"), [&] {
        ++lookups;
        QDialog lookup(&grid);
        qel::test::whenModalShows([](QWidget* shown) { ASSERT_TRUE(QTest::qWaitForWindowActive(shown)); });
        if (lookup.exec() != QDialog::Accepted)
            return;
        // The lookup itself fills Goes By and posts the row while the cell's drop-down is handling
        // the click.
        people->setValue(QStringLiteral("Goes By"), QStringLiteral("Kit"));
        people->post();
    });
    const int before = people->recordCount();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_Insert);
    const QModelIndex cell = grid.model()->index(grid.currentIndex().row(), 0);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    const QPointer<QComboBox> combo = qobject_cast<QComboBox*>(grid.indexWidget(cell));
    ASSERT_NE(combo, nullptr);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Young"));
    // The arrow's rectangle comes from the style for an editable combo. It is mapped to window
    // coordinates because the click is sent to the window handle.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    const QPoint click = combo->mapTo(combo->window(), arrow.center());

    loggedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QTest::mouseClick(grid.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, click);
    QApplication::processEvents();
    // Sends the posted deferred deletions, so the QPointer check can see whether the closed editor
    // has been deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(previous);

    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(combo.isNull()) << "the closed editor is deleted once its lookup has returned";
    EXPECT_EQ(loggedWarnings, QStringList());
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(people->recordCount(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("Goes By"), QStringLiteral("Young")).toString(), QStringLiteral("Kit"));
    EXPECT_FALSE(grid.indexWidget(grid.currentIndex()));
    EXPECT_EQ(grid.model()->rowCount(), before + 1);
    EXPECT_EQ(grid.model()->index(grid.currentIndex().row(), 0).data().toString(), QStringLiteral("Young"));
    EXPECT_EQ(grid.model()->index(grid.currentIndex().row(), 1).data().toString(), QStringLiteral("Kit"));
    EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_P(EditableGridTest, LayoutIsKeptByFieldNameInItsSection)
{
    const QString ini = database_.folder().file(QStringLiteral("Grid.Ini"));
    QSignalSpy titles(&grid, &EditableGrid::titleClicked);
    // Moves logical column 2 to the front and widens column 1, then saves the layout under the
    // section "Att Grid".
    grid.horizontalHeader()->moveSection(2, 0);
    grid.setColumnWidth(1, 77);
    grid.saveLayout(ini, QStringLiteral("Att Grid"));

    EditableGrid other;
    other.setTable(*people, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Birth Date")});
    // The other grid reads the layout by field name from the named section. A section not in the
    // file changes nothing.
    other.loadLayout(ini, QStringLiteral("Other Section")); // nothing kept there: no change
    EXPECT_EQ(other.horizontalHeader()->logicalIndex(0), 0);
    other.loadLayout(ini, QStringLiteral("Att Grid"));
    EXPECT_EQ(other.horizontalHeader()->logicalIndex(0), 2);
    EXPECT_EQ(other.columnWidth(1), 77);

    // A title click reports the field name of the clicked logical column: 2 is "Birth Date".
    emit grid.horizontalHeader()->sectionClicked(2);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("Birth Date"));
}

TEST_P(EditableGridTest, ACraftedLayoutFileChangesNothingAndIsToldOnce)
{
    ScriptedPrompts prompts;
    // A count far beyond the grid's columns is bounded by them: the layout loads at once.
    const QString ini = database_.folder().file(QStringLiteral("AttUpdateGrid.Ini"));
    // The huge ColumnCount is bounded by the grid's three columns, and the huge width is clamped
    // to MaxColumnWidth.
    ASSERT_TRUE(qel::test::writeFile(ini, "[Att Grid]\r\nColumnCount=2000000000\r\nField0=Birth Date\r\n"
                                          "Width0=2000000000\r\n"));
    grid.loadLayout(ini, QStringLiteral("Att Grid"));
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), 2);
    EXPECT_EQ(grid.columnWidth(2), qel::ui::MaxColumnWidth);

    // Each crafted file is loaded twice: nothing is applied, and there is one warning naming the
    // path, or none for Binary. Saving back must not touch anything outside.
    for (const CraftedFile kind : qel::test::AllCraftedFiles) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder folder;
        CraftedSetup setup;
        qel::test::craft(kind, folder.path(), QStringLiteral("VisAttGrid.Ini"), setup,
                         "[Att Grid]\r\nColumnCount=3\r\nField0=Goes By\r\n");
        prompts.clear();
        EditableGrid other;
        other.setTable(*people, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Birth Date")});
        other.loadLayout(setup.path, QStringLiteral("Att Grid"));
        other.loadLayout(setup.path, QStringLiteral("Att Grid"));
        EXPECT_EQ(other.horizontalHeader()->logicalIndex(0), 0) << "nothing of the file is used";
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), kind == CraftedFile::Binary ? 0 : 1);
        if (kind != CraftedFile::Binary) {
            EXPECT_TRUE(prompts.lastText().contains(setup.path)) << prompts.lastText().toStdString();
        }
        other.saveLayout(setup.path, QStringLiteral("Att Grid"));
        EXPECT_TRUE(setup.outsideUnchanged());
    }
}

// Runs every TEST_P of the fixture once on each backend.
QEL_ON_EVERY_BACKEND(EditableGridTest);

} // namespace
