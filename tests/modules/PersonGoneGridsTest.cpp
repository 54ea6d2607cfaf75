// A row typed in a grid for the person chosen in the window's names list, while another desk
// deletes that person: however the row is left to be saved, the write is refused by name, the row
// is given up (it belongs to no one now), and the list keeps the name in its box choosing no one,
// so that nothing is stored on a namesake or neighbour. The next name typed is found as usual.

#include "learning/LearningSet.h"

#include "core/picklists/PickListNames.h"
#include "modules/learning/TLearningForm.h"
#include "modules/offices/TOfficesAndNomComForm.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "support/ActiveWindow.h"
#include "support/SetUpBase.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;

namespace {

// A window on the screen, on its names page, with the grid of the chosen person's rows.
struct GridWindow {
    std::shared_ptr<QWidget> window;
    qel::ui::EditableGrid* grid = nullptr;
    SearchingList* names = nullptr;
    RecordNavigator* navigator = nullptr;
    std::function<bool()> close;
};

// A window of such a grid: the table its rows are kept in, and a cell of a new row with a value.
struct WindowCase {
    const char* table;
    const char* key;
    const char* field;
    QVariant value;
    std::function<GridWindow(qel::db::Connection&)> open;
};

// One way of leaving the row typed, which saves it; each is tried on a person of its own.
struct Road {
    const char* name;
    qint32 person;
    const char* typed;    // into the names list's search box
    const char* shown;    // the name the box keeps once they are gone
    const char* refusal;
    const char* nextName; // typed next: a namesake or neighbour
    std::function<void(GridWindow&)> leave;
};

class PersonGoneGridsTest : public LearningSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(LearningSetTest);
        OfficesList = {QStringLiteral("Elder"), QStringLiteral("Deaconess")};
        OfficePositionsList = {QStringLiteral("Chair"), QStringLiteral("Member")};
    }

    void TearDown() override
    {
        OfficesList.clear();
        OfficePositionsList.clear();
        LearningSetTest::TearDown();
    }

    static WindowCase learningByName()
    {
        return {"Learning", "CL ID Num", "Response", QStringLiteral("Attended"), [](qel::db::Connection& db) {
                    auto form = std::make_shared<TLearningForm>(db);
                    form->LookupIndividual = [] { return std::optional<TLearningForm::LookupChoice>(); };
                    form->QuickNameEntry = [](bool) {};
                    form->FormShow();
                    return GridWindow{form, form->bnLearningGrid, form->bnNames, form->bnNavigator,
                                      [f = form.get()] { return f->FormClose(); }};
                }};
    }

    static WindowCase offices(TOfficesAndNomComForm::View view, const char* table, const char* key)
    {
        return {table, key, "Office", QStringLiteral("Elder"), [view](qel::db::Connection& db) {
                    auto form = std::make_shared<TOfficesAndNomComForm>(db);
                    form->LookupIndividual = [] { return std::optional<qint32>(); };
                    form->FormShow();
                    form->ShowView(view);
                    return GridWindow{form, form->OfficesGrid, form->Names, form->OffsNav,
                                      [f = form.get()] { return f->FormClose(); }};
                }};
    }

    static std::vector<Road> roads()
    {
        const auto newRowCell = [](GridWindow& w, int column) { return w.grid->model()->index(w.grid->dataModel()->newRow(), column); };
        return {
            {"Tab past the row's last cell", 5, "Baker, Jim", "Baker, Jim", "Jim Baker is no longer on file: deleted at another workstation",
             "Baker, Sue",
             [newRowCell](GridWindow& w) {
                 const QModelIndex last = newRowCell(w, w.grid->model()->columnCount() - 1);
                 w.grid->setFocus();
                 w.grid->setCurrentIndex(last);
                 QTest::keyClick(w.grid, Qt::Key_F2);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                 QApplication::processEvents();
             }},
            {"Another row picked", 2, "Anderson, Mary", "Anderson, Mary",
             "Mary Anderson is no longer on file: deleted at another workstation", "Anderson, Tom",
             [](GridWindow& w) { w.grid->setCurrentIndex(w.grid->model()->index(0, 0)); }},
            {"Another new row", 3, "Anderson, Tom", "Anderson, Tom",
             "Tom Anderson is no longer on file: deleted at another workstation", "Anderson, Bob",
             [](GridWindow& w) { w.grid->InsertRow(); }},
            {"The navigator's save", 6, "Carter", "Carter, Helen",
             "Helen Carter is no longer on file: deleted at another workstation", "Baker, Sue",
             [](GridWindow& w) { w.navigator->BtnClick(RecordNavigator::nbPost); }},
        };
    }

    void deleteAtOtherDesk(const QString& table, qint32 person)
    {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        for (const QString& rows : {table, QStringLiteral("Individuals")})
            otherDesk.exec(QStringLiteral("DELETE FROM \"%1\" WHERE \"Indiv ID Num\" = ?").arg(rows), {person});
    }

    // The window open on `person`, with a stored row of theirs and a new one typed, when another
    // desk deletes them.
    void typeRowForSomeoneDeleted(const WindowCase& c, GridWindow& w, qint32 person, const char* typed)
    {
        const QString table = QString::fromLatin1(c.table);
        insert(table, QString::fromLatin1(c.key), {{"Indiv ID Num", person}, {c.field, c.value}});
        w = c.open(db);
        ASSERT_TRUE(qel::test::showActive(*w.window));
        ASSERT_EQ(w.grid->table()->name(), table);
        QLineEdit* search = w.names->SearchEdit();
        search->setFocus();
        search->clear();
        QTest::keyClicks(search, QString::fromLatin1(typed));
        ASSERT_EQ(this->person().value(QStringLiteral("Indiv ID Num")).toInt(), person);
        ASSERT_EQ(w.grid->table()->recordCount(), 1);
        w.grid->setFocus();
        w.grid->InsertRow();
        const int column = w.grid->dataModel()->columnOf(QString::fromLatin1(c.field));
        ASSERT_TRUE(w.grid->model()->setData(w.grid->model()->index(w.grid->dataModel()->newRow(), column), c.value));
        deleteAtOtherDesk(table, person);
    }

    void everyRoad(const WindowCase& c)
    {
        const QString table = QString::fromLatin1(c.table);
        for (const Road& road : roads()) {
            SCOPED_TRACE(road.name);
            GridWindow w;
            ASSERT_NO_FATAL_FAILURE(typeRowForSomeoneDeleted(c, w, road.person, road.typed));
            qel::db::Table& rows = *w.grid->table();
            QLineEdit* search = w.names->SearchEdit();
            const int stored = count(table);
            const size_t said = prompts.shown().size();

            road.leave(w);

            ASSERT_EQ(prompts.shown().size(), said + 1) << qPrintable(prompts.lastText());
            EXPECT_EQ(prompts.lastText(), QString::fromLatin1(road.refusal));
            EXPECT_FALSE(rows.isEditing()) << "the row typed for no one is given up";
            EXPECT_EQ(search->text(), QString::fromLatin1(road.shown));
            EXPECT_EQ(search->selectedText(), search->text()) << "the next name typed replaces it";
            EXPECT_EQ(QApplication::focusWidget(), search);
            EXPECT_TRUE(w.names->MatchesNobody());
            EXPECT_FALSE(w.grid->isEnabled()) << "no one's rows are offered for typing";
            EXPECT_EQ(count(table), stored) << "nothing was stored for anyone";

            // The next name typed is chosen with their own rows, and nothing more is said.
            search->setFocus();
            search->clear();
            QTest::keyClicks(search, QString::fromLatin1(road.nextName));
            EXPECT_FALSE(w.names->MatchesNobody());
            EXPECT_NE(person().value(QStringLiteral("Indiv ID Num")).toInt(), road.person);
            EXPECT_TRUE(w.grid->isEnabled());
            EXPECT_FALSE(rows.isEditing());
            EXPECT_EQ(prompts.shown().size(), said + 1) << qPrintable(prompts.lastText());
            EXPECT_TRUE(w.close());
            EXPECT_EQ(count(table), stored);
        }
    }
};

// The next name typed while the row is still open: the row is given up, the name typed is found,
// and the refusal says why the row was not kept.
TEST_P(PersonGoneGridsTest, TheNextNameTypedGivesUpTheRowOfSomeoneGone)
{
    struct Case {
        WindowCase window;
        qint32 person;
        const char* typed;
        const char* refusal;
        const char* next;
        qint32 nextPerson;
    };
    const Case cases[] = {
        {learningByName(), 5, "Baker, Jim", "Jim Baker is no longer on file: deleted at another workstation", "Baker, S", 4},
        {offices(TOfficesAndNomComForm::vwCurrent, "Offices", "Offices ID Num"), 2, "Anderson, Mary",
         "Mary Anderson is no longer on file: deleted at another workstation", "Anderson, T", 3},
        {offices(TOfficesAndNomComForm::vwInterests, "OfficesInterest", "Offices Interest ID Num"), 6, "Carter",
         "Helen Carter is no longer on file: deleted at another workstation", "Anderson, B", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.table);
        GridWindow w;
        ASSERT_NO_FATAL_FAILURE(typeRowForSomeoneDeleted(c.window, w, c.person, c.typed));
        const QString table = QString::fromLatin1(c.window.table);
        const int stored = count(table);
        const size_t said = prompts.shown().size();
        QLineEdit* search = w.names->SearchEdit();
        search->setFocus();
        search->clear();
        QTest::keyClicks(search, QString::fromLatin1(c.next));
        ASSERT_EQ(prompts.shown().size(), said + 1) << qPrintable(prompts.lastText());
        EXPECT_EQ(prompts.lastText(), QString::fromLatin1(c.refusal));
        EXPECT_FALSE(w.grid->table()->isEditing());
        EXPECT_FALSE(w.names->MatchesNobody());
        EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")).toInt(), c.nextPerson);
        EXPECT_TRUE(w.grid->isEnabled());
        EXPECT_TRUE(w.close());
        EXPECT_EQ(count(table), stored) << "nothing was stored for anyone";
    }
}

TEST_P(PersonGoneGridsTest, LearningRowsByName)
{
    everyRoad(learningByName());
}

TEST_P(PersonGoneGridsTest, CurrentOffices)
{
    everyRoad(offices(TOfficesAndNomComForm::vwCurrent, "Offices", "Offices ID Num"));
}

TEST_P(PersonGoneGridsTest, OfficeInterests)
{
    everyRoad(offices(TOfficesAndNomComForm::vwInterests, "OfficesInterest", "Offices Interest ID Num"));
}

} // namespace

QEL_ON_EVERY_BACKEND(PersonGoneGridsTest);
