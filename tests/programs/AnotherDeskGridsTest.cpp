// Two workstations on one set: every grid of the three programs that edits stored rows in place
// refuses the first change of a cell whose value the other desk saved since the grid showed it, as
// a bound box refuses a key. The other desk's value stays stored (a gift's total too), the grid
// shows it, the message names the column by its title with both values, and nothing is being
// edited afterwards. Each row of the table is one grid of one window, on each engine.

#include "attendance/visitors/TVisitorAttendanceForm.h"
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "members/hotlist/THotListForm.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TVisitationForm.h"
#include "members/quicklist/TQLAddToSeveralCatsForm.h"
#include "modules/events/TEventsForm.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "platform/db/Dialect.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryComboBox.h"
#include "printing/macros/PrintNamesMacros.h"
#include "printing/macros/TSaveMacroForm.h"
#include "printing/window/TPrintNamesForm.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"

#include "members/MembersDataModule.h"
#include "support/ActiveWindow.h"
#include "support/AmericanLocale.h"
#include "support/ModalWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using namespace qel::core;
using qel::db::Table;
using qel::test::Backend;
using qel::test::ScriptedPrompts;

namespace {

// Declared ahead because GridCase's opener takes a DeskOnSet before the class is defined.
class DeskOnSet;

// A window on the screen with the grid of the case; what the window works on is kept while it lives.
struct GridOnScreen {
    // Type-erased owner of objects the window depends on but does not own, as in the macro case;
    // they live as long as this GridOnScreen.
    std::shared_ptr<void> keep;
    std::shared_ptr<QWidget> window;
    // Not owned; it points at a widget inside `window`.
    QTableView* grid = nullptr;
    // Defaults to doing nothing, so calling close is valid when neither an explicit close nor
    // FormClose exists.
    std::function<void()> close = [] {};
};

// One grid of one window: the cell of the first row in `field`'s column, what the other desk
// stores there (and how the grid shows it), and what the user types into it then.
struct GridCase {
    // Prefix of the test name; gridCaseName appends the engine.
    const char* name;
    // Database column name, used both to find the grid column and in the other desk's UPDATE.
    const char* field;
    // The value the other desk writes; after closing, its string form is compared with the trimmed
    // stored value.
    QVariant theirs;
    // How the grid shows `theirs`; the refusal must also quote it after "Stored now:".
    const char* theirsShown;
    // Text typed into the editor, or the item text chosen when the editor is a combo without a
    // line edit.
    const char* typed;
    // Builds the window and returns it with its grid, after inserting rows or setting program pick
    // lists as the case needs.
    std::function<GridOnScreen(DeskOnSet&)> open;
    // A value the other desk's program stores along with its change, which stays as it left it.
    const char* alsoSql = nullptr;
    // Queried by the other desk right after alsoSql, and again by this desk once the window is
    // closed; the two results must match.
    const char* alsoKeptSql = nullptr;
    // How the refusal names what was typed, when not as typed (an amount in the grid's words).
    const char* typedShown = nullptr;
};

// Declared here so the fixtures and test bodies can index the cases; it is defined at the end from
// the two case lists.
const std::vector<GridCase>& GridCases();

// This desk: the small congregation open in the program, on one engine.
class DeskOnSet : public MembersDataModule {
public:
    explicit DeskOnSet(Backend backend) : MembersDataModule(backend) {}

    // The window with its grid; closing it is its FormClose unless `close` says otherwise.
    template <class Window>
    static GridOnScreen onScreen(std::shared_ptr<Window> window, QTableView* grid, std::function<void()> close = {})
    {
        GridOnScreen screen;
        screen.window = window;
        screen.grid = grid;
        // An explicit close wins. Otherwise FormClose is used only when Window has one, which the
        // requires expression decides at compile time; with neither, the no-op default stays.
        if (close)
            screen.close = std::move(close);
        else if constexpr (requires { window->FormClose(); })
            screen.close = [w = window.get()] { w->FormClose(); };
        return screen;
    }

    // The other desk saves `c.theirs` in the row `rowId` of `table`, and what goes with it; gives
    // the value that goes with it as stored.
    QVariant otherDeskSaves(const GridCase& c, const Table& table, qint64 rowId)
    {
        // A second connection to the same set stands for the other workstation, so the change
        // reaches the database without passing through this desk's open tables.
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        // The row is found by the engine's row-id column, whose name comes from the dialect, so
        // one statement serves every engine.
        const QString rowIdColumn = otherDesk.dialect().rowIdColumn;
        // Table and field names are quoted because field names such as "Env Num" contain spaces.
        otherDesk.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(qel::db::Dialect::quote(table.name()), qel::db::Dialect::quote(QString::fromLatin1(c.field)),
                                rowIdColumn),
                       {c.theirs, rowId});
        // Cases without extra SQL return an invalid QVariant, which the test then leaves
        // unchecked.
        if (!c.alsoSql)
            return {};
        // In the gifts case this recomputes the record's total from its splits, as the other
        // program would after changing an amount.
        otherDesk.exec(QString::fromLatin1(c.alsoSql));
        // Read over the other connection, so it is the value that desk left behind.
        return otherDesk.scalar(QString::fromLatin1(c.alsoKeptSql));
    }

    // What `field` of the row `rowId` of `table` holds now.
    QVariant stored(const Table& table, const char* field, qint64 rowId)
    {
        // Read through this desk's own connection, so it gives what is stored rather than what the
        // grid shows.
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(qel::db::Dialect::quote(QString::fromLatin1(field)),
                                  qel::db::Dialect::quote(table.name()), db.dialect().rowIdColumn),
                         {rowId});
    }

    // Kept for the life of the desk so values are formatted the way the cases' shown texts, such
    // as "$60.00", expect.
    qel::test::AmericanLocale locale;

protected:
    // Skips when the engine has no configured server; ASSERT_NO_FATAL_FAILURE stops the setup if
    // opening the set failed fatally.
    void openDesk(Backend backend)
    {
        if (!qel::test::isConfigured(backend))
            GTEST_SKIP() << qel::test::NoTestServer;
        ASSERT_NO_FATAL_FAILURE(openSet());
        Program().AdminUser = true;
    }
    // Closes the set only if opening got as far as creating dm, and always resets program state,
    // so pick lists and the admin flag set by one test do not reach the next.
    void closeDesk()
    {
        if (dm)
            closeSet();
        ResetProgramState();
    }
};

// The parameter is (case index, engine); the desk is built for the engine and opened in SetUp.
class AnotherDeskGridTest : public ::testing::TestWithParam<std::tuple<std::size_t, Backend>>, public DeskOnSet {
public:
    AnotherDeskGridTest() : DeskOnSet(std::get<1>(GetParam())) {}

    void SetUp() override { openDesk(std::get<1>(GetParam())); }
    void TearDown() override { closeDesk(); }

    // Collects the prompts shown during the test; the test expects exactly one, the refusal.
    ScriptedPrompts prompts;
};

// Types `text` into `cell` as a user does: F2 opens the editor, the old text is replaced (a list
// cell takes the item of that name), and Tab leaves the cell.
void typeIntoCell(QTableView& grid, const QModelIndex& cell, const QString& text)
{
    // Focus and the current index are set first so that F2 opens this cell's editor.
    grid.setFocus();
    grid.setCurrentIndex(cell);
    QTest::keyClick(&grid, Qt::Key_F2);
    // Takes an index widget on the cell if the grid has one; otherwise it uses the editor F2
    // opened, which holds focus.
    QWidget* editor = grid.indexWidget(cell);
    if (!editor)
        editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // An editable combo is typed through its line edit; a combo without one gets its item chosen
    // by text.
    auto* combo = qobject_cast<QComboBox*>(editor);
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    if (line) {
        // Selecting everything and pressing Backspace clears the old text, so the typed text
        // replaces it instead of being appended.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    } else {
        ASSERT_NE(combo, nullptr);
        // findText gives -1 when no item matches, which leaves the combo with no current item.
        combo->setCurrentIndex(combo->findText(text));
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    QApplication::processEvents(); // the editor commits from the event loop
}

TEST_P(AnotherDeskGridTest, TheFirstChangeOfACellAnotherDeskSavedIsRefused)
{
    // The first element of the parameter indexes the case list.
    const GridCase& c = GridCases().at(std::get<0>(GetParam()));
    GridOnScreen screen = c.open(*this);
    ASSERT_TRUE(screen.window && screen.grid);
    ASSERT_TRUE(qel::test::showActive(*screen.window));
    // The grid must show a DataTableModel over a Table, so the test can find the column and the
    // row id.
    auto* model = qobject_cast<qel::ui::DataTableModel*>(screen.grid->model());
    ASSERT_NE(model, nullptr);
    auto* table = qobject_cast<Table*>(model->dataset());
    ASSERT_NE(table, nullptr);
    // Nothing is being edited before typing, so the later check shows the refusal's effect rather
    // than leftover state.
    ASSERT_FALSE(table->isEditing());
    ASSERT_GT(model->rowCount(), 0);
    const QString field = QString::fromLatin1(c.field);
    // A negative column means the field is not shown; the streamed field name labels the failure.
    const int column = model->columnOf(field);
    ASSERT_GE(column, 0) << c.field;
    const QModelIndex cell = model->index(0, column);
    // The column's header caption, which the message must use instead of the database field name.
    const QString caption = model->headerData(column, Qt::Horizontal).toString();
    auto* editable = qobject_cast<qel::ui::EditableGrid*>(screen.grid);
    // Uses EditableGrid's own cell text when it has one, since that is what the user sees. It is
    // read before and after the other desk's save.
    const auto cellText = [&] { return editable ? editable->cellText(0, column) : cell.data().toString(); };
    const QString shownBefore = cellText();
    // Moving the table to row 0 gives the cell's row id through the bookmark.
    ASSERT_TRUE(table->moveTo(0));
    const qint64 rowId = table->bookmark()->id;

    // The other desk saves the row the grid shows.
    const QVariant alsoTheirs = otherDeskSaves(c, *table, rowId);
    // The grid must still show its old value, so the refusal concerns a value saved after the grid
    // showed it.
    ASSERT_EQ(cellText(), shownBefore) << "the grid still shows what it read";

    typeIntoCell(*screen.grid, cell, QString::fromLatin1(c.typed));

    // Exactly one prompt is expected; on failure the last prompt's text is printed.
    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    const QString message = prompts.lastText();
    EXPECT_EQ(prompts.shown().front().kind, ScriptedPrompts::Kind::Error);
    // The message's parts are separated by \r: the quoted caption first, the stored value in the
    // middle, and the earlier and typed values at the end, with "(empty)" standing for an empty
    // cell.
    EXPECT_TRUE(message.startsWith(QStringLiteral("\"%1\" was changed and saved elsewhere").arg(caption)))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Stored now: %1\r").arg(QString::fromLatin1(c.theirsShown))))
        << qPrintable(message);
    // It ends with what was typed, which the cell no longer holds, so that it can be typed again.
    EXPECT_TRUE(message.endsWith(
        QStringLiteral("Shown here before: %1\r\rWhat you typed:\r%2: %3")
            .arg(shownBefore.isEmpty() ? QStringLiteral("(empty)") : shownBefore, caption,
                 QString::fromLatin1(c.typedShown ? c.typedShown : c.typed))))
        << qPrintable(message);
    // Once the refusal is answered, the table has no edit pending.
    EXPECT_FALSE(table->isEditing()) << "nothing is being edited";
    EXPECT_EQ(screen.grid->indexWidget(cell), nullptr) << "the cell shows the stored value, not an editor";
    EXPECT_EQ(cellText(), QString::fromLatin1(c.theirsShown));
    // The window is closed before the row is read, so the check sees what stays stored after the
    // window could have written.
    screen.close();
    // Compared as trimmed strings, so the check does not depend on the type or padding the engine
    // returns.
    EXPECT_EQ(stored(*table, c.field, rowId).toString().trimmed(), c.theirs.toString()) << "the other desk's value stays";
    // The extra value, such as the gift's total, must be exactly what the other desk left.
    if (c.alsoKeptSql) {
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.alsoKeptSql)), alsoTheirs);
    }
}

// Produces names such as Gifts_ConGrid_SQLite; any engine other than SQLite is labelled
// PostgreSQL.
std::string gridCaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Backend>>& info)
{
    return std::string(GridCases().at(std::get<0>(info.param)).name)
         + (std::get<1>(info.param) == Backend::SQLite ? "_SQLite" : "_PostgreSQL");
}

// Indices 0 to n-1, one per case; Combine pairs every index with every engine.
std::vector<std::size_t> gridCaseNumbers()
{
    std::vector<std::size_t> numbers(GridCases().size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = i;
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Grids, AnotherDeskGridTest,
                         ::testing::Combine(::testing::ValuesIn(gridCaseNumbers()),
                                            ::testing::ValuesIn(qel::test::allBackends())),
                         gridCaseName);

using Desks = DeskOnSet;

// The refusal comes up in the program's own box while the secretary is still typing. The keys she
// types on, a space among them, neither answer it nor land in a cell: once it is answered the
// refused cell is current with no editor open, and the other desk's amount and total stay.
class AnotherDeskGiftTypingTest : public ::testing::TestWithParam<Backend>, public DeskOnSet {
public:
    // The engine goes both to the desk's constructor and to openDesk in SetUp.
    AnotherDeskGiftTypingTest() : DeskOnSet(GetParam()) {}

    void SetUp() override { openDesk(GetParam()); }
    void TearDown() override { closeDesk(); }
};

TEST_P(AnotherDeskGiftTypingTest, KeysTypedOnAfterARefusedCellLandNowhere)
{
    // The first case is the gift splits grid, which this test needs to be an EditableGrid.
    const GridCase& gifts = GridCases().front();
    GridOnScreen screen = gifts.open(*this);
    ASSERT_TRUE(qel::test::showActive(*screen.window));
    auto* grid = qobject_cast<qel::ui::EditableGrid*>(screen.grid);
    ASSERT_NE(grid, nullptr);
    Table* splits = grid->table();
    const int column = grid->dataModel()->columnOf(QString::fromLatin1(gifts.field));
    const QModelIndex cell = grid->dataModel()->index(0, column);
    ASSERT_TRUE(splits->moveTo(0));
    const qint64 rowId = splits->bookmark()->id;
    // True when any cell of the grid has an editor widget open; used before typing and again after
    // the refusal.
    const auto editorOpen = [grid] {
        const QAbstractItemModel& cells = *grid->model();
        for (int row = 0; row < cells.rowCount(); ++row)
            for (int column = 0; column < cells.columnCount(); ++column)
                if (grid->indexWidget(cells.index(row, column)))
                    return true;
        return false;
    };
    // The other desk saves before any typing starts, and the total it left is kept for the final
    // check.
    const QVariant totalTheirs = otherDeskSaves(gifts, *splits, rowId);

    grid->setFocus();
    grid->setCurrentIndex(cell);
    // F2 opens the cell editor, which the next assertion requires.
    qel::test::pressKey(*screen.window, Qt::Key_F2);
    ASSERT_TRUE(editorOpen());
    // Typed into the open editor; the refusal only comes when the cell is left.
    qel::test::typeAtFocus(*screen.window, QStringLiteral("7.50"));
    // The refusal comes up at the Tab that leaves the cell.
    qel::test::TypedOverRefusal refusal;
    // Arms typing " 25", a space among it, at the next refusal box; `refusal` records the box's
    // text and whether it was still up after that typing.
    qel::test::typeOverNextRefusal(*screen.window, QStringLiteral(" 25"), refusal);
    qel::test::pressKey(*screen.window, Qt::Key_Tab);
    // Lets queued events run so the box is answered and the grid settles before the checks.
    qel::test::settleEvents();

    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("\"Amount\" was changed and saved elsewhere")))
        << qPrintable(refusal.text);
    EXPECT_TRUE(refusal.upAfterTyping) << "the typing answered the refusal";
    EXPECT_FALSE(editorOpen()) << "a cell takes the keys typed on";
    // The refused cell stays current.
    EXPECT_EQ(grid->currentIndex(), cell);
    EXPECT_EQ(grid->cellText(0, column), QString::fromLatin1(gifts.theirsShown));
    EXPECT_FALSE(splits->isEditing());
    screen.close();
    // Compared as variants here, not as trimmed strings as in the grid test.
    EXPECT_EQ(stored(*splits, gifts.field, rowId), gifts.theirs);
    // The total the other desk stored stays as well.
    EXPECT_EQ(db.scalar(QString::fromLatin1(gifts.alsoKeptSql)), totalTheirs);
}

QEL_ON_EVERY_BACKEND(AnotherDeskGiftTypingTest);


// The main program's windows of the members and contributions.
std::vector<GridCase> membersAndGiftCases()
{
    using namespace qel::contributions;
    using namespace qel::members;
    // Each entry gives name, field, their value, its shown text, the typed text and the opener,
    // then optionally the extra SQL, its query and the typed value as the refusal shows it.
    return {
        // Bob's gift of 3/1/2009: splits of 100.00 and 25.00, opened from his gifts.
        {"Gifts_ConGrid", "Amount", qlonglong(600000), "$60.00", "7.50",
         [](Desks& t) {
             // The accounts pick list is global program state, which closeDesk resets.
             Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
             auto form = std::make_shared<TEnterContribsForm>();
             form->FormShow();
             // Locates person 1 and contribution record 1, so the chosen gift's splits fill
             // ConGrid.
             EXPECT_TRUE(t.person().locate({QStringLiteral("Indiv ID Num")}, {1}));
             EXPECT_TRUE(t.dm->tbConRecs->locate({QStringLiteral("Con ID Num")}, {1}));
             form->AllContribsListChoose();
             return t.onScreen(form, form->ConGrid);
         },
         R"(UPDATE "ContribRecords" SET "Total" = (SELECT SUM("Amount") FROM "ContribSplits" WHERE "Con ID Num" = 1)
            WHERE "Con ID Num" = 1)",
         R"(SELECT "Total" FROM "ContribRecords" WHERE "Con ID Num" = 1)", "$7.50"},
        {"GivingBreakdown_Ranges", "ToVal", qlonglong(990000), "$99.00", "75",
         [](Desks& t) {
             // Inserts one range so the grid has a first row to edit.
             t.insert(QStringLiteral("GivingBreakdown"), {{"FromVal", qlonglong(0)}, {"ToVal", qlonglong(499900)}});
             auto form = std::make_shared<TGivingBreakdownForm>(t.db, *t.dm->tbGiving);
             form->FormShow();
             return t.onScreen(form, form->wwDBGrid1);
         },
         nullptr, nullptr, "$75.00"},
        {"EnvelopeNumbers_EnvNumsGrid", "Env Num", 140, "140", "150",
         [](Desks& t) {
             auto form = std::make_shared<TListEnvNumsForm>(t.db);
             form->FormShow();
             return t.onScreen(form, form->EnvNumsGrid);
         }},
        {"Visitation_VisitsGrid", "Visitor", QStringLiteral("Elder Sue"), "Elder Sue", "Pastor Jim",
         [](Desks& t) {
             // Inserts a visit for person 1, and goToPerson moves to that person before the window
             // opens.
             t.insert(QStringLiteral("Visits"),
                      {{"Indiv ID Num", 1}, {"Visit Date", QStringLiteral("2009-06-07")}, {"Visitor", QStringLiteral("Elder Bob")}});
             t.goToPerson(1, 1);
             auto form = std::make_shared<TVisitationForm>();
             form->FormShow();
             return t.onScreen(form, form->VisitsGrid);
         }},
        {"IndividualAttendance_AttGrid", "Event", QStringLiteral("Men's Breakfast"), "Men's Breakfast", "Choir",
         [](Desks& t) {
             Program().AttendanceEventsPickList = {QStringLiteral("Church"), QStringLiteral("Men's Breakfast"),
                                                   QStringLiteral("Choir")};
             // Attendance is emptied so the inserted row is the grid's only row, and the table is
             // reopened to see it.
             t.db.exec(R"(DELETE FROM "Attendance")");
             t.insert(QStringLiteral("Attendance"),
                      {{"Indiv ID Num", 1}, {"Event Date", QStringLiteral("2009-03-01")}, {"Event", QStringLiteral("Church")}});
             t.dm->tbAttendance->open();
             t.goToPerson(1, 1);
             auto form = std::make_shared<TIndAttendanceForm>();
             form->FormShow();
             return t.onScreen(form, form->AttGrid);
         }},
        {"HotList_HotListGrid", "Name", QStringLiteral("Dr. Green"), "Dr. Green", "Dr. Brown",
         [](Desks& t) {
             t.insert(QStringLiteral("HotList"),
                      {{"Category", QStringLiteral("Doctors")}, {"Name", QStringLiteral("Dr. White")},
                       {"Phone1", QStringLiteral("217-555-0100")}});
             auto form = std::make_shared<THotListForm>(*t.dm->tbHotList, t.db);
             // The close is passed explicitly as FormClose.
             return t.onScreen(form, form->HotListGrid, [w = form.get()] { w->FormClose(); });
         }},
        {"QuickListSeveral_NamesList", "Goes By", QStringLiteral("Bobby"), "Bobby", "Rob",
         [](Desks& t) {
             auto form = std::make_shared<TQLAddToSeveralCatsForm>();
             form->FormShow();
             // The grid is the names list inside the window's searching list.
             return t.onScreen(form, form->findChild<qel::widgets::SearchingList*>()->NamesList());
         }},
        {"VisitorAttendance_VisAttGrid", "Number of Visitors", 12, "12", "9",
         [](Desks& t) {
             Program().AttendanceEventsPickList = {QStringLiteral("Church")};
             t.insert(QStringLiteral("VISITORATTENDANCE"),
                      {{"Attendance Date", QStringLiteral("2009-03-01")}, {"Attendance Event", QStringLiteral("Church")},
                       {"Number of Visitors", 4}});
             auto form = std::make_shared<qel::attendance::TVisitorAttendanceForm>(t.db);
             form->FormShow();
             return t.onScreen(form, form->VisAttGrid);
         }},
        {"SaveMacro_MacroGrid", "Macro Name", QStringLiteral("Their macro"), "Their macro", "Mine renamed",
         [](Desks& t) {
             auto window = std::make_shared<qel::printing::TPrintNamesForm>(t.db);
             auto macros = std::make_shared<qel::printing::PrintNamesMacros>(t.db);
             // Saves a macro first so the macro grid has a row to edit.
             EXPECT_FALSE(macros->SaveNew(window->Model(), QStringLiteral("Mine")));
             auto form = std::make_shared<qel::printing::TSaveMacroForm>(*macros, window->Model());
             // Close is a no-op here, and keep holds the window and the macro store that the form
             // was built on, so both outlive this opener.
             GridOnScreen screen = t.onScreen(form, form->findChild<qel::ui::EditableGrid*>(QStringLiteral("MacroGrid")),
                                           [] {});
             screen.keep = std::make_shared<std::pair<decltype(window), decltype(macros)>>(window, macros);
             return screen;
         }},
    };
}

// The modules' windows.
std::vector<GridCase> moduleCases()
{
    using namespace qel::modules;
    // Shared builder for the learning cases; its lookup hooks are replaced by ones that choose
    // nothing, and the notebook is turned to `page`.
    const auto learning = [](Desks& t, int page) {
        t.insert(QStringLiteral("LearningTM"), {{"Experience", QStringLiteral("Pastor's Class")}});
        t.insert(QStringLiteral("LearningTD"), {{"Learn TM ID Num", 1}, {"Topic", QStringLiteral("Creeds")},
                                                {"Teacher", QStringLiteral("Jim O'Brien")}, {"Sequence", 1}});
        t.insert(QStringLiteral("Learning"), {{"Indiv ID Num", 1}, {"Experience", QStringLiteral("Pastor's Class")},
                                              {"Topic", QStringLiteral("Creeds")}});
        auto form = std::make_shared<TLearningForm>(t.db, 1);
        form->LookupIndividual = [] { return std::optional<TLearningForm::LookupChoice>(); };
        form->QuickNameEntry = [](bool) {};
        form->FormShow();
        form->LearningNotebook->setCurrentIndex(page);
        return form;
    };
    // Shared builder for the office cases, with rows for both pages and a lookup that returns no
    // one.
    const auto offices = [](Desks& t, int page) {
        t.insert(QStringLiteral("Offices"), {{"Indiv ID Num", 1}, {"Office", QStringLiteral("Elder")},
                                             {"Position", QStringLiteral("Chair")}});
        t.insert(QStringLiteral("NomComID"), {{"Comm Title", QStringLiteral("Nominating")},
                                              {"Leader", QStringLiteral("Bob Anderson")}});
        t.insert(QStringLiteral("NomComMembers"), {{"Comm ID Num", 1}, {"Indiv ID Num", 2},
                                                   {"Last Name", QStringLiteral("Anderson")}, {"Goes By", QStringLiteral("Mary")}});
        t.insert(QStringLiteral("NomComOffices"), {{"Comm ID Num", 1}, {"Office", QStringLiteral("Elder")}});
        t.goToPerson(1, 1);
        auto form = std::make_shared<TOfficesAndNomComForm>(t.db);
        form->LookupIndividual = [] { return std::optional<qint32>(); };
        form->FormShow();
        form->NomComPages->setCurrentIndex(page);
        return form;
    };
    // Shared builder for the worship cases; one event with an element, a group and a praise row.
    const auto worship = [](Desks& t, int page) {
        t.insert(QStringLiteral("WorshipEvents"), {{"Event Name", QStringLiteral("Morning Worship")},
                                                   {"Event Date", QStringLiteral("2009-03-15")},
                                                   {"Event Start Time", QStringLiteral("10:30:00")}});
        t.insert(QStringLiteral("WorshipEventElements"),
                 {{"Event ID Num", 1}, {"Element Order", 1}, {"Element Participant Type", QStringLiteral("Individual")},
                  {"Element Participant Name", QStringLiteral("Bob Anderson")}, {"Element", QStringLiteral("Welcome")},
                  {"Element Time", 5}});
        t.insert(QStringLiteral("WorshipGroups"), {{"Group Name", QStringLiteral("Choir")},
                                                   {"Group Leader", QStringLiteral("Mary Anderson")}});
        t.insert(QStringLiteral("WorshipPraise"), {{"Event ID Num", 1}, {"Name", QStringLiteral("Sue Baker")},
                                                   {"Role", QStringLiteral("Vocals")}});
        auto form = std::make_shared<TWorshipEventsForm>(t.db);
        form->FormShow();
        form->WorshipNotebook->setCurrentIndex(page);
        return form;
    };
    // Shared builder for both event cases; the combo's history holds the inserted event so the
    // cast row shows.
    const auto events = [](Desks& t, int page) {
        t.insert(QStringLiteral("EventCast"),
                 {{"Event", QStringLiteral("Passion Play")}, {"Last Name", QStringLiteral("Reyes")},
                  {"First Name", QStringLiteral("Ana")}, {"Role", QStringLiteral("Soldier")}, {"Team", QStringLiteral("1")},
                  {"Costume Number", QStringLiteral("7")}, {"Costume Fitted", 0}, {"Costume Checked Out", 0},
                  {"Costume Returned", 0}});
        auto form = std::make_shared<TEventsForm>(*t.dm->tbCast);
        form->EventCombo->setHistoryItems({QStringLiteral("Passion Play")});
        form->FormShow();
        form->Pages->setCurrentIndex(page);
        return form;
    };
    return {
        {"Learning_bnLearningGrid", "Teacher", QStringLiteral("Sue Baker"), "Sue Baker", "Jim O'Brien",
         [learning](Desks& t) {
             auto form = learning(t, TLearningForm::pgByName);
             return t.onScreen(form, form->bnLearningGrid);
         }},
        {"Learning_deExperiencesGrid", "Experience", QStringLiteral("Confirmation"), "Confirmation", "Pastors Class",
         [learning](Desks& t) {
             auto form = learning(t, TLearningForm::pgDefine);
             return t.onScreen(form, form->deExperiencesGrid);
         }},
        {"Learning_deTopicGrid", "Topic", QStringLiteral("Sacraments"), "Sacraments", "Creed",
         [learning](Desks& t) {
             auto form = learning(t, TLearningForm::pgDefine);
             return t.onScreen(form, form->deTopicGrid);
         }},
        {"Offices_OfficesGrid", "Position", QStringLiteral("Member"), "Member", "Secretary",
         [offices](Desks& t) {
             auto form = offices(t, TOfficesAndNomComForm::pgByName);
             return t.onScreen(form, form->OfficesGrid);
         }},
        {"Offices_ComIDGrid", "Comm Title", QStringLiteral("Search"), "Search", "Council",
         [offices](Desks& t) {
             auto form = offices(t, TOfficesAndNomComForm::pgCommittees);
             return t.onScreen(form, form->ComIDGrid);
         }},
        {"Offices_MembersGrid", "Goes By", QStringLiteral("Mae"), "Mae", "Mary Ann",
         [offices](Desks& t) {
             auto form = offices(t, TOfficesAndNomComForm::pgCommittees);
             return t.onScreen(form, form->MembersGrid);
         }},
        {"Offices_OfficesGrid2", "Office", QStringLiteral("Deacon"), "Deacon", "Trustee",
         [offices](Desks& t) {
             auto form = offices(t, TOfficesAndNomComForm::pgCommittees);
             return t.onScreen(form, form->OfficesGrid2);
         }},
        {"Places_BlackoutsGrid", "Day", QStringLiteral("3"), "Tuesday", "Friday",
         [](Desks& t) {
             // The day is stored as a number and shown as a day name, so this case's stored and
             // shown values differ.
             t.insert(QStringLiteral("PlacesInfo"), {{"Place", QStringLiteral("St. John's Hall")}, {"Capacity", 120}});
             t.insert(QStringLiteral("PlacesBlackouts"), {{"Places ID Num", 1}, {"Day", QStringLiteral("1")},
                                                          {"Time Start", QStringLiteral("08:00:00")},
                                                          {"Time End", QStringLiteral("12:30:00")}});
             auto form = std::make_shared<TSchedulePlacesForm>(t.db);
             form->FormShow();
             form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgPlaces);
             return t.onScreen(form, form->BlackoutsGrid);
         }},
        {"Worship_EventsGrid", "Event Theme", QStringLiteral("Lent"), "Lent", "Advent",
         [worship](Desks& t) {
             auto form = worship(t, TWorshipEventsForm::pgEvents);
             return t.onScreen(form, form->EventsGrid);
         }},
        {"Worship_GroupsGrid", "Group Name", QStringLiteral("Bell Choir"), "Bell Choir", "Youth Choir",
         [worship](Desks& t) {
             auto form = worship(t, TWorshipEventsForm::pgGroups);
             return t.onScreen(form, form->GroupsGrid);
         }},
        {"Worship_PraiseGrid", "Role", QStringLiteral("Piano"), "Piano", "Guitar",
         [worship](Desks& t) {
             auto form = worship(t, TWorshipEventsForm::pgEvents);
             return t.onScreen(form, form->PraiseGrid);
         }},
        {"Worship_ElementsGrid", "Element Title", QStringLiteral("Grace Abounds"), "Grace Abounds", "Psalm 23",
         [worship](Desks& t) {
             auto form = worship(t, TWorshipEventsForm::pgElements);
             return t.onScreen(form, form->ElementsGrid);
         }},
        {"Events_CastGrid", "Role", QStringLiteral("Pilate"), "Pilate", "Herod",
         [events](Desks& t) {
             auto form = events(t, 0);
             return t.onScreen(form, form->CastGrid);
         }},
        {"Events_CostumeGrid", "Costume Number", QStringLiteral("12"), "12", "9",
         [events](Desks& t) {
             auto form = events(t, 1);
             return t.onScreen(form, form->CostumeGrid);
         }},
    };
}

// Built once on first use. Member and gift cases come first, so front() is the gifts case the
// typing test uses; each case's index is its test parameter.
const std::vector<GridCase>& GridCases()
{
    static const std::vector<GridCase> cases = [] {
        std::vector<GridCase> all = membersAndGiftCases();
        // Moves the elements out of the temporary list, which lives until the loop ends.
        for (GridCase& c : moduleCases())
            all.push_back(std::move(c));
        return all;
    }();
    return cases;
}

} // namespace
