#include "PeopleBackendTest.h"

#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/SetUpBase.h"

#include <QCoreApplication>
#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qel::db;

namespace {

// A set longer than a cursor holds keys of: the cursor reads windows of keys next to the rows it
// shows. Runs of equal keys (ordered by row id) cross the windows' edges; Goes By and Birth Date
// are empty on some rows, so the searches and scans meet NULL keys in every part.
class TableWindowTest : public qel::test::PeopleBackendTest {
protected:
    static constexpr int Rows = 1200;
    static constexpr int Limit = 64; // keys a cursor holds here

    void SetUp() override
    {
        QEL_SET_UP_BASE(PeopleBackendTest);
        c().exec(QStringLiteral("DELETE FROM \"People\""));
        for (int f = 3; f <= 9; ++f)
            c().exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QStringLiteral("F%1").arg(f)});
        Transaction work(c());
        for (int i = 0; i < Rows; ++i) {
            // Rows 240 to 389 share one name: a run across several windows.
            const bool run = i >= 240 && i < 390;
            const QString last = run ? QStringLiteral("N0240") : QStringLiteral("N%1").arg(i / 3 * 3, 4, 10, QLatin1Char('0'));
            const QVariant goesBy = run ? QVariant(QStringLiteral("Run"))
                                  : i % 5 == 0 ? QVariant(QMetaType::fromType<QString>())
                                               : QVariant(QStringLiteral("G%1").arg(i % 4));
            const QVariant birth = i % 4 == 0 ? QVariant(QMetaType::fromType<QString>())
                                              : QVariant(QDate(1950, 1, 1).addDays(i * 37 % 90).toString(Qt::ISODate));
            c().exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\", \"Birth Date\") "
                                    "VALUES (?, ?, ?, ?)"),
                     {1 + i % 9, last, goesBy, birth});
        }
        work.commit();
        saved_ = keyListLimit();
        setKeyListLimit(Limit);
    }

    static qint64 id(Table& t) { return t.fieldByName(QStringLiteral("Indiv ID Num")).asInteger(); }

    // The ids in order as a cursor that holds every key reads them: what the windows must agree with.
    QList<qint64> wholeOrder(const QString& index, const std::optional<Filter>& filter = std::nullopt)
    {
        setKeyListLimit(saved_);
        Table t(c(), qel::test::peopleDef());
        t.setIndexName(index);
        if (filter) {
            t.setFilter(*filter);
            t.setFiltered(true);
        }
        t.open();
        QList<qint64> ids = walkIds(t);
        setKeyListLimit(Limit);
        return ids;
    }
    static QList<qint64> walkIds(Table& t)
    {
        QList<qint64> ids;
        for (t.first(); !t.eof(); t.next())
            ids << id(t);
        return ids;
    }
    static QList<qint64> walkBack(Table& t)
    {
        QList<qint64> ids;
        for (t.last(); !t.bof(); t.prior())
            ids.prepend(id(t));
        return ids;
    }

    int saved_ = 0;
};

const QString kByName = QStringLiteral("LAST NAME AND GOES BY ORDER");
const QString kByNameDown = QStringLiteral("LAST NAME DESCENDING ORDER");
const QString kByBirth = QStringLiteral("BIRTH DATE ORDER");

TEST_P(TableWindowTest, WalksJumpsAndSearchesAgreeWithTheWholeOrderOnEveryIndex)
{
    for (const QString& index : {kByName, kByNameDown, kByBirth}) {
        SCOPED_TRACE(index.toStdString());
        const QList<qint64> whole = wholeOrder(index);
        ASSERT_EQ(whole.size(), Rows);
        Table t(c(), qel::test::peopleDef());
        t.setIndexName(index);
        t.open();
        EXPECT_EQ(t.recordCount(), Rows);
        EXPECT_EQ(walkIds(t), whole);
        EXPECT_EQ(walkBack(t), whole);
        // Jumps far, then steps and moves across the edges of the window the jump read.
        for (const int row : {700, 63, 64, 1150, 300, Rows - 1, 0, 999}) {
            ASSERT_TRUE(t.moveTo(row));
            EXPECT_EQ(id(t), whole[row]) << row;
            EXPECT_EQ(t.moveBy(-90), -std::min(row, 90));
            EXPECT_EQ(id(t), whole[*t.position()]) << row;
            t.moveBy(200);
            EXPECT_EQ(id(t), whole[*t.position()]) << row;
            t.prior();
            EXPECT_EQ(id(t), whole[*t.position()]) << row;
        }
        // A bookmark taken far in, found by a fresh cursor that has read only its first page.
        t.moveTo(870);
        const Bookmark mark = *t.bookmark();
        Table u(c(), qel::test::peopleDef());
        u.setIndexName(index);
        u.open();
        ASSERT_TRUE(u.gotoBookmark(mark));
        EXPECT_EQ(u.position(), 870);
        EXPECT_EQ(u.valueAt(869, 0).toLongLong(), whole[869]);
        u.next();
        EXPECT_EQ(id(u), whole[871]);
    }

    Table t(c(), qel::test::peopleDef());
    t.open();
    const QList<qint64> whole = wholeOrder(kByName);
    // The run of equal names goes by row id across the windows.
    ASSERT_TRUE(t.findKey({QStringLiteral("n0240"), QStringLiteral("RUN")}));
    EXPECT_EQ(t.position(), 240);
    for (int i = 0; i < 150; ++i, t.next())
        ASSERT_EQ(id(t), whole[240 + i]) << i;
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0390"));
    // Searches from a window far from their rows, both ways.
    t.last();
    ASSERT_TRUE(t.findNearest({QStringLiteral("N0600")}));
    EXPECT_EQ(id(t), whole[600]);
    EXPECT_EQ(t.position(), 600);
    ASSERT_TRUE(t.findNearest({QStringLiteral("N0003")}));
    EXPECT_EQ(t.position(), 3);
    EXPECT_FALSE(t.findNearest({QStringLiteral("zzz")}));
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(id(t), whole.last());
    EXPECT_FALSE(t.findKey({QStringLiteral("N0601")}));
    EXPECT_EQ(id(t), whole.last());

    // Switching index keeps the row, wherever it stands in the new order.
    t.moveTo(1000);
    const qint64 held = id(t);
    t.setIndexName(kByBirth);
    EXPECT_EQ(id(t), held);
    EXPECT_EQ(wholeOrder(kByBirth)[*t.position()], held);
    t.setIndexName(kByName);
    EXPECT_EQ(t.position(), 1000);
}

TEST_P(TableWindowTest, PostsThatMoveRowsFarAndDeletesAtWindowEdgesKeepTheWholeOrder)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    t.moveTo(10);
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("Zulu"));
    t.post();
    EXPECT_EQ(t.position(), Rows - 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("Zulu"));
    t.moveTo(Rows - 20);
    const qint64 moved = id(t);
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("Aaron"));
    t.post();
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(id(t), moved);
    // Into the middle of the run, from a window at its start: placed by its row id.
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("N0240"));
    t.setValue(QStringLiteral("Goes By"), QStringLiteral("Run"));
    t.post();
    EXPECT_EQ(id(t), moved);
    EXPECT_EQ(wholeOrder(kByName)[*t.position()], moved);
    EXPECT_EQ(walkIds(t), wholeOrder(kByName));
    EXPECT_EQ(t.recordCount(), Rows);

    // Deletes on the edges of windows read by jumps, then a walk both ways.
    Table u(c(), qel::test::peopleDef());
    u.open();
    for (const int row : {255, 256, 63, 700, Rows - 6}) {
        ASSERT_TRUE(u.moveTo(row));
        const qint64 following = wholeOrder(kByName)[row + 1];
        u.deleteRecord();
        EXPECT_EQ(id(u), following) << row;
    }
    u.last();
    u.deleteRecord();
    EXPECT_TRUE(u.eof());
    EXPECT_EQ(u.recordCount(), Rows - 6);
    const QList<qint64> after = wholeOrder(kByName);
    EXPECT_EQ(walkIds(u), after);
    EXPECT_EQ(walkBack(u), after);

    // An append far from the first window.
    u.first();
    u.append();
    u.setValue(QStringLiteral("Last Name"), QStringLiteral("N0900x"));
    u.post();
    EXPECT_EQ(u.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0900x"));
    EXPECT_EQ(wholeOrder(kByName)[*u.position()], id(u));
}

TEST_P(TableWindowTest, FiltersRangesAndMasterLinksReadTheirOwnRowsInWindows)
{
    const Filter odd = Filter::where(QStringLiteral("Family ID Num"), Op::NotEqual, 3);
    const QList<qint64> filtered = wholeOrder(kByName, odd);
    Table t(c(), qel::test::peopleDef());
    t.setFilter(odd);
    t.setFiltered(true);
    t.open();
    EXPECT_EQ(t.recordCount(), int(filtered.size()));
    EXPECT_EQ(walkBack(t), filtered);
    t.moveTo(900);
    EXPECT_EQ(id(t), filtered[900]);
    ASSERT_TRUE(t.findNearest({QStringLiteral("N0500")}));
    EXPECT_EQ(id(t), filtered[*t.position()]);

    t.setFiltered(false);
    t.setRange({QStringLiteral("N0150")}, {QStringLiteral("N0900")});
    const int inRange = 900 + 3 - 150;
    EXPECT_EQ(t.recordCount(), inRange);
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0900"));
    const QList<qint64> ranged = walkIds(t);
    EXPECT_EQ(ranged, wholeOrder(kByName).mid(150, inRange));
    t.moveTo(500);
    EXPECT_EQ(id(t), ranged[500]);
    EXPECT_FALSE(t.findKey({QStringLiteral("N0903")}));

    // A detail of Families, each family's people longer than a window.
    Table families(c(), qel::test::familiesDef());
    families.open();
    Table people(c(), qel::test::peopleDef());
    people.setMasterLink(families, QStringLiteral("Family ID Num"));
    people.open();
    for (families.first(); !families.eof(); families.next()) {
        const qint64 family = families.fieldByName(QStringLiteral("Family ID Num")).asInteger();
        const QList<qint64> own = wholeOrder(kByName, Filter::where(QStringLiteral("Family ID Num"), Op::Equal, family));
        EXPECT_EQ(people.recordCount(), int(own.size())) << family;
        people.moveTo(100);
        EXPECT_EQ(id(people), own[100]) << family;
        EXPECT_EQ(walkBack(people), own) << family;
    }
}

TEST_P(TableWindowTest, RollbacksAndOtherProgramsChangesLeaveTheWindowsInStep)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    t.moveTo(800);
    const qint64 held = id(t);
    {
        Transaction work(c());
        t.edit();
        t.setValue(QStringLiteral("Last Name"), QStringLiteral("Aaron"));
        t.post();
        EXPECT_EQ(t.position(), 0);
        c().exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" < ?"), {QStringLiteral("N0300")});
        work.rollback();
    }
    EXPECT_EQ(t.recordCount(), Rows);
    EXPECT_EQ(id(t), held);
    EXPECT_EQ(t.position(), 800);
    EXPECT_EQ(walkIds(t), wholeOrder(kByName));

    // Statements of their own, as another workstation's: a cursor that has read only its first
    // page is not told. Its jumps still land on stored rows; a refresh brings it in step.
    Table u(c(), qel::test::peopleDef());
    u.open();
    ASSERT_EQ(u.recordCount(), Rows);  // counted, as a grid's scroll bar counts
    c().exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" >= ?"), {QStringLiteral("N1000")});
    c().exec(QStringLiteral("UPDATE \"People\" SET \"Last Name\" = ? WHERE \"Last Name\" = ?"),
             {QStringLiteral("A0000"), QStringLiteral("N0900")});
    for (const int row : {Rows - 1, 700, 1100}) {
        ASSERT_TRUE(u.moveTo(row)); // counted before the delete
        EXPECT_LT(u.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N1000")) << row;
    }
    u.refresh();
    const QList<qint64> now = wholeOrder(kByName);
    EXPECT_EQ(u.recordCount(), int(now.size()));
    EXPECT_EQ(walkIds(u), now);
    EXPECT_EQ(walkBack(u), now);
}

// A post or a search that lands far from both ends of a long set numbers the rows it stands on
// only when a number is asked for. Every way of asking gets the true number, and every move from
// there (across the edges of the rows placed) agrees with the whole order.
TEST_P(TableWindowTest, RowsPlacedFarFromTheEndsAreNumberedTrulyWhenAsked)
{
    struct Placement {
        const char* what;
        std::function<qint64(Table&)> place; // returns the id the cursor must stand on
    };
    const Placement placements[] = {
        {"post", [](Table& t) {
             t.moveTo(10);
             const qint64 moved = id(t);
             t.edit();
             t.setValue(QStringLiteral("Last Name"), QStringLiteral("N0700x"));
             t.post();
             return moved;
         }},
        {"search", [&](Table& t) {
             EXPECT_TRUE(t.findNearest({QStringLiteral("N0600")}));
             return wholeOrder(kByName)[600];
         }},
    };
    struct Ask {
        const char* what;
        std::function<void(Table&, const QList<qint64>&, int)> check; // the order now, the row's true number
    };
    const Ask asks[] = {
        {"position", [](Table& t, const QList<qint64>& now, int at) { EXPECT_EQ(t.position(), at); }},
        {"steps on past the rows placed",
         [](Table& t, const QList<qint64>& now, int at) {
             for (int i = 1; i <= 100; ++i) {
                 t.next();
                 ASSERT_EQ(id(t), now[at + i]) << i;
             }
             EXPECT_EQ(t.position(), at + 100);
         }},
        {"steps back past the rows placed",
         [](Table& t, const QList<qint64>& now, int at) {
             for (int i = 1; i <= 100; ++i) {
                 t.prior();
                 ASSERT_EQ(id(t), now[at - i]) << i;
             }
             EXPECT_EQ(t.position(), at - 100);
         }},
        {"a far move", [](Table& t, const QList<qint64>& now, int at) { EXPECT_EQ(t.moveBy(-300), -300); EXPECT_EQ(id(t), now[at - 300]); }},
        {"grid rows",
         [](Table& t, const QList<qint64>& now, int at) {
             for (const int row : {at, at + 5, at - 1, 3, Rows - 2})
                 EXPECT_EQ(t.valueAt(row, 0).toLongLong(), now[row]) << row;
             EXPECT_EQ(id(t), now[at]);
         }},
        {"first, then a jump",
         [](Table& t, const QList<qint64>& now, int at) {
             t.first();
             EXPECT_EQ(id(t), now[0]);
             EXPECT_EQ(t.position(), 0);
             EXPECT_TRUE(t.moveTo(900));
             EXPECT_EQ(id(t), now[900]);
         }},
        {"a jump to a row numbered like the current one",
         [](Table& t, const QList<qint64>& now, int at) {
             EXPECT_TRUE(t.moveTo(at + 1));
             EXPECT_EQ(id(t), now[at + 1]);
             t.last();
             EXPECT_EQ(id(t), now.last());
         }},
        {"a view told of an edit",
         [](Table& t, const QList<qint64>& now, int at) {
             std::optional<int> told;
             QObject::connect(&t, &Dataset::rowChanged, [&](int row) { told = row; });
             t.edit();
             EXPECT_EQ(told, at);
             t.cancel();
         }},
        {"a delete",
         [](Table& t, const QList<qint64>& now, int at) {
             t.deleteRecord();
             EXPECT_EQ(id(t), now[at + 1]);
             EXPECT_EQ(t.position(), at);
             EXPECT_EQ(t.recordCount(), Rows - 1);
         }},
        {"another index and back",
         [](Table& t, const QList<qint64>& now, int at) {
             t.setIndexName(kByBirth);
             t.setIndexName(kByName);
             EXPECT_EQ(id(t), now[at]);
             EXPECT_EQ(t.position(), at);
         }},
        {"a rollback",
         [](Table& t, const QList<qint64>& now, int at) {
             {
                 Transaction work(t.connection());
                 t.edit();
                 t.setValue(QStringLiteral("Last Name"), QStringLiteral("N0500x"));
                 t.post();
                 work.rollback();
             }
             EXPECT_EQ(id(t), now[at]);
             EXPECT_EQ(t.position(), at);
         }},
    };
    for (const Placement& placement : placements) {
        for (const Ask& ask : asks) {
            SCOPED_TRACE(std::string(placement.what) + ", then " + ask.what);
            Transaction undo(c()); // each case starts from the same rows
            Table t(c(), qel::test::peopleDef());
            t.open();
            const qint64 placed = placement.place(t);
            ASSERT_EQ(id(t), placed);
            const QList<qint64> now = wholeOrder(kByName);
            ask.check(t, now, int(now.indexOf(placed)));
            t.close();
            undo.rollback();
        }
    }
}

// A search far from the ends numbers the rows about it provisionally. A step onto the next row,
// which another desk saved since it was read, tells a grid so and stands on that row, numbered truly.
TEST_P(TableWindowTest, ARowSavedElsewhereIsArrivedOnWhileTheRowsAreNumberedProvisionally)
{
    const QList<qint64> whole = wholeOrder(kByName);
    Connection other;
    db_.openPeer(other);
    Table t(c(), qel::test::peopleDef());
    t.open();
    std::optional<int> told;
    QObject::connect(&t, &Dataset::rowChanged, [&](int row) { told = row; });
    ASSERT_TRUE(t.findNearest({QStringLiteral("N0600")}));
    ASSERT_EQ(id(t), whole[600]); // reads a few rows below it too
    QCoreApplication::processEvents(); // the program waits for the user; the other desk saves
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Birth Date\" = ? WHERE \"Indiv ID Num\" = ?"),
               {QStringLiteral("1970-07-07"), whole[601]});
    t.next();
    EXPECT_EQ(id(t), whole[601]);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Birth Date")).asDate(), std::optional(QDate(1970, 7, 7)));
    EXPECT_EQ(told, 601);
    EXPECT_EQ(t.position(), 601);
}

INSTANTIATE_TEST_SUITE_P(Engines, TableWindowTest, ::testing::ValuesIn(qel::test::allBackends()), qel::test::backendName);

} // namespace
