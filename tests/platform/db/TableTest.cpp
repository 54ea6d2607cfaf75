/*
 * Exercises the Table cursor against every backend that allBackends() yields, over the People and
 * Families sets of the PeopleBackendTest fixture. The tests cover moves and the bof/eof rules,
 * index switches, key and field searches, typed values through post, record events and refusals,
 * master/detail links, structured filters and ranges, refresh, pack, an access policy, and
 * operations that need sole use. Each test builds its own Table on the fixture connection c(), so
 * no cursor state passes between tests. Most checks compare who(t) or walk(t) with strings of the
 * form last name/Goes By. Statements sent straight through c() act as another writer whose changes
 * the cursor has not read.
 */
#include "PeopleBackendTest.h"
#include "PeopleWalk.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/TableStateGuard.h"

#include <QSignalSpy>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

using qel::test::walk;
using qel::test::who;

// Adds nothing to the fixture; it gives TEST_P and INSTANTIATE_TEST_SUITE_P a suite name that
// carries the backend parameter.
class TableTest : public qel::test::PeopleBackendTest {
protected:
};

TEST_P(TableTest, CursorFollowsTheContract)
{
    Table t(c(), qel::test::peopleDef());
    // The spy is attached before open() so that the scroll open() itself announces is counted, and
    // exactly one is expected.
    QSignalSpy scrolls(&t, &Dataset::afterScroll);
    t.open();
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(who(t), QStringLiteral("adams/Ann")); // case-insensitive order, then Goes By
    EXPECT_EQ(t.recordCount(), 5);

    t.next();
    EXPECT_FALSE(t.bof());
    EXPECT_EQ(who(t), QStringLiteral("Adams/Bob"));
    // eof() turns true on the last row itself, not past it, so the loops in this suite that run
    // while !eof() stop before reading the last row.
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(who(t), QStringLiteral("Carter/Jim"));
    scrolls.clear();
    t.next(); // at the end: no move, no event
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(scrolls.count(), 0);
    // moveBy returns the distance actually moved. From Carter/Jim at index 4, a move of -2 lands
    // on baker/Zoe at index 2. The following -10 is clamped to -2, which leaves the cursor on
    // index 0, so bof() holds.
    EXPECT_EQ(t.moveBy(-2), -2);
    EXPECT_EQ(who(t), QStringLiteral("baker/Zoe"));
    EXPECT_EQ(t.moveBy(-10), -2);
    EXPECT_TRUE(t.bof());
    // One scroll for each moveBy since the clear; the next() at the end added none.
    EXPECT_EQ(scrolls.count(), 2);
    // The order is case-insensitive on Last Name ("adams" with "Adams", "baker" before "Carter")
    // and then by Goes By, so Ann comes before Bob.
    EXPECT_EQ(walk(t), (QStringList{"adams/Ann", "Adams/Bob", "baker/Zoe", "Carter/Amy", "Carter/Jim"}));

    // Bookmarks survive order changes.
    t.findKey({QStringLiteral("BAKER")});
    // bookmark() returns an optional, which is checked only after the order has changed.
    const auto mark = t.bookmark();
    // Index names match regardless of case: this lower-case name selects the same order that is
    // written in capitals elsewhere.
    t.setIndexName(QStringLiteral("birth date order"));
    // first() moves away from the marked row, so gotoBookmark must really move back across the new
    // order to pass.
    t.first();
    ASSERT_TRUE(mark);
    EXPECT_TRUE(t.gotoBookmark(*mark));
    EXPECT_EQ(who(t), QStringLiteral("baker/Zoe"));

    // A filter that matches nothing leaves bof and eof both true and position() empty;
    // totalRecordCount still counts all five stored rows.
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("nobody")));
    t.setFiltered(true);
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.position());
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.totalRecordCount(), 5);
    // An unknown index name throws rather than falling back to some order.
    EXPECT_THROW(t.setIndexName(QStringLiteral("NO SUCH ORDER")), UsageError);
}

TEST_P(TableTest, IndexSwitchKeepsTheCurrentRow)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // findKey compares the key fields without case: "carter" finds Carter, and the second value
    // narrows the match to Jim.
    ASSERT_TRUE(t.findKey({QStringLiteral("carter"), QStringLiteral("Jim")}));
    // Each case switches the order and checks that Carter/Jim stays current at the given position,
    // then checks the row that heads that order.
    const struct {
        const char* index;
        int position;
        const char* firstRow;
    } cases[] = {
        {"Last Name Descending Order", 0, "Carter/Jim"},
        {"birth date order", 2, "adams/Ann"}, // no birth date sorts first
        {"FAMILY ID NUM ORDER", 0, "Carter/Jim"}, // family 1, first by row id
        {"", 0, "Carter/Jim"}, // stored order
    };
    for (const auto& c : cases) {
        t.setIndexName(QString::fromLatin1(c.index));
        EXPECT_EQ(who(t), QStringLiteral("Carter/Jim")) << c.index;
        EXPECT_EQ(t.position(), c.position) << c.index;
        t.first();
        EXPECT_EQ(who(t), QLatin1String(c.firstRow)) << c.index;
        // first() moved the cursor in this pass, so the cursor is put back on Carter/Jim before
        // the next case; the result of locate is not checked.
        t.locate({QStringLiteral("Last Name"), QStringLiteral("Goes By")}, {QStringLiteral("Carter"), QStringLiteral("Jim")});
    }
}

// Another writer renamed the row after the cursor read its keys, and the cursor has read the row
// anew since: switching away and back to the order of those keys finds it where they put it.
TEST_P(TableTest, IndexSwitchKeepsARowAnotherWriterRenamed)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // This update bypasses t, so the cursor still holds the key "baker" for Zoe's row.
    c().exec(QStringLiteral("UPDATE \"People\" SET \"Last Name\" = ? WHERE \"Goes By\" = ?"),
             {QStringLiteral("Aaron"), QStringLiteral("Zoe")});
    // locate reads the row anew and shows "Aaron", but position 2 is the slot that the old key
    // "baker" gave it.
    ASSERT_TRUE(t.locate({QStringLiteral("Goes By")}, {QStringLiteral("Zoe")}));
    EXPECT_EQ(who(t), QStringLiteral("Aaron/Zoe"));
    EXPECT_EQ(t.position(), 2); // where baker stood
    t.setIndexName(QStringLiteral("birth date order"));
    EXPECT_EQ(who(t), QStringLiteral("Aaron/Zoe"));
    // Back on the order of the stale keys, the row keeps position 2 and is not moved to where
    // "Aaron" would sort.
    t.setIndexName(QStringLiteral("LAST NAME AND GOES BY ORDER")); // the keys read before the rename
    EXPECT_EQ(who(t), QStringLiteral("Aaron/Zoe"));
    EXPECT_EQ(t.position(), 2);
    // refresh re-reads every key; "Aaron" sorts before "adams", so the row moves to position 0.
    t.refresh();
    EXPECT_EQ(who(t), QStringLiteral("Aaron/Zoe"));
    EXPECT_EQ(t.position(), 0);
}

// A post that moves its row stands on it where the order puts it now: the rows before and after
// it are its neighbours in that order.
TEST_P(TableTest, APostedRowStandsBetweenItsNewNeighbours)
{
    // The set's families are "Carter" and "Adams".
    for (const char* name : {"Baker", "Young", "Zimmer, Joshua", "Zimmer, Nathan"})
        c().exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QString::fromLatin1(name)});
    // The positions asserted below follow Family Name order. With Adams renamed, Baker, Carter and
    // Young hold positions 0 to 2, so "Zimmer, Daniel" is at 3, just before "Zimmer, Joshua".
    Table t(c(), qel::test::familiesDef());
    t.open();
    ASSERT_EQ(t.value(QStringLiteral("Family Name")).toString(), QStringLiteral("Adams"));
    t.edit();
    t.setValue(QStringLiteral("Family Name"), QStringLiteral("Zimmer, Daniel"));
    // Posting re-seats the row at its new key instead of leaving it where Adams stood; prior() and
    // next() then check both of its neighbours.
    t.post();
    EXPECT_EQ(t.value(QStringLiteral("Family Name")).toString(), QStringLiteral("Zimmer, Daniel"));
    EXPECT_EQ(t.position(), 3);
    t.prior();
    EXPECT_EQ(t.value(QStringLiteral("Family Name")).toString(), QStringLiteral("Young"));
    t.next();
    t.next();
    EXPECT_EQ(t.value(QStringLiteral("Family Name")).toString(), QStringLiteral("Zimmer, Joshua"));
}

TEST_P(TableTest, NearestKeySearchWhileTyping)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    const struct {
        const char* typed;
        bool found;
        const char* row;
    } ascending[] = {
        {"b", true, "baker/Zoe"},   {"BA", true, "baker/Zoe"},   {"bakes", true, "Carter/Amy"},
        {"a", true, "adams/Ann"},   {"adams", true, "adams/Ann"}, {"z", false, "Carter/Jim"},
        {"", true, "adams/Ann"},    {"C", true, "Carter/Amy"},
    };
    // findNearest lands on the first row at or after the typed prefix, without case. For example,
    // "bakes" passes "baker" and lands on Carter/Amy, and "" lands on the first row. A prefix past
    // every row returns false and leaves the cursor on the last row, which is why eof() is true
    // after "zz".
    for (const auto& c : ascending) {
        EXPECT_EQ(t.findNearest({QString::fromLatin1(c.typed)}), c.found) << c.typed;
        EXPECT_EQ(who(t), QLatin1String(c.row)) << c.typed;
    }
    t.findNearest({QStringLiteral("zz")});
    EXPECT_TRUE(t.eof());

    // On a descending index "at or after" follows the reversed order.
    t.setIndexName(QStringLiteral("LAST NAME DESCENDING ORDER"));
    // In descending order, "at or after b" means the first row whose key sorts at or below "b".
    // "baker" sorts above it, so the search passes baker/Zoe and stops on Adams/Bob.
    EXPECT_TRUE(t.findNearest({QStringLiteral("b")}));
    EXPECT_EQ(who(t), QStringLiteral("Adams/Bob"));

    // Exact search on the key, and the multi-field form.
    t.setIndexName(QStringLiteral("LAST NAME AND GOES BY ORDER"));
    // findKey needs a whole key: the prefix "bak" does not equal "baker", so it returns false and
    // the cursor stays on Adams/Bob.
    EXPECT_FALSE(t.findKey({QStringLiteral("bak")}));
    EXPECT_EQ(who(t), QStringLiteral("Adams/Bob")); // unmoved
    EXPECT_TRUE(t.findKey({QStringLiteral("CARTER"), QStringLiteral("jim")}));
    EXPECT_EQ(who(t), QStringLiteral("Carter/Jim"));

    // Locate on other fields, exact or partial, with or without case.
    EXPECT_TRUE(t.locate({QStringLiteral("Goes By")}, {QStringLiteral("zo")}, {true, true}));
    EXPECT_EQ(who(t), QStringLiteral("baker/Zoe"));
    EXPECT_FALSE(t.locate({QStringLiteral("Goes By")}, {QStringLiteral("zo")}, {false, true}));
    // locate takes values of mixed types, a string and an integer; both fields must match the row.
    EXPECT_TRUE(t.locate({QStringLiteral("Last Name"), QStringLiteral("Family ID Num")}, {QStringLiteral("Adams"), 2}));
    EXPECT_EQ(who(t), QStringLiteral("Adams/Bob"));
    // A null QVariant matches an empty Birth Date; the first such row in this order is adams/Ann.
    EXPECT_TRUE(t.locate({QStringLiteral("Birth Date")}, {QVariant()}));
    EXPECT_EQ(who(t), QStringLiteral("adams/Ann"));
}

TEST_P(TableTest, TypedFieldsRoundTripThroughPost)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // insert() moves to Insert state with an empty buffer; the auto-increment key stays null until
    // post assigns it.
    t.insert();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    t.fieldByName(QStringLiteral("Last Name")).setString(QStringLiteral("Montgomery-Wellington-Smythe"));
    t.fieldByName(QStringLiteral("Goes By")).setString(QStringLiteral("Al  "));
    t.fieldByName(QStringLiteral("Birth Date")).setDate(QDate(1999, 12, 31));
    t.fieldByName(QStringLiteral("Start Time")).setTime(QTime(9, 30));
    t.fieldByName(QStringLiteral("Member")).setBoolean(true);
    // Currency keeps four decimal places: "1,234.5678" is stored raw as 12345678, and asString
    // rounds to "1234.57" without the grouping comma.
    t.fieldByName(QStringLiteral("Pledge")).setCurrency(*Currency::parse(QStringLiteral("1,234.5678")));
    t.fieldByName(QStringLiteral("Comments")).setString(QStringLiteral("Line one\r\nLine 'two'"));
    t.fieldByName(QStringLiteral("Picture")).setBytes(QByteArray("\x00\xff\x10", 3));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Indiv ID Num")).isNull());
    // After post the state is Browse, and the buffer shows what was stored: id 6 follows the five
    // existing rows, Last Name is cut to its 20 characters, and the trailing blanks of "Al  " are
    // gone.
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Indiv ID Num")).asInteger(), 6);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Last Name")).asString(), QStringLiteral("Montgomery-Wellingto"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Al"));
    // "Montgomery..." sorts after "Carter", so the new row is last of six.
    EXPECT_EQ(t.position(), 5); // after the Carters

    // A second Table reads the row back from storage, not from the first cursor's buffer.
    Table again(c(), qel::test::peopleDef());
    again.open();
    ASSERT_TRUE(again.locate({QStringLiteral("Indiv ID Num")}, {6}));
    EXPECT_EQ(again.fieldByName(QStringLiteral("Birth Date")).asDate(), QDate(1999, 12, 31));
    EXPECT_EQ(again.fieldByName(QStringLiteral("Start Time")).asTime(), QTime(9, 30));
    EXPECT_TRUE(again.fieldByName(QStringLiteral("Member")).asBoolean());
    EXPECT_EQ(again.fieldByName(QStringLiteral("Pledge")).asCurrency().raw(), 12345678);
    EXPECT_EQ(again.fieldByName(QStringLiteral("Pledge")).asString(), QStringLiteral("1234.57"));
    EXPECT_EQ(again.fieldByName(QStringLiteral("Comments")).asString(), QStringLiteral("Line one\r\nLine 'two'"));
    // The bytes round-trip intact, including a NUL and 0xff.
    EXPECT_EQ(again.fieldByName(QStringLiteral("Picture")).asBytes(), QByteArray("\x00\xff\x10", 3));

    // An empty date, a bad value, and writing outside edit mode.
    again.edit();
    // setDate(std::nullopt) clears the date. The two bad writes that follow throw ValidationError
    // without ending the edit, so the post still stores the cleared date.
    again.fieldByName(QStringLiteral("Birth Date")).setDate(std::nullopt);
    EXPECT_THROW(again.fieldByName(QStringLiteral("Birth Date")).setString(QStringLiteral("13/45/2001")), ValidationError);
    EXPECT_THROW(again.fieldByName(QStringLiteral("Family ID Num")).setDouble(1.5), ValidationError);
    again.post();
    EXPECT_FALSE(again.fieldByName(QStringLiteral("Birth Date")).asDate());
    // Outside Edit or Insert state a field write throws UsageError.
    EXPECT_THROW(again.fieldByName(QStringLiteral("Goes By")).setString(QStringLiteral("x")), UsageError);
    // The result is two: the row that had no date before, plus this one.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\" WHERE \"Birth Date\" IS NULL")).toInt(), 2);

    // Editing a key moves the row to its new place; deleting stands on the next row.
    ASSERT_TRUE(again.findKey({QStringLiteral("baker")}));
    again.edit();
    again.fieldByName(QStringLiteral("Last Name")).setString(QStringLiteral("Zeller"));
    again.post();
    // "Zeller" sorts after "Montgomery...", so the edited row moves to position 5, the last.
    EXPECT_EQ(again.position(), 5);
    EXPECT_TRUE(again.findKey({QStringLiteral("Carter"), QStringLiteral("Amy")}));
    // The cursor stands on the row that followed the deleted one, Carter/Jim, and the count drops
    // to 5.
    again.deleteRecord();
    EXPECT_EQ(who(again), QStringLiteral("Carter/Jim"));
    EXPECT_EQ(again.recordCount(), 5);
    again.last();
    // Deleting the last row (Zeller) leaves the cursor on the new last row, with eof() true.
    again.deleteRecord();
    EXPECT_EQ(who(again), QStringLiteral("Montgomery-Wellingto/Al"));
    EXPECT_TRUE(again.eof());
}

TEST_P(TableTest, RecordEventsRunInOrderAndCanRefuse)
{
    Table t(c(), qel::test::peopleDef());
    QStringList log;
    // Each signal is connected with its name, so the log records the order in which the cursor
    // emits them.
    for (auto [signal, name] : {std::pair{&Dataset::afterInsert, "afterInsert"}, {&Dataset::afterScroll, "afterScroll"},
                                {&Dataset::afterPost, "afterPost"}, {&Dataset::afterCancel, "afterCancel"},
                                {&Dataset::afterDelete, "afterDelete"}, {&Dataset::afterEdit, "afterEdit"}})
        QObject::connect(&t, signal, [&log, name = QString::fromLatin1(name)] { log << name; });
    // Runs as a new row is made: values set here count as defaults, not changes, as the drop at
    // first() shows.
    t.events().onNewRecord = [&log](Table& table) {
        log << QStringLiteral("onNewRecord");
        table.fieldByName(QStringLiteral("Member")).setBoolean(true);
    };
    // refuse() turns the post into a ValidationError whose userMessage is the given text.
    t.events().beforePost = [&log](Table& table, Refusal& refusal) {
        log << QStringLiteral("beforePost");
        if (table.fieldByName(QStringLiteral("Last Name")).asString().isEmpty())
            refusal.refuse(QStringLiteral("You can't save a family record\rwith a blank Family Name!"));
    };
    // decline() makes deleteRecord throw DeclinedError and keeps the row.
    t.events().beforeDelete = [&log](Table&, Refusal& refusal) {
        log << QStringLiteral("beforeDelete");
        refusal.decline(); // as when the user answers No to "Delete this record?"
    };
    t.open();
    // Clears whatever open() logged, so the checks below see only the calls they make.
    log.clear();

    t.insert();
    // onNewRecord runs before afterInsert, and the new row then announces a scroll.
    EXPECT_EQ(log, (QStringList{"onNewRecord", "afterInsert", "afterScroll"}));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Member")).asBoolean());
    log.clear();
    try {
        t.post();
        FAIL() << "refused post went through";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("You can't save a family record\rwith a blank Family Name!"));
    }
    // After the refused post the row stays in Insert state and nothing is stored: the total is
    // still 5.
    EXPECT_EQ(t.state(), DatasetState::Insert); // the row stays in edit
    EXPECT_EQ(t.totalRecordCount(), 5);
    // An untouched new row (defaults only) is dropped when the cursor moves on.
    t.first();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.totalRecordCount(), 5);

    // A changed row that cannot be posted stops the move.
    t.insert();
    t.fieldByName(QStringLiteral("Goes By")).setString(QStringLiteral("Nameless"));
    log.clear();
    // The move tries to post, beforePost refuses the blank Last Name, and the error propagates.
    // The log shows only beforePost, with no afterScroll, because the cursor did not move.
    EXPECT_THROW(t.next(), ValidationError);
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(log, (QStringList{"beforePost"}));
    // Required fields are checked after beforePost, and the post-error handler may reword.
    t.events().beforePost = nullptr;
    // The returned string replaces the message of the error the post raises.
    t.events().onPostError = [](Table&, const Error& e) -> std::optional<QString> {
        return QStringLiteral("Replaced: ") + e.userMessage();
    };
    try {
        t.post();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("Replaced: The field \"Last Name\" must have a value."));
    }
    log.clear();
    // Cancelling an insert emits afterCancel and then afterScroll, because the cursor returns to a
    // stored row.
    t.cancel(); // a cancelled new row puts the cursor back on a stored row
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(log, (QStringList{"afterCancel", "afterScroll"}));
    t.first();
    t.edit();
    log.clear();
    t.cancel(); // a cancelled edit stays on its row
    EXPECT_EQ(log, (QStringList{"afterCancel"}));

    log.clear();
    // first() announces a scroll even from the first row, unlike next() at the end.
    t.first();
    // The decline surfaces as DeclinedError; the row count is unchanged.
    EXPECT_THROW(t.deleteRecord(), DeclinedError);
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(log, (QStringList{"afterScroll", "beforeDelete"}));
}

TEST_P(TableTest, AValueTakenBackIsNoChangeAndAMoveDropsTheEdit)
{
    Table t(c(), qel::test::peopleDef());
    // Counts beforePost calls, so the test can prove that no post was attempted.
    int posts = 0;
    t.events().beforePost = [&posts](Table&, Refusal&) { ++posts; };
    t.open();
    t.edit();
    t.setValue(QStringLiteral("Goes By"), QStringLiteral("555-")); // a prefix put in on entering a box
    EXPECT_TRUE(t.isModified());
    // Setting the field back to its stored value clears the change, so isModified() turns false
    // again.
    t.setValue(QStringLiteral("Goes By"), QStringLiteral("Ann")); // and taken out on leaving it
    // A null QString equals the stored NULL, so it is not a change either.
    t.setValue(QStringLiteral("Comments"), QString());              // empty as stored (NULL)
    EXPECT_FALSE(t.isModified());
    // With nothing modified, the move leaves Edit state without calling beforePost.
    t.next();
    EXPECT_EQ(posts, 0) << "nothing to save";
    EXPECT_EQ(t.state(), DatasetState::Browse);
}

TEST_P(TableTest, DetailFollowsItsMaster)
{
    Table families(c(), qel::test::familiesDef());
    Table people(c(), qel::test::peopleDef());
    // The detail's order and link are set before either table opens; the link pairs Family ID Num
    // on both sides.
    people.setIndexName(QStringLiteral("Family ID Num Order"));
    people.setMasterLink(families, QStringLiteral("Family ID Num"));
    families.open();
    people.open();
    QSignalSpy detailScrolls(&people, &Dataset::afterScroll);

    // Walks the whole detail and sorts the Goes By names, so the result does not depend on the
    // detail's order.
    auto members = [&] {
        QStringList seen;
        for (people.first(); !people.eof(); people.next())
            seen << people.fieldByName(QStringLiteral("Goes By")).asString();
        seen.sort();
        return seen;
    };
    EXPECT_EQ(families.fieldByName(QStringLiteral("Family Name")).asString(), QStringLiteral("Adams"));
    EXPECT_EQ(members(), (QStringList{"Ann", "Bob"}));
    detailScrolls.clear();
    families.next();
    // A master move refills the detail with a single scroll on it.
    EXPECT_EQ(detailScrolls.count(), 1);
    EXPECT_EQ(members(), (QStringList{"Amy", "Jim", "Zoe"}));

    // A new detail row takes the master's value.
    people.insert();
    // A new detail row takes the master's key: Carter's family is 1.
    EXPECT_EQ(people.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 1);
    people.fieldByName(QStringLiteral("Last Name")).setString(QStringLiteral("Carter"));
    people.fieldByName(QStringLiteral("Goes By")).setString(QStringLiteral("Kim"));
    // Moving the master posts the detail first.
    families.first();
    EXPECT_EQ(people.state(), DatasetState::Browse);
    families.last();
    EXPECT_EQ(members(), (QStringList{"Amy", "Jim", "Kim", "Zoe"}));

    // A new master has no key yet: its detail is empty until it is posted; a cancelled new master
    // gives the detail back the rows of the master it returns to.
    families.insert();
    // An unposted master has no key, so the detail is empty rather than showing another family's
    // rows.
    EXPECT_EQ(people.recordCount(), 0);
    families.cancel();
    EXPECT_EQ(members(), (QStringList{"Amy", "Jim", "Kim", "Zoe"}));
    families.insert();
    families.fieldByName(QStringLiteral("Family Name")).setString(QStringLiteral("Baker"));
    // Once posted, Baker has a key but no people yet.
    families.post();
    EXPECT_EQ(people.recordCount(), 0);
    people.insert();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Family ID Num")).asInteger(),
              families.fieldByName(QStringLiteral("Family ID Num")).asInteger());
    people.cancel();

    // Removed and restored at run time, with a guard.
    {
        // The guard records the detail's state and puts it back at the end of the block. The
        // asserted index name and link after the block show it restores both.
        TableStateGuard keep(people);
        people.removeMasterLink();
        people.setIndexName(QStringLiteral("Last Name and Goes By Order"));
        // Unlinked and ordered by name, the detail sees all six people, Kim included.
        EXPECT_EQ(people.recordCount(), 6);
    }
    // The name comes back in capitals although it was set in mixed case.
    EXPECT_EQ(people.indexName(), QStringLiteral("FAMILY ID NUM ORDER"));
    ASSERT_TRUE(people.masterLink());
    // The restored link follows the master's current row, Baker, which has no people.
    EXPECT_EQ(people.recordCount(), 0);

    // A query can lead too.
    Query chosen(c());
    chosen.setSql(QStringLiteral("SELECT \"Family ID Num\" FROM \"Families\" WHERE \"Family Name\" = ?"),
                  {QStringLiteral("Adams")});
    chosen.open();
    // An open Query can lead as well: its current row's Family ID Num picks Adams's people.
    people.setMasterLink(chosen, QStringLiteral("Family ID Num"));
    EXPECT_EQ(members(), (QStringList{"Ann", "Bob"}));
    // Closing the leading query empties the detail.
    chosen.close();
    EXPECT_EQ(people.recordCount(), 0);
}

// Whoever hears the master move finds the detail on the new master's rows, also a listener that
// was there before the detail was linked (a link given up and set again by another window).
TEST_P(TableTest, ADetailHasFollowedBeforeAnyoneHearsTheMasterMove)
{
    Table families(c(), qel::test::familiesDef());
    Table people(c(), qel::test::peopleDef());
    // With families in name order Adams comes first and Carter second, which the expected log
    // relies on.
    families.setIndexName(QStringLiteral("Family Name Order"));
    people.setIndexName(QStringLiteral("Family ID Num Order"));
    families.open();
    people.open();
    QStringList heard;
    // Reads the detail through valueAt, without moving the detail cursor, and logs the master's
    // current name with the detail's sorted names.
    const auto listen = [&](const char* event) {
        QStringList seen;
        for (int row = 0; row < people.recordCount(); ++row)
            seen << people.valueAt(row, people.requireField(QStringLiteral("Goes By"))).toString();
        seen.sort();
        heard << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(event),
                                                  families.fieldByName(QStringLiteral("Family Name")).asString(),
                                                  seen.join(QLatin1Char(',')));
    };
    // Connected before the detail is linked, and relinked, so these listeners come first in
    // connection order; the log shows that the detail has still followed when they run.
    QObject::connect(&families, &Dataset::afterScroll, [&] { listen("scroll"); });
    QObject::connect(&families, &Dataset::afterCancel, [&] { listen("cancel"); });
    // Linking, unlinking and relinking again: the expected log shows the detail following after
    // the link was set a second time.
    people.setMasterLink(families, QStringLiteral("Family ID Num"));
    people.removeMasterLink();
    people.setMasterLink(families, QStringLiteral("Family ID Num"));

    families.next();
    families.prior();
    // Going into Edit is not logged, and the cancel reports Adams with its people because the
    // rename to Abbott was never posted.
    families.edit();
    families.fieldByName(QStringLiteral("Family Name")).setString(QStringLiteral("Abbott"));
    families.cancel();
    ASSERT_TRUE(families.locate({QStringLiteral("Family ID Num")}, {1}));
    EXPECT_EQ(heard, (QStringList{"scroll Carter: Amy,Jim,Zoe", "scroll Adams: Ann,Bob", "cancel Adams: Ann,Bob",
                                  "scroll Carter: Amy,Jim,Zoe"}));
}

TEST_P(TableTest, FiltersAreStructuredAndBound)
{
    // The O'Brien row brings a quote, and a '%' in Goes By, into the values the filters must
    // match.
    c().exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\") VALUES (?, ?, ?)"),
             {3, QStringLiteral("O'Brien"), QStringLiteral("100%")});
    Table t(c(), qel::test::peopleDef());
    t.open();
    const QString last = QStringLiteral("Last Name"), goesBy = QStringLiteral("Goes By"), birth = QStringLiteral("Birth Date");
    const struct {
        Filter filter;
        int count;
    } cases[] = {
        {Filter::where(last, Op::Equal, QStringLiteral("O'Brien")), 1},
        {Filter::where(last, Op::Equal, QStringLiteral("adams")), 1},
        {Filter::where(last, Op::Equal, QStringLiteral("adams"), TextCase::Insensitive), 2},
        {Filter::where(last, Op::StartsWith, QStringLiteral("C")), 2},
        {Filter::where(last, Op::StartsWith, QStringLiteral("c"), TextCase::Insensitive), 2},
        {Filter::where(goesBy, Op::Contains, QStringLiteral("0%")), 1},
        {Filter::where(goesBy, Op::Contains, QStringLiteral("_")), 0},
        {Filter::where(birth, Op::IsEmpty), 2},
        {Filter::where(birth, Op::Equal, QString()), 2},
        {Filter::where(birth, Op::Less, QDate(1971, 1, 1)), 2},
        {Filter::where(birth, Op::NotEqual, QDate(1970, 5, 1)), 5},
        {Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1) && Filter::where(goesBy, Op::Greater, QStringLiteral("J")), 2},
        {Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 3) || Filter::where(goesBy, Op::Equal, QStringLiteral("Ann")), 2},
        {!Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1), 3},
        {Filter(), 6},
    };
    // Filtering is switched on first, so each setFilter in the loop takes effect at once.
    t.setFiltered(true);
    int i = 0;
    // The loop variable shadows the fixture's c(), which is not called inside the loop.
    for (const auto& c : cases) {
        t.setFilter(c.filter);
        EXPECT_EQ(t.recordCount(), c.count) << "case " << i;
        ++i;
    }
    // An unknown field name throws when the filter is set, not when the rows are read.
    EXPECT_THROW(t.setFilter(Filter::where(QStringLiteral("Nope"), Op::Equal, 1)), UsageError);

    // Switching the filter goes to the first row and announces it.
    t.setFilter(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1));
    t.last();
    QSignalSpy scrolls(&t, &Dataset::afterScroll);
    // Dropping the filter goes to the first row and announces it with one scroll, even from the
    // filtered set's last row.
    t.setFiltered(false);
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_EQ(t.position(), 0);
    EXPECT_EQ(t.recordCount(), 6);

    // A range on the active index.
    t.setRange({QStringLiteral("b")}, {QStringLiteral("carter")});
    EXPECT_EQ(walk(t), (QStringList{"baker/Zoe", "Carter/Amy", "Carter/Jim"}));
    // With two fields, the lower bound (Carter, B) drops Carter/Amy. The upper bound (O'Brien, A)
    // keeps O'Brien/100%, because "100%" sorts before "A".
    t.setRange({QStringLiteral("Carter"), QStringLiteral("B")}, {QStringLiteral("O'Brien"), QStringLiteral("A")});
    EXPECT_EQ(walk(t), (QStringList{"Carter/Jim", "O'Brien/100%"}));
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 6);
}

TEST_P(TableTest, RefreshKeepsThePositionAndSeesOtherWriters)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    t.findKey({QStringLiteral("baker")});
    // The insert goes through the connection, so the count stays 5 until refresh.
    c().exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES (?)"), {QStringLiteral("Aaron")});
    EXPECT_EQ(t.recordCount(), 5);
    t.refresh();
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(who(t), QStringLiteral("baker/Zoe"));
    // The cursor stays on baker/Zoe, but its number moves from 2 to 3 because "Aaron" now sorts
    // first.
    EXPECT_EQ(t.position(), 3);
}

TEST_P(TableTest, LocateFindsTheRowAnotherWriterChanged)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    EXPECT_EQ(who(t), QStringLiteral("adams/Ann"));
    // Another writer adds a person of family 2 who sorts first, and renames Bob.
    c().exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\") VALUES (?, ?, ?)"),
             {2, QStringLiteral("Aaron"), QStringLiteral("Al")});
    c().exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ? WHERE \"Goes By\" = ?"),
             {QStringLiteral("Rob"), QStringLiteral("Bob")});
    // locate consults stored rows, so it finds the family-2 row inserted after open and the
    // renamed Rob.
    ASSERT_TRUE(t.locate({QStringLiteral("Family ID Num")}, {2}));
    EXPECT_EQ(who(t), QStringLiteral("Aaron/Al"));
    ASSERT_TRUE(t.locate({QStringLiteral("Goes By")}, {QStringLiteral("Rob")}));
    EXPECT_EQ(who(t), QStringLiteral("Adams/Rob"));
}

TEST_P(TableTest, PackLeavesTheRowsOfOpenTablesWhereTheyAre)
{
    // A table without an auto-increment key, with a gap left by a deleted row.
    TableDef notes;
    notes.name = QStringLiteral("Notes");
    // Notes has a single text field and no auto-increment key; the deletion of "x" leaves a gap
    // before "y".
    notes.fields = {{QStringLiteral("Note"), FieldType::Text, 10}};
    c().createTable(notes);
    for (const char* note : {"x", "y", "z"})
        c().exec(QStringLiteral("INSERT INTO \"Notes\" (\"Note\") VALUES (?)"), {QString::fromLatin1(note)});
    c().exec(QStringLiteral("DELETE FROM \"Notes\" WHERE \"Note\" = ?"), {QStringLiteral("x")});

    Table open(c(), notes);
    open.open();
    Table packed(c(), qel::test::familiesDef());
    // Exclusive use is set before open; pack needs it, as the last test checks.
    packed.setExclusive(true);
    packed.open();
    packed.pack();

    // The Notes cursor, opened before the pack, still reads "y".
    EXPECT_EQ(open.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("y"));
    open.edit();
    EXPECT_EQ(open.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("y"));
    open.fieldByName(QStringLiteral("Note")).setString(QStringLiteral("y2"));
    // The post writes to the row the cursor was on: the stored notes are y2 and z.
    open.post();
    QStringList stored;
    QSqlQuery all = c().exec(QStringLiteral("SELECT \"Note\" FROM \"Notes\" ORDER BY \"Note\""));
    while (all.next())
        stored << all.value(0).toString();
    EXPECT_EQ(stored, (QStringList{"y2", "z"}));
}

// Refuses opening Families, any post that changes Comments, every delete, and every read of
// Comments; a std::nullopt return allows the action.
class RightsPolicy : public AccessPolicy {
public:
    std::optional<QString> refuseOpen(const QString& table) const override
    {
        return table == QLatin1String("Families") ? std::optional<QString>(QStringLiteral("No families")) : std::nullopt;
    }
    std::optional<QString> refusePost(const QString&, const QStringList& changed) const override
    {
        return changed.contains(QStringLiteral("Comments")) ? std::optional<QString>(QStringLiteral("No comments"))
                                                            : std::nullopt;
    }
    std::optional<QString> refuseDelete(const QString&) const override { return QStringLiteral("Read only"); }
    std::optional<QString> refuseRead(const QString&, const QString& field) const override
    {
        return field == QLatin1String("Comments") ? std::optional<QString>(QStringLiteral("Hidden")) : std::nullopt;
    }
};

TEST_P(TableTest, AccessPolicyRefusesWithRightsErrors)
{
    // The policy is set on the connection, so every Table made on c() after this is checked
    // against it.
    c().setAccessPolicy(std::make_shared<RightsPolicy>());
    Table families(c(), qel::test::familiesDef());
    EXPECT_THROW(families.open(), RightsError);
    // A refused open leaves the table closed.
    EXPECT_FALSE(families.isOpen());

    Table t(c(), qel::test::peopleDef());
    t.open();
    EXPECT_THROW(t.fieldByName(QStringLiteral("Comments")).asString(), RightsError);
    // valueAt returns null for the hidden field instead of throwing.
    EXPECT_TRUE(t.valueAt(0, t.requireField(QStringLiteral("Comments"))).isNull());
    EXPECT_THROW(t.deleteRecord(), RightsError);
    t.edit();
    t.fieldByName(QStringLiteral("Goes By")).setString(QStringLiteral("Annie"));
    t.post(); // no comment changed
    // A change the group may not make is refused as it is made, not at the save after it.
    t.edit();
    try {
        // The refusal comes as the field is set: the kind is Rights, and the edit stays in Edit
        // state with nothing modified.
        t.fieldByName(QStringLiteral("Comments")).setString(QStringLiteral("secret"));
        FAIL() << "refused only at the save";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Rights);
        EXPECT_EQ(e.userMessage(), QStringLiteral("No comments"));
    }
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_FALSE(t.isModified());
    t.cancel();
    // Clears the policy so the connection ends without it.
    c().setAccessPolicy(nullptr);
}

TEST_P(TableTest, WholeTableOperationsNeedSoleUse)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // Both calls need sole use: emptying while shared throws, and sole use cannot be switched on
    // while the table is open.
    EXPECT_THROW(t.emptyTable(), UsageError);
    EXPECT_THROW(t.setExclusive(true), UsageError);
    t.close();
    t.setExclusive(true);
    t.open();
    t.reindex();
    t.deleteRecord();
    // After the delete and pack four rows remain.
    t.pack();
    EXPECT_EQ(t.recordCount(), 4);
    t.emptyTable();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.totalRecordCount(), 0);
    // An empty table sets bof() and eof() together.
    EXPECT_TRUE(t.bof() && t.eof());
}

// Each test runs once for each backend, named by backendName.
INSTANTIATE_TEST_SUITE_P(Engines, TableTest, ::testing::ValuesIn(qel::test::allBackends()), qel::test::backendName);

} // namespace
