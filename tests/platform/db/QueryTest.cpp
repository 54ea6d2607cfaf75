// Queries as cursors: column types from the catalogue, selects over several tables with
// qualified columns, filter, sort order, searches, master role, and the dialect's helpers.
#include "PeopleBackendTest.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

// Gives the seeded people money and logical values, so the type tests have more than the seed's
// texts and dates to read.
class QueryTest : public qel::test::PeopleBackendTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PeopleBackendTest);
        // Declares both fixture definitions on the connection; the tests below then expect
        // catalogue types such as Money and Int32 on the columns they read by name.
        c().declareTables({qel::test::familiesDef(), qel::test::peopleDef()});
        // 25,000.00 each for the Carters, 0.05 for Zoe.
        c().exec(QStringLiteral("UPDATE \"People\" SET \"Pledge\" = ?, \"Member\" = ? WHERE \"Last Name\" = ?"),
                 {qlonglong(250000000), 1, QStringLiteral("Carter")});
        // Stored pledges are in ten-thousandths: 250000000 reads as 25,000.00 and 500 as 0.05.
        // Only the two Carters, Jim and Amy, get Member set to 1.
        c().exec(QStringLiteral("UPDATE \"People\" SET \"Pledge\" = ? WHERE \"Goes By\" = ?"), {qlonglong(500), QStringLiteral("Zoe")});
    }
    // Walks from the first row until eof, so the cursor ends past the last row; a caller that
    // needs a current row must move the cursor again.
    static QStringList column(Query& q, const QString& field)
    {
        QStringList seen;
        for (q.first(); !q.eof(); q.next())
            seen << q.fieldByName(field).asString();
        return seen;
    }
};

// Jim is a Carter, so the setup gave him a 25,000.00 pledge and membership.
TEST_P(QueryTest, AmountsKeepTheirTypeThroughStatementsAndSums)
{
    Query q(c());
    q.setSql(QStringLiteral("SELECT \"Goes By\", \"Pledge\", \"Birth Date\", \"Member\" FROM \"People\" WHERE \"Goes By\" = ?"),
             {QStringLiteral("Jim")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Pledge")).type(), FieldType::Money);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Pledge")).asCurrency(), Currency::fromUnits(25000));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Pledge")).asString(), QStringLiteral("25000.00"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Birth Date")).asDate(), QDate(1970, 5, 1));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("Member")).asBoolean());
    q.close();

    // A sum states its type, in a select or declared on a written statement.
    Select sum(c(), QStringLiteral("People"));
    // An expression has no stored column to take its type from, so Money is given here. The sum
    // skips the NULL pledges: 2 × 25000.00 + 0.05 = 50000.05.
    sum.expression(QStringLiteral("SUM(%1)").arg(sum.sql(QStringLiteral("Pledge"))), QStringLiteral("Total"), FieldType::Money);
    Query total(c());
    total.setSelect(sum);
    total.open();
    EXPECT_EQ(total.fieldByName(QStringLiteral("Total")).asCurrency(), Currency::parse(QStringLiteral("50000.05")));
    Query written(c());
    written.setSql(QStringLiteral("SELECT SUM(\"Pledge\") AS \"Total\" FROM \"People\""));
    // A written statement's result column has no catalogue entry, so its type is declared before
    // opening.
    written.declareField({QStringLiteral("Total"), FieldType::Money});
    written.open();
    EXPECT_EQ(written.fieldByName(QStringLiteral("Total")).asString(), QStringLiteral("50000.05"));
}

// A Select's rows may be read straight from the engine: each type, NULL included, must read as the
// driver reads the same statement written out.
TEST_P(QueryTest, ASelectReadsEveryTypeAsAWrittenStatement)
{
    // Amy gets a time, a memo with a CRLF line break and a non-ASCII letter, and a three-byte blob
    // that holds a zero byte.
    c().exec(QStringLiteral("UPDATE \"People\" SET \"Start Time\" = ?, \"Comments\" = ?, \"Picture\" = ? WHERE \"Goes By\" = ?"),
             {QStringLiteral("09:30:00"), QStringLiteral("Line one\r\nLine two é"), QByteArray("\x00\xff\x10", 3),
              QStringLiteral("Amy")});
    // Blanks after a text, and an empty blob.
    c().exec(QStringLiteral("UPDATE \"People\" SET \"Comments\" = ?, \"Picture\" = ? WHERE \"Goes By\" = ?"),
             {QStringLiteral("Kept   "), QByteArray(""), QStringLiteral("Jim")});
    // Reads every People column through the alias p, so each declared type is compared with what
    // the driver returns for SELECT *.
    Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
    s.allColumns(QStringLiteral("p"));
    Query read(c());
    read.setSelect(s);
    // Both cursors are ordered by Indiv ID Num, so the loop can step them in lockstep, row for
    // row.
    read.setSortOrder({QStringLiteral("Indiv ID Num")});
    read.open();
    Query written(c());
    written.setSql(QStringLiteral("SELECT * FROM \"People\" ORDER BY \"Indiv ID Num\""));
    written.open();
    ASSERT_EQ(read.recordCount(), 5);
    // The Select must expose exactly the definition's fields, so the inner loop compares every
    // declared column.
    ASSERT_EQ(read.fields().size(), qel::test::peopleDef().fields.size());
    // The loop ends on the written statement's eof; the count checked above keeps the two cursors
    // the same length.
    for (; !written.eof(); written.next(), read.next()) {
        for (const FieldDef& field : read.fields()) {
            const QString& name = field.name;
            SCOPED_TRACE(name.toStdString() + " of " + written.fieldByName(QStringLiteral("Goes By")).asString().toStdString());
            EXPECT_EQ(field.type, written.fieldByName(name).type());
            EXPECT_EQ(read.fieldByName(name).isNull(), written.fieldByName(name).isNull());
            EXPECT_EQ(read.fieldByName(name).value(), written.fieldByName(name).value());
            // Equal values may still differ in variant type, so the type id is compared on its
            // own.
            EXPECT_EQ(read.fieldByName(name).value().typeId(), written.fieldByName(name).value().typeId());
            EXPECT_EQ(read.fieldByName(name).asString(), written.fieldByName(name).asString());
        }
    }
}

// A long read keeps its values in blocks of several sizes (the large ones whole huge pages): every
// value stays where it was put, across the blocks' edges.
TEST_P(QueryTest, ALongReadKeepsEveryValue)
{
    // 30,000 rows of 10 columns: past the growing blocks of values and of text.
    constexpr int Rows = 30000;
    // One recursive statement inserts Rows rows, numbering the family id 1..Rows and giving each
    // row a comment that ends in its number.
    c().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO \"People\" (\"Last Name\", \"Family ID Num\", \"Comments\") "
                            "SELECT 'Row', i, 'A comment long enough to fill the growing text blocks of a long read and go on past them: ' || i FROM n")
                 .arg(Rows));
    Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
    s.allColumns(QStringLiteral("p"));
    Query read(c());
    read.setSelect(s);
    // Only these inserted rows have the last name "Row", so the filter leaves out the five seeded
    // people.
    read.setFilter(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("Row")));
    read.setFiltered(true);
    // Sorting by the inserted number makes the i-th row carry i, so every row's expected values
    // follow from the loop counter.
    read.setSortOrder({QStringLiteral("Family ID Num")});
    read.open();
    ASSERT_EQ(read.recordCount(), Rows);
    int wrong = 0;
    // Mismatches are counted and checked once at the end, so a broken block gives one failure
    // instead of thousands.
    for (int i = 1; !read.eof(); read.next(), ++i) {
        const QString comment = QStringLiteral("A comment long enough to fill the growing text blocks of a long read and go on past them: %1").arg(i);
        if (read.fieldByName(QStringLiteral("Family ID Num")).value().toInt() != i
            || read.fieldByName(QStringLiteral("Comments")).asString() != comment)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(QueryTest, SelectOverAJoinIsACursor)
{
    Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
    // Joins Families as f on its family number against p's; Last Name and Goes By exist only in
    // People and need no alias.
    s.join(QStringLiteral("Families"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("p.Family ID Num"))
        .column(QStringLiteral("p.Indiv ID Num"))
        .column(QStringLiteral("p.Family ID Num"))
        .column(QStringLiteral("Last Name"))
        .column(QStringLiteral("Goes By"))
        .column(QStringLiteral("f.Family Name"));
    // "Family ID Num" unqualified exists in both tables, so naming it as a column is refused.
    EXPECT_THROW(s.column(QStringLiteral("Family ID Num"), QStringLiteral("Other")), UsageError); // in both tables
    Query q(c());
    q.setSelect(s);
    // The index is named in lower case and still found. Its case-blind order is adams/Ann,
    // Adams/Bob, baker/Zoe, Carter/Amy, Carter/Jim.
    q.setIndexName(QStringLiteral("last name and goes by order"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Indiv ID Num")).type(), FieldType::Int32);
    EXPECT_EQ(column(q, QStringLiteral("Goes By")), (QStringList{"Ann", "Bob", "Zoe", "Amy", "Jim"}));

    // The nearest key at or after "CA" in case-blind order is Carter/Amy.
    EXPECT_TRUE(q.findNearest({QStringLiteral("CA")}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Amy"));
    // The key matches regardless of case, and Carter/Jim stands at position 4, the fifth row.
    EXPECT_TRUE(q.findKey({QStringLiteral("carter"), QStringLiteral("JIM")}));
    EXPECT_TRUE(q.eof() == false && q.position() == 4);
    // A failed search leaves the cursor where it was, at position 4.
    EXPECT_FALSE(q.findKey({QStringLiteral("Dodd")}));
    EXPECT_EQ(q.position(), 4);

    // A filter on a column both tables have, and on a qualified column; switched on and off.
    q.setFilter(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1)
                && Filter::where(QStringLiteral("f.Family Name"), Op::StartsWith, QStringLiteral("car"), TextCase::Insensitive));
    // Setting a filter alone changes nothing; rows drop out only once filtering is switched on.
    EXPECT_EQ(q.recordCount(), 5);
    q.setFiltered(true);
    // Family 1 is Carter, whose name starts with "car" without regard to case, so Zoe (baker), Amy
    // and Jim remain, in index order.
    EXPECT_EQ(column(q, QStringLiteral("Goes By")), (QStringList{"Zoe", "Amy", "Jim"}));
    q.setFiltered(false);
    EXPECT_EQ(q.recordCount(), 5);
    // The descending sort replaces the index order and stays in force for the key list below.
    q.setSortOrder({QStringLiteral("Goes By")}, true);
    EXPECT_EQ(column(q, QStringLiteral("Goes By")), (QStringList{"Zoe", "Jim", "Bob", "Ann", "Amy"}));

    // A long list of keys goes in as one bound value.
    QVariantList ids;
    // 70,000 odd numbers from 1 to 139,999; only people 1, 3 and 5 exist, so Zoe, Jim and Amy
    // remain, still in descending order.
    for (int i = 0; i < 70000; ++i)
        ids << i * 2 + 1; // odd keys: people 1, 3, 5
    q.setFilter(Filter::where(QStringLiteral("p.Indiv ID Num"), Op::InList, ids));
    q.setFiltered(true);
    EXPECT_EQ(column(q, QStringLiteral("Goes By")), (QStringList{"Zoe", "Jim", "Amy"}));
}

// A bookmark of a Select's row finds that row again by the FROM table's key, whatever the sort
// order, filter or re-run put in its place; a row left out is not found, and found again once the
// rows hold it. A written statement's bookmark is the row's number.
TEST_P(QueryTest, ABookmarkFindsItsRowThroughOrdersAndFilters)
{
    Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
    s.join(QStringLiteral("Families"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("p.Family ID Num"))
        .column(QStringLiteral("f.Family Name"))
        .column(QStringLiteral("Last Name"))
        .column(QStringLiteral("Goes By"))
        .column(QStringLiteral("p.Indiv ID Num"), QStringLiteral("Person"));
    Query q(c());
    q.setSelect(s);
    // Sorting on Last Name and Goes By lets findKey take a two-part key.
    q.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    q.open();
    ASSERT_TRUE(q.findKey({QStringLiteral("Carter"), QStringLiteral("Jim")}));
    const auto jim = q.bookmark();
    ASSERT_TRUE(jim);
    const auto goesBy = [&q] { return q.fieldByName(QStringLiteral("Goes By")).asString(); };

    // The changes build on one another: the filter is set after the new order, the re-run keeps
    // both, and the last change only switches the filter off.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"another order", [&] { q.setSortOrder({QStringLiteral("Goes By")}, true); }},
        {"a filter", [&] {
             q.setFilter(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("Carter")));
             q.setFiltered(true);
         }},
        {"a re-run", [&] { q.refresh(); }},
        {"the filter off", [&] { q.setFiltered(false); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        // Moving to the first row first makes sure the bookmark, and not the previous position,
        // brings Jim back.
        q.first();
        ASSERT_TRUE(q.gotoBookmark(*jim));
        EXPECT_EQ(goesBy(), QStringLiteral("Jim"));
        EXPECT_EQ(q.bookmark(), jim);
    }
    // With only Amy visible, Jim's bookmark is not found and the cursor stays on Amy, the one row
    // left.
    q.setFilter(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("Amy")));
    q.setFiltered(true);
    EXPECT_FALSE(q.gotoBookmark(*jim));
    EXPECT_EQ(goesBy(), QStringLiteral("Amy"));
    q.setFiltered(false);
    ASSERT_TRUE(q.gotoBookmark(*jim));
    EXPECT_EQ(goesBy(), QStringLiteral("Jim"));

    Query written(c());
    written.setSql(QStringLiteral("SELECT \"Goes By\" FROM \"People\" ORDER BY \"Goes By\""));
    written.open();
    // A written statement's bookmark is the row number, so row 2, the third, is found again at
    // position 2.
    written.moveTo(2);
    const auto third = written.bookmark();
    written.first();
    ASSERT_TRUE(third && written.gotoBookmark(*third));
    EXPECT_EQ(written.position(), 2);
}

TEST_P(QueryTest, AJoinInOrderSelectsWhatTheInnerJoinSelects)
{
    // A household without people drops out of both.
    c().exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QStringLiteral("Dodd")});
    // Reads Families first and joins People with the given kind, so the same select can be built
    // as an Inner and an InnerInOrder join.
    const auto familiesFirst = [&](Select::Join kind) {
        Select s(c(), QStringLiteral("Families"), QStringLiteral("f"));
        s.join(QStringLiteral("People"), QStringLiteral("p"), QStringLiteral("Family ID Num"), QStringLiteral("f.Family ID Num"),
               kind)
            .column(QStringLiteral("f.Family Name"))
            .column(QStringLiteral("Last Name"))
            .column(QStringLiteral("Goes By"));
        return s;
    };
    // rows[0] holds the Inner join's rows and rows[1] those of InnerInOrder, indexed by the bool
    // of the comparison below.
    QStringList rows[2];
    for (const Select::Join kind : {Select::Join::Inner, Select::Join::InnerInOrder}) {
        Query q(c());
        q.setSelect(familiesFirst(kind));
        q.setSortOrder({QStringLiteral("Family Name"), QStringLiteral("Goes By")});
        q.open();
        for (; !q.eof(); q.next())
            rows[kind == Select::Join::InnerInOrder] << q.fieldByName(QStringLiteral("Family Name")).asString() + QLatin1Char('/')
                                                            + q.fieldByName(QStringLiteral("Goes By")).asString();
    }
    EXPECT_EQ(rows[0], (QStringList{"Adams/Ann", "Adams/Bob", "Carter/Amy", "Carter/Jim", "Carter/Zoe"}));
    EXPECT_EQ(rows[1], rows[0]);

    // SQLite plans without statistics: the households are read first, as written, even where the
    // people's name index would spare the sort.
    if (GetParam() != Backend::SQLite)
        return;
    const Dialect& d = c().dialect();
    QVariantList values;
    const QString sql = familiesFirst(Select::Join::InnerInOrder).statement(d, values);
    // The outer ORDER BY applies the dialect's fold to the two name columns. Column 3 of SQLite's
    // EXPLAIN QUERY PLAN row is the step's text, and the first step must scan f.
    const CachedQuery plan = c().run(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM (%1) q ORDER BY %2, %3")
                                         .arg(sql, d.fold(QStringLiteral("q.\"Last Name\"")),
                                              d.fold(QStringLiteral("q.\"Goes By\""))),
                                     values);
    ASSERT_TRUE(plan->next());
    EXPECT_TRUE(plan->value(3).toString().startsWith(QStringLiteral("SCAN f"))) << plan->value(3).toString().toStdString();
}

// A selection that reads most of a table has it read in its stored order and sorted once read:
// the same rows in the same order, a look-up by number still finds its row directly.
TEST_P(QueryTest, AWholeTableScanSelectsWhatTheIndexedReadSelects)
{
    // Builds the joined people select with or without the whole-table scan, adding the filter only
    // when one is given.
    const auto people = [&](bool scan, const Filter& filter) {
        Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
        s.join(QStringLiteral("Families"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("p.Family ID Num"))
            .column(QStringLiteral("p.Indiv ID Num"))
            .column(QStringLiteral("Last Name"))
            .column(QStringLiteral("Goes By"))
            .column(QStringLiteral("f.Family Name"))
            .scanWholeTable(scan);
        if (!filter.isEmpty())
            s.where(filter);
        return s;
    };
    const QStringList order{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Indiv ID Num")};
    // Keys 1, 4 and 5 are Jim, Bob and Zoe.
    const Filter some = Filter::where(QStringLiteral("p.Indiv ID Num"), Op::InList, QVariantList{1, 4, 5});
    for (const Filter& filter : {Filter(), some}) {
        QStringList rows[2];
        // rows[0] holds the indexed read and rows[1] the scan; the two must match for both the
        // unfiltered and the filtered case.
        for (const bool scan : {false, true}) {
            Query q(c());
            q.setSelect(people(scan, filter));
            q.setSortOrder(order);
            q.open();
            rows[scan] = column(q, QStringLiteral("Goes By"));
        }
        EXPECT_EQ(rows[1], rows[0]);
        EXPECT_EQ(rows[1].size(), filter.isEmpty() ? 5 : 3);
    }

    if (GetParam() != Backend::SQLite)
        return;
    // Joins every step's text from the plan with "; ", so the check can look for one step among
    // several.
    const auto plan = [&](const Filter& filter) {
        QVariantList values;
        const QString sql = people(true, filter).statement(c().dialect(), values);
        const CachedQuery rows = c().run(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM (%1) q ORDER BY %2, %3")
                                             .arg(sql, c().dialect().fold(QStringLiteral("q.\"Last Name\"")),
                                                  c().dialect().fold(QStringLiteral("q.\"Goes By\""))),
                                         values);
        QStringList steps;
        while (rows->next())
            steps << rows->value(3).toString();
        return steps.join(QStringLiteral("; "));
    };
    // Without the scan the name index would serve the order, each row read from its own page.
    EXPECT_TRUE(plan({}).contains(QStringLiteral("SCAN p;"))) << plan({}).toStdString();
    // With a key list, the scan still looks its rows up by primary key instead of reading the
    // whole table.
    EXPECT_TRUE(plan(some).contains(QStringLiteral("SEARCH p USING INTEGER PRIMARY KEY"))) << plan(some).toStdString();
}

TEST_P(QueryTest, QueryFollowsAMasterAndLeadsADetail)
{
    // Families opens on its name index, so Adams is the first master row.
    Table families(c(), qel::test::familiesDef());
    Query members(c());
    Select s(c(), QStringLiteral("People"));
    s.allColumns(QStringLiteral("People"));
    members.setSelect(s);
    members.setIndexName(QStringLiteral("LAST NAME AND GOES BY ORDER"));
    // The members shown are limited to those whose Family ID Num matches the current family, and
    // follow that row as it moves.
    members.setMasterLink(families, QStringLiteral("Family ID Num"));
    families.open();
    members.open();
    EXPECT_EQ(column(members, QStringLiteral("Goes By")), (QStringList{"Ann", "Bob"})); // Adams first
    // The next family is Carter, whose people in name order are baker/Zoe, Carter/Amy, Carter/Jim.
    families.next();
    EXPECT_EQ(column(members, QStringLiteral("Goes By")), (QStringList{"Zoe", "Amy", "Jim"}));

    Table person(c(), qel::test::peopleDef());
    person.setIndexName(QStringLiteral("FAMILY ID NUM ORDER"));
    // person follows the member row by its Indiv ID Num, so it holds that one person whatever
    // index it opens on.
    person.setMasterLink(members, QStringLiteral("Indiv ID Num"), QStringLiteral("Indiv ID Num"));
    person.open();
    // The last Carter member is Jim, so the detail shows Jim and counts exactly one row.
    members.last();
    EXPECT_EQ(person.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Jim"));
    EXPECT_EQ(person.recordCount(), 1);
}

TEST_P(QueryTest, DialectHelpersWorkOnEveryEngine)
{
    const Dialect& d = c().dialect();
    Select s(c(), QStringLiteral("People"));
    // The "?" binds "rt", and the 1-based position of "rt" in "Carter" is 3: C, a, then r.
    s.column(QStringLiteral("Goes By"))
        .expression(d.position(s.sql(QStringLiteral("Last Name")), QStringLiteral("?")), QStringLiteral("At"),
                    FieldType::Int32, {QStringLiteral("rt")})
        .where(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("Carter")));
    Query q(c());
    q.setSelect(s);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("At")).asInteger(), 3);

    Query members(c());
    // logicalIs writes the engine's own test for a true Member; only the two Carters were set,
    // giving Amy and Jim.
    members.setSql(QStringLiteral("SELECT \"Goes By\" FROM \"People\" WHERE ") + d.logicalIs(QStringLiteral("\"Member\""), true)
                   + QStringLiteral(" ORDER BY \"Goes By\""));
    members.open();
    EXPECT_EQ(column(members, QStringLiteral("Goes By")), (QStringList{"Amy", "Jim"}));
}

// A Select's order is the engine's order of the stored values, as a written ORDER BY gives it
// (not the case-blind order of a Query's sort), over a join and descending too, run once or kept
// prepared.
TEST_P(QueryTest, ASelectOrdersAsAWrittenOrderBy)
{
    const auto read = [](QSqlQuery& rows) {
        QStringList seen;
        while (rows.next())
            seen << rows.value(QStringLiteral("Last Name")).toString() + QLatin1Char('/')
                        + rows.value(QStringLiteral("Goes By")).toString();
        return seen;
    };
    // The filter family > 0 keeps all five people; the written ORDER BY gives the engine's own
    // order, which the Select must reproduce.
    QSqlQuery written = c().exec(QStringLiteral("SELECT p.\"Last Name\", p.\"Goes By\" FROM \"People\" p "
                                                "INNER JOIN \"Families\" f ON f.\"Family ID Num\" = p.\"Family ID Num\" "
                                                "WHERE f.\"Family ID Num\" > ? ORDER BY p.\"Last Name\" DESC, p.\"Goes By\""),
                                 {0});
    const QStringList expected = read(written);
    ASSERT_EQ(expected.size(), 5);

    Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
    s.join(QStringLiteral("Families"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("p.Family ID Num"))
        .column(QStringLiteral("p.Last Name"))
        .column(QStringLiteral("p.Goes By"))
        .where(Filter::where(QStringLiteral("f.Family ID Num"), Op::Greater, 0))
        .orderBy(QStringLiteral("p.Last Name"), true)
        .orderBy(QStringLiteral("Goes By"));
    // Run once, then twice as a kept prepared statement: each run must give the same rows as the
    // written statement.
    QSqlQuery once = s.exec();
    EXPECT_EQ(read(once), expected);
    for (int run = 0; run < 2; ++run) {
        const CachedQuery kept = s.run();
        EXPECT_EQ(read(*kept), expected);
    }
    // In a Query the statement's own order stands until a sort order replaces it.
    Query q(c());
    // No sort order is set on the Query, so the order written into the select stands.
    q.setSelect(s);
    q.open();
    QStringList viaQuery;
    for (q.first(); !q.eof(); q.next())
        viaQuery << q.fieldByName(QStringLiteral("Last Name")).asString() + QLatin1Char('/') + q.fieldByName(QStringLiteral("Goes By")).asString();
    EXPECT_EQ(viaQuery, expected);
    // "Family ID Num" unqualified is in both tables, so ordering by it is refused, just as naming
    // it as a column was.
    EXPECT_THROW(s.orderBy(QStringLiteral("Family ID Num")), UsageError);
}

// Runs every test of the suite once on each backend and names each run after its backend.
INSTANTIATE_TEST_SUITE_P(Backends, QueryTest, ::testing::ValuesIn(qel::test::allBackends()), qel::test::backendName);

} // namespace
