// Set-based work: counts, sums, updates, deletes, copies and bulk appends, checked by the access
// policy once, inside the caller's transaction, with open cursors following.
#include "PeopleBackendTest.h"

#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

// Counts every question the connection asks in `asked`, and answers each question the same way
// every time. Opening Families is refused, and so is any post that names Comments. Every delete is
// refused. So a test can tell both that an operation was stopped and how many times the policy was
// consulted.
class CountingPolicy : public AccessPolicy {
public:
    std::optional<QString> refuseOpen(const QString& table) const override
    {
        ++asked;
        return table == QLatin1String("Families") ? std::optional(QStringLiteral("No families")) : std::nullopt;
    }
    std::optional<QString> refusePost(const QString&, const QStringList& fields) const override
    {
        ++asked;
        return fields.contains(QStringLiteral("Comments")) ? std::optional(QStringLiteral("No comments")) : std::nullopt;
    }
    std::optional<QString> refuseDelete(const QString&) const override
    {
        ++asked;
        return QStringLiteral("Read only");
    }
    // Mutable because the overrides are const; the tests read it to check how many questions one
    // RowSet call asks.
    mutable int asked = 0;
};

class RowSetTest : public qel::test::PeopleBackendTest {
protected:
    // A RowSet over People; the default empty Filter selects every row, which is why
    // people().count() is 5.
    RowSet people(const Filter& where = {}) { return RowSet(c(), qel::test::peopleDef(), where); }
};

TEST_P(RowSetTest, CountsSumsUpdatesAndDeletesWhereTheFilterHolds)
{
    Table cursor(c(), qel::test::peopleDef());
    cursor.open();
    const Filter carters = Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("CARTER"), TextCase::Insensitive);
    EXPECT_EQ(people().count(), 5);
    EXPECT_EQ(people(carters).count(), 2);
    // With no pledge stored on any row, sum gives a null value while sumAmount gives a zero
    // Currency; summing a field that is not an amount is a UsageError.
    EXPECT_TRUE(people().sum(QStringLiteral("Pledge")).isNull());
    EXPECT_EQ(people().sumAmount(QStringLiteral("Pledge")), Currency());
    EXPECT_THROW(people().sumAmount(QStringLiteral("Family ID Num")), UsageError);

    // Amounts are exact, and the values are checked and cut as a post would.
    EXPECT_EQ(people(carters).update({{QStringLiteral("Pledge"), QVariant::fromValue(Currency::fromUnits(25000).raw())},
                                      {QStringLiteral("Goes By"), QStringLiteral("A very long name")}}),
              2);
    // Each of the two Carter rows holds 25000 units, so the exact total over the table is 50000.
    EXPECT_EQ(people().sumAmount(QStringLiteral("Pledge")), Currency::fromUnits(50000));
    // A null Last Name fails the same check a post makes, so the whole update is refused with
    // ValidationError.
    EXPECT_THROW(people().update({{QStringLiteral("Last Name"), QVariant()}}), ValidationError);
    cursor.findKey({QStringLiteral("carter")});
    // "A very long name" was cut to the field's width on update, leaving the ten characters "A
    // very lon".
    EXPECT_EQ(cursor.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("A very lon"));

    // In the caller's transaction: undone with it, and the cursor follows both ways.
    {
        // The Transaction is never committed, so leaving the block rolls the delete back; the open
        // cursor sees 3 rows inside and 5 after.
        Transaction work(c());
        EXPECT_EQ(people(carters).remove(), 2);
        EXPECT_EQ(cursor.recordCount(), 3);
    }
    EXPECT_EQ(cursor.recordCount(), 5);
    // The whole table, which the engine empties at once: every row counted, undone all the same.
    {
        Transaction work(c());
        // Even when the whole table is emptied at once, remove still reports the 5 rows it took.
        EXPECT_EQ(people().remove(), 5);
        EXPECT_EQ(cursor.recordCount(), 0);
    }
    EXPECT_EQ(cursor.recordCount(), 5);
    // where() adds a second condition that must hold together with the first: the two Carters are
    // in family 1.
    EXPECT_EQ(people(carters).where(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1)).count(), 2);

    // A table's visible rows: its master link and filter.
    Table families(c(), qel::test::familiesDef());
    families.open(); // Adams, family 2
    // The master link limits the cursor to family 2's rows (Ann and Bob), so visibleRows counts 2
    // before the filter and 1 with it.
    cursor.setMasterLink(families, QStringLiteral("Family ID Num"));
    EXPECT_EQ(cursor.visibleRows().count(), 2);
    cursor.setFilter(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("Ann")));
    cursor.setFiltered(true);
    // Only Ann matches both the link and the filter and is removed; with the filter off, the link
    // alone still leaves Bob, one row.
    EXPECT_EQ(cursor.visibleRows().remove(), 1);
    EXPECT_EQ(people().count(), 4);
    cursor.setFiltered(false);
    EXPECT_EQ(cursor.recordCount(), 1);
}

TEST_P(RowSetTest, CopiesAndBulkAppendsKeepOrAssignKeys)
{
    TableDef archive = qel::test::peopleDef();
    archive.name = QStringLiteral("Archive");
    c().createTable(archive);
    Table archived(c(), archive);
    archived.open();
    // The three family-1 rows are copied in Goes By order (Amy first). Only Last Name and Goes By
    // are copied from each row; every copy gets Family ID Num 99 and Member true.
    const int copied = people(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1))
                           .orderedBy({QStringLiteral("Goes By")})
                           .copyTo(archive, {QStringLiteral("Last Name"), QStringLiteral("Goes By")},
                                   {{QStringLiteral("Family ID Num"), 99}, {QStringLiteral("Member"), true}});
    EXPECT_EQ(copied, 3);
    EXPECT_EQ(archived.recordCount(), 3); // the open cursor follows
    // Every copy has Family ID Num 99, so first() on this index lands on Amy, who was given key 1
    // because she was copied first.
    archived.setIndexName(QStringLiteral("FAMILY ID NUM ORDER"));
    archived.first();
    EXPECT_EQ(archived.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 99);
    EXPECT_TRUE(archived.fieldByName(QStringLiteral("Member")).asBoolean());
    EXPECT_EQ(archived.fieldByName(QStringLiteral("Indiv ID Num")).asInteger(), 1); // Amy first: the copy's order
    EXPECT_EQ(archived.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Amy"));

    // Rows with their own keys; later appends go on after the highest.
    {
        Transaction work(c());
        // Both the key and the name are supplied, so rows keep the keys 50 and 40 in whatever
        // order they arrive.
        BulkAppend rows(c(), qel::test::familiesDef(), {QStringLiteral("Family ID Num"), QStringLiteral("Family Name")});
        for (int key : {50, 40})
            rows.append({key, QStringLiteral("Family %1").arg(key)});
        // One value for two fields is refused, and the row is not counted by finish.
        EXPECT_THROW(rows.append({60}), UsageError);
        EXPECT_EQ(rows.finish(), 2);
        work.commit();
    }
    // No key field is given here, so a key is assigned after the highest one present: 50 + 1 = 51.
    BulkAppend more(c(), qel::test::familiesDef(), {QStringLiteral("Family Name")});
    more.append({QStringLiteral("Typed")});
    more.finish();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT \"Family ID Num\" FROM \"Families\" WHERE \"Family Name\" = ?"),
                         {QStringLiteral("Typed")}).toInt(),
              51);
}

TEST_P(RowSetTest, RewritesComputedValuesOnlyWhereTheyChange)
{
    Table cursor(c(), qel::test::peopleDef());
    cursor.open();
    const RowSet adams = people(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 2));
    // "Ann" becomes "Annabelle-Lee", cut to the field's width; "Bob" stays as he is.
    const auto change = [](const QVariant& goesBy) {
        // Returns the value unchanged for every row but Ann's, so rewrite has exactly one row to
        // write.
        return goesBy.toString() == QLatin1String("Ann") ? QVariant(QStringLiteral("Annabelle-Lee")) : goesBy;
    };
    // Only the changed row is written, and Member true goes only onto that row. "Annabelle-Lee" is
    // cut to ten characters, "Annabelle-", as the next check shows.
    EXPECT_EQ(adams.rewrite(QStringLiteral("Goes By"), change, {{QStringLiteral("Member"), true}}), 1);
    EXPECT_EQ(people(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("Annabelle-"))).count(), 1);
    EXPECT_EQ(people(Filter::where(QStringLiteral("Member"), Op::Equal, true)).count(), 1) << "only the row written";
    cursor.findKey({QStringLiteral("adams"), QStringLiteral("annabelle-")});
    EXPECT_EQ(cursor.fieldByName(QStringLiteral("Member")).asBoolean(), true);

    // Several fields of a row at once: counted first without writing, then written together.
    const QStringList names{QStringLiteral("Goes By"), QStringLiteral("Comments")};
    const auto both = [](const QVariantList& values) {
        return QVariantList{values[0].toString().toUpper(), values[1]};
    };
    // Upper-casing changes both Adams rows ("Annabelle-" and "Bob"), so 2 are counted. The next
    // check finds no BOB, which shows countChanging wrote nothing.
    EXPECT_EQ(adams.countChanging(names, both), 2);
    EXPECT_EQ(people(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("BOB"))).count(), 0);
    EXPECT_EQ(adams.rewrite(names, both), 2);
    // After the rewrite, upper-casing gives the same values again, so no row changes.
    EXPECT_EQ(adams.countChanging(names, both), 0);
    EXPECT_EQ(people(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("BOB"))).count(), 1);

    // A refused write changes nothing.
    auto policy = std::make_shared<CountingPolicy>();
    c().setAccessPolicy(policy);
    // Writing Comments is refused by refusePost, so nothing is written.
    EXPECT_THROW(people().rewrite(QStringLiteral("Comments"), change), RightsError);
    c().setAccessPolicy(nullptr);
}

TEST_P(RowSetTest, TheAccessPolicyIsAskedOncePerCall)
{
    auto policy = std::make_shared<CountingPolicy>();
    c().setAccessPolicy(policy);
    // One count asks once, so asked is 1.
    EXPECT_EQ(people().count(), 5);
    EXPECT_EQ(policy->asked, 1);
    EXPECT_THROW(people().remove(), RightsError);
    EXPECT_THROW(people().update({{QStringLiteral("Comments"), QStringLiteral("x")}}), RightsError);
    EXPECT_THROW(RowSet(c(), qel::test::familiesDef()).count(), RightsError);
    // Each call asks one question even when it is refused: the count, the remove, the update and
    // the count of Families add up to 4.
    EXPECT_EQ(policy->asked, 4);
    c().setAccessPolicy(nullptr);
    EXPECT_EQ(people().count(), 5);
}

// The existence condition: orphans, duplicates with empty values and exact or folded text, and
// a condition on the other table's rows.
TEST_P(RowSetTest, FindsRowsByWhetherAMatchingRowExists)
{
    const QString insert = QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\", "
                                          "\"Birth Date\") VALUES (?, ?, ?, ?)");
    // A null of text type, stored where a value is empty.
    const QVariant noText(QMetaType::fromType<QString>());
    c().exec(insert, {9, QStringLiteral("Orphan"), QStringLiteral("Olly"), noText});
    c().exec(insert, {2, QStringLiteral("Adams"), QStringLiteral("Ann"), noText});  // "adams" differs in case only
    c().exec(insert, {1, QStringLiteral("Carter"), QStringLiteral("Jim"), QStringLiteral("1970-05-01")});
    c().exec(insert, {1, QStringLiteral("Carter"), noText, noText});
    c().exec(insert, {1, QStringLiteral("Carter"), noText, noText});
    const TableDef families = qel::test::familiesDef();
    const TableDef peopleTable = qel::test::peopleDef();
    const QStringList same = {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Birth Date")};
    const QString id = QStringLiteral("Indiv ID Num");

    // Only the Orphan row, in family 9, has no matching Families row.
    EXPECT_EQ(people(!Filter::exists(families, {QStringLiteral("Family ID Num")})).count(), 1);
    // Rows are matched on all three fields, and `id` keeps a row from matching itself; the
    // inserted Carter rows with empty values are among the 2 counted.
    EXPECT_EQ(people(Filter::exists(peopleTable, same, id)).count(), 2);
    // Folding case lets the Adams row inserted in other capitals match as well, making 3.
    EXPECT_EQ(people(Filter::exists(peopleTable, same, id, TextCase::Insensitive)).count(), 3);
    // Families with a member named Zoe: the extra filter applies to the People rows being looked
    // for, and only Carter has one.
    const Filter zoesFamily = Filter::exists(peopleTable, {QStringLiteral("Family ID Num")}, {}, TextCase::Sensitive,
                                             Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("Zoe")));
    EXPECT_EQ(RowSet(c(), families, zoesFamily).distinct({QStringLiteral("Family Name")}),
              QList<QVariantList>({{QStringLiteral("Carter")}}));

    // Of each group the lowest number stays.
    EXPECT_EQ(people(Filter::exists(peopleTable, same, id)).remove(), 2);
    EXPECT_EQ(people(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("Carter"))).count(), 3);
    EXPECT_EQ(people(Filter::exists(peopleTable, same, id)).count(), 0);
}

// Runs every test of this suite once for each backend, each run named by backendName.
INSTANTIATE_TEST_SUITE_P(Backends, RowSetTest, ::testing::ValuesIn(qel::test::allBackends()), qel::test::backendName);

} // namespace
