#include "PeopleBackendTest.h"
#include "PeopleWalk.h"

#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::walk;
using qel::test::who;

namespace {

// A cursor reads the first page of its keys and counts the rest; these tables are longer than a
// page, with runs of equal names (ordered by row id) across the page's edge.
class TablePagingTest : public qel::test::PeopleBackendTest {
protected:
    static constexpr int Rows = 700;

    void SetUp() override
    {
        QEL_SET_UP_BASE(PeopleBackendTest);
        c().exec(QStringLiteral("DELETE FROM \"People\""));
        Transaction work(c());
        for (int i = 0; i < Rows; ++i) {
            // Rows 200 to 299 are one run of equal keys across the first page's edge; the rest are
            // numbered in name order.
            const bool same = i >= 200 && i < 300;
            const QString last = QStringLiteral("N%1").arg(same ? 200 : i, 4, 10, QLatin1Char('0'));
            c().exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\") VALUES (?, ?, ?)"),
                     {i % 7, last, same ? QStringLiteral("Run") : QStringLiteral("G%1").arg(i % 3)});
        }
        work.commit();
    }

    // The rows as a fresh cursor walks them all: what the paged cursor must agree with.
    QStringList fullOrder(const QString& index = {}, std::optional<Filter> filter = std::nullopt)
    {
        Table t(c(), qel::test::peopleDef());
        if (!index.isEmpty())
            t.setIndexName(index);
        if (filter) {
            t.setFilter(*filter);
            t.setFiltered(true);
        }
        t.open();
        return walk(t);
    }
};

TEST_P(TablePagingTest, NavigationAndSearchesPastTheFirstPageAgreeWithTheWholeOrder)
{
    const QStringList all = fullOrder();
    ASSERT_EQ(all.size(), Rows);
    {
        Table t(c(), qel::test::peopleDef());
        t.open();
        EXPECT_EQ(t.recordCount(), Rows);
        EXPECT_EQ(who(t), all.first());
        t.last();
        EXPECT_TRUE(t.eof());
        EXPECT_EQ(who(t), all.last());
        EXPECT_EQ(t.position(), Rows - 1);
    }
    {
        Table t(c(), qel::test::peopleDef());
        t.open();
        ASSERT_TRUE(t.findNearest({QStringLiteral("N06")}));
        EXPECT_EQ(who(t), all.at(*t.position()));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0600"));
        EXPECT_FALSE(t.findNearest({QStringLiteral("zzz")}));
        EXPECT_TRUE(t.eof());
    }
    {
        Table t(c(), qel::test::peopleDef());
        t.open();
        ASSERT_TRUE(t.findKey({QStringLiteral("n0200"), QStringLiteral("RUN")}));
        const int firstSame = *t.position();
        EXPECT_EQ(who(t), all.at(firstSame));
        // The run of equal names goes by row id, also where it crosses the page's edge.
        EXPECT_EQ(firstSame, 200);
        const qint64 firstId = t.fieldByName(QStringLiteral("Indiv ID Num")).asInteger();
        for (int i = 0; i < 100; ++i, t.next()) {
            EXPECT_EQ(t.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Run"));
            EXPECT_EQ(t.fieldByName(QStringLiteral("Indiv ID Num")).asInteger(), firstId + i) << i;
        }
        EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0300"));
        EXPECT_TRUE(t.moveTo(Rows - 2));
        EXPECT_EQ(who(t), all.at(Rows - 2));
    }
    {
        // A bookmark past the first page, and an index switch that keeps a row past it.
        Table t(c(), qel::test::peopleDef());
        t.open();
        t.moveTo(650);
        const Bookmark mark = *t.bookmark();
        const QString held = who(t);
        Table u(c(), qel::test::peopleDef());
        u.open();
        ASSERT_TRUE(u.gotoBookmark(mark));
        EXPECT_EQ(who(u), held);
        u.setIndexName(QStringLiteral("FAMILY ID NUM ORDER"));
        EXPECT_EQ(who(u), held);
        EXPECT_EQ(u.recordCount(), Rows);
        u.setIndexName(QStringLiteral("LAST NAME AND GOES BY ORDER"));
        EXPECT_EQ(u.position(), 650);
    }
}

TEST_P(TablePagingTest, PostsAndDeletesAcrossThePageEdgeKeepTheWholeOrder)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // From the first page to the end, then from the end back to the start.
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("Zulu"));
    t.post();
    EXPECT_EQ(t.position(), Rows - 1);
    EXPECT_EQ(who(t), QStringLiteral("Zulu/G0"));
    t.moveTo(600);
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("Aaron"));
    t.post();
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(walk(t), fullOrder());

    // Deleting the rows either side of the first page's edge, on a fresh cursor.
    Table u(c(), qel::test::peopleDef());
    u.open();
    u.moveTo(256);
    const QString after = [&] { u.next(); const QString w = who(u); u.prior(); return w; }();
    u.deleteRecord();
    EXPECT_EQ(u.recordCount(), Rows - 1);
    EXPECT_EQ(u.position(), 256);
    EXPECT_EQ(who(u), after);
    u.moveTo(255);
    u.deleteRecord();
    EXPECT_EQ(who(u), after);
    EXPECT_EQ(walk(u), fullOrder());

    // An append, and a rollback with a cursor that has read only its first page.
    Table v(c(), qel::test::peopleDef());
    v.open();
    v.append();
    v.setValue(QStringLiteral("Last Name"), QStringLiteral("N0450x"));
    v.post();
    EXPECT_EQ(who(v), QStringLiteral("N0450x/"));
    EXPECT_EQ(v.recordCount(), Rows - 1);
    {
        Table w(c(), qel::test::peopleDef());
        w.open();
        Transaction work(c());
        c().exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" = ?"), {QStringLiteral("Same")});
        work.rollback();
        EXPECT_EQ(w.recordCount(), Rows - 1);
        EXPECT_EQ(walk(w), fullOrder());
    }
}

TEST_P(TablePagingTest, FiltersAndRangesCountAndPageTheirOwnRows)
{
    const Filter family = Filter::where(QStringLiteral("Family ID Num"), Op::NotEqual, 3);
    const QStringList filtered = fullOrder({}, family);
    ASSERT_EQ(filtered.size(), Rows - Rows / 7);
    Table t(c(), qel::test::peopleDef());
    t.setFilter(family);
    t.setFiltered(true);
    t.open();
    EXPECT_EQ(t.recordCount(), int(filtered.size()));
    t.last();
    EXPECT_EQ(who(t), filtered.last());
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), Rows);

    t.setRange({QStringLiteral("N0100")}, {QStringLiteral("N0500")});
    const int inRange = 401; // rows 100 to 500
    EXPECT_EQ(t.recordCount(), inRange);
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0500"));
    t.setFiltered(true);
    t.first();
    int seen = 0;
    for (; !t.eof(); t.next())
        ++seen;
    EXPECT_EQ(seen, t.recordCount());
    EXPECT_LT(seen, inRange);
}

TEST_P(TablePagingTest, RowsRemovedElsewhereAfterTheCountReadAsGoneNotAsAFault)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    ASSERT_EQ(t.recordCount(), Rows);  // counted, as a grid's scroll bar counts
    // A statement of its own, as another workstation's: the cursor is not told.
    c().exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" >= ?"), {QStringLiteral("N0600")});
    EXPECT_TRUE(t.moveTo(Rows - 1)); // counted before the delete
    EXPECT_TRUE(t.valueAt(Rows - 1, t.requireField(QStringLiteral("Last Name"))).isNull());
    EXPECT_EQ(t.recordCount(), Rows - 100);
    EXPECT_FALSE(t.position().has_value());
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0599"));
}

// A table opened on a long set counts its rows when a walk, a view or a jump first needs the
// count, not when it opens: a window that opens a table it never walks waits on no count of all
// its rows. What another workstation removed in between is not counted.
TEST_P(TablePagingTest, ATableCountsItsRowsWhenTheCountIsFirstNeeded)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0000"));
    t.next();
    EXPECT_FALSE(t.eof());
    c().exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" >= ?"), {QStringLiteral("N0600")});
    EXPECT_FALSE(t.moveTo(Rows - 1));
    EXPECT_EQ(t.recordCount(), Rows - 100);
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("N0599"));
    // Switched to another order, the rows are the ones counted.
    t.setIndexName(QStringLiteral("BIRTH DATE ORDER"));
    EXPECT_EQ(t.recordCount(), Rows - 100);
}

INSTANTIATE_TEST_SUITE_P(Engines, TablePagingTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
