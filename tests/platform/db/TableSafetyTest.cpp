// What keeps stored rows and cursors honest when more than one thing writes: rollbacks, sole-use
// clears and their key counters, two workstations editing one row, and write transactions that
// wait for each other.
#include "PeopleBackendTest.h"

#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

// Fixture for the safety tests. Each test runs once per backend on the shared People and Families
// rows, and opens a second connection with openPeer wherever another workstation has to write.
class TableSafetyTest : public qel::test::PeopleBackendTest {
protected:
    // Counts rows with a direct SQL COUNT and no cursor, so a test can compare what is stored with
    // what each open cursor reports. The table name is placed inside double quotes, so names with
    // spaces work.
    int stored(const QString& table) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(); }
};

// Three cursors of different kinds (two Tables and a Query) are opened before the transaction, so
// a rollback has to bring back the counts of cursors that never took part in it.
TEST_P(TableSafetyTest, RollbackPutsEveryCursorBackInStep)
{
    Table people(c(), qel::test::peopleDef());
    Table families(c(), qel::test::familiesDef());
    Query names(c());
    names.setSql(QStringLiteral("SELECT \"Last Name\" FROM \"People\""));
    people.open();
    families.open();
    names.open();
    people.findKey({QStringLiteral("baker")});
    {
        Transaction work(c());
        people.append();
        people.setValue(QStringLiteral("Last Name"), QStringLiteral("Aaron"));
        people.post();
        families.last();
        families.deleteRecord();
        // Inside the transaction each cursor sees its own writes: 5 people plus Aaron makes 6, and
        // 2 families less the one deleted makes 1.
        EXPECT_EQ(people.recordCount(), 6);
        EXPECT_EQ(families.recordCount(), 1);
    } // not committed
    // The transaction's scope ended without a commit, and these expectations rely on its
    // destructor undoing the work. The stored count, and every cursor's count, go back to the
    // figures from before it.
    EXPECT_EQ(stored(QStringLiteral("People")), 5);
    EXPECT_EQ(people.recordCount(), 5);
    EXPECT_EQ(families.recordCount(), 2);
    EXPECT_EQ(names.recordCount(), 5);
    EXPECT_TRUE(people.locate({QStringLiteral("Last Name")}, {QStringLiteral("baker")}));

    // A savepoint's rollback too, and the current row is kept where it survives.
    Transaction outer(c());
    // Positions on carter/jim inside the outer transaction, so the inner rollback must restore
    // both the row's values and a current row that still exists.
    people.findKey({QStringLiteral("carter"), QStringLiteral("jim")});
    {
        // Opened while outer is open, this is the savepoint. Its rollback must undo the edit and
        // the insert and leave outer open for its commit.
        Transaction inner(c());
        people.edit();
        people.setValue(QStringLiteral("Goes By"), QStringLiteral("James"));
        people.post();
        people.insert();
        people.setValue(QStringLiteral("Last Name"), QStringLiteral("Zed"));
        people.post();
        // Both the Goes By edit and the inserted Zed are undone: after outer commits, the count is
        // back to 5 and carter/jim reads "Jim" again.
        inner.rollback();
    }
    outer.commit();
    EXPECT_EQ(people.recordCount(), 5);
    people.findKey({QStringLiteral("carter"), QStringLiteral("jim")});
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Jim"));
}

TEST_P(TableSafetyTest, EmptyingRestartsTheKeyCounterAndExplicitKeysMoveItOn)
{
    Table families(c(), qel::test::familiesDef());
    // The table is opened for sole use before emptyTable runs.
    families.setExclusive(true);
    families.open();
    families.emptyTable();
    families.append();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("First"));
    families.post();
    // After emptying, the key counter starts again, so the first typed row gets key 1.
    EXPECT_EQ(families.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 1);

    // An import clears and appends rows keeping their keys; later appends go on after them.
    families.emptyTable();
    // Explicit keys are posted out of order (7, then 3) to check that the counter follows the
    // highest key and not the last one posted.
    for (const int key : {7, 3}) {
        families.append();
        families.setValue(QStringLiteral("Family ID Num"), key);
        families.setValue(QStringLiteral("Family Name"), QStringLiteral("Imported %1").arg(key));
        families.post();
    }
    families.append();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("Typed"));
    families.post();
    // The next key is worked out from the highest key present, not from the last posted: max(7, 3)
    // + 1 = 8.
    EXPECT_EQ(families.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 8);
}

TEST_P(TableSafetyTest, PostOverAnotherUsersChangeIsRefusedAndShowsTheStoredRow)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
    ASSERT_TRUE(people.findKey({QStringLiteral("baker")}));
    people.edit();
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Zelda"));

    // Another workstation changes the same field, then an unrelated one.
    Connection other;
    // A second connection on the same database stands in for another workstation. This cursor is
    // not told about its writes.
    db_.openPeer(other);
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ?, \"Start Time\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("Zoey"), QStringLiteral("10:30:00"), QStringLiteral("baker")});
    try {
        people.post();
        FAIL() << "the post overwrote another user's change";
    } catch (const ConflictError& e) {
        // The message names the field that conflicts, its stored value (Zoey), the value shown
        // before the edit (Zoe) and every value typed. Lines are separated by carriage returns.
        EXPECT_EQ(e.userMessage(),
                  QStringLiteral("\"Goes By\" was changed and saved elsewhere (another workstation or window) since this "
                                 "window showed it, so your change was not taken. The window now shows what is stored; "
                                 "make your change again on it if it is still needed.\r\rStored now: Zoey\r"
                                 "Shown here before: Zoe\r\rWhat you typed:\rGoes By: Zelda"));
    }
    // The row is browsed again, as stored.
    EXPECT_EQ(people.state(), DatasetState::Browse);
    // A refused post drops the edit and re-reads the row, so every field shows the stored value,
    // including the unrelated Start Time.
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zoey"));
    EXPECT_EQ(people.fieldByName(QStringLiteral("Start Time")).asString(), QStringLiteral("10:30:00"));
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Goes By\" FROM \"People\" WHERE \"Last Name\" = ?"),
                           {QStringLiteral("baker")}).toString(),
              QStringLiteral("Zoey"));

    // A change of a field this post does not write is no conflict, nor is a blank read back as empty.
    people.edit();
    // This post writes Goes By and Comments. Elsewhere only Birth Date changes and Comments is set
    // to an empty string, and the empty string must count as equal to the blank that was shown.
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Zelda"));
    people.setValue(QStringLiteral("Comments"), QStringLiteral("Moved in May"));
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Birth Date\" = ?, \"Comments\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("2001-03-03"), QString(QLatin1String("")), QStringLiteral("baker")});
    // No conflict here, because the Goes By value compared is the Zoey re-read after the refusal,
    // not the Zoe shown earlier.
    people.post();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zelda"));
    EXPECT_EQ(people.fieldByName(QStringLiteral("Birth Date")).asString(), QStringLiteral("2001-03-03"));
}

// The row as the cursor showed it is what the edit begins from: another user's change made before
// the edit began is refused as one made after it, in the words of the field's type, and nothing of
// the edit is written but for what it tells.
TEST_P(TableSafetyTest, ARowChangedElsewhereAfterItWasShownRefusesTheChangesMadeOnIt)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
    ASSERT_TRUE(people.findKey({QStringLiteral("carter"), QStringLiteral("Jim")}));
    // This read is what the cursor showed. The conflict check later compares against this value,
    // not against what is stored when the edit begins.
    EXPECT_EQ(people.fieldByName(QStringLiteral("Birth Date")).asString(), QStringLiteral("1970-05-01")); // shown

    Connection other;
    db_.openPeer(other);
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Birth Date\" = ?, \"Pledge\" = ?, \"Goes By\" = ? "
                              "WHERE \"Goes By\" = ?"),
               {QStringLiteral("1971-06-02"), qlonglong(24000000), QStringLiteral("James"), QStringLiteral("Jim")});

    // The edit begins after the peer's write, but it starts from the shown 1970-05-01, as the
    // assertion below checks.
    people.edit();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Birth Date")).asString(), QStringLiteral("1970-05-01"))
        << "the edit shows what was shown";
    people.setValue(QStringLiteral("Birth Date"), QDate(1970, 5, 2));
    people.setValue(QStringLiteral("Pledge"), qlonglong(21000000));
    people.setValue(QStringLiteral("Comments"), QStringLiteral("Sings bass"));
    try {
        people.post();
        FAIL() << "the post wrote over another user's change";
    } catch (const ConflictError& e) {
        EXPECT_TRUE(e.userMessage().startsWith(QStringLiteral("\"Birth Date\" was changed and saved elsewhere")))
            << qPrintable(e.userMessage());
        // Conflicts are listed field by field in definition order, Birth Date before Pledge.
        // Values are written in each field's display format, not as stored text.
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Stored now: 6/2/1971\rShown here before: 5/1/1970\r\r\"Pledge\"")))
            << qPrintable(e.userMessage());
        // "(empty)" means the shown Pledge was null. Comments is listed only under what was typed,
        // because nobody else changed it.
        EXPECT_TRUE(e.userMessage().endsWith(QStringLiteral("Stored now: 2,400.00\rShown here before: (empty)\r\r"
                                                            "What you typed:\rBirth Date: 5/2/1970\rPledge: 2,100.00\r"
                                                            "Comments: Sings bass")))
            << qPrintable(e.userMessage());
    }
    EXPECT_EQ(people.state(), DatasetState::Browse);
    EXPECT_EQ(people.fieldByName(QStringLiteral("Birth Date")).asString(), QStringLiteral("1971-06-02"));
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("James"));
    // A fresh edit on the re-read row that touches only Comments goes through. It is the only
    // write this test makes from the cursor.
    people.edit();
    people.setValue(QStringLiteral("Comments"), QStringLiteral("Sings bass"));
    people.post();

    const auto stored = [&](const char* field) {
        return other.scalar(QStringLiteral("SELECT \"%1\" FROM \"People\" WHERE \"Goes By\" = ?").arg(QLatin1String(field)),
                            {QStringLiteral("James")});
    };
    // Birth Date and Pledge keep the peer's values, so nothing of the refused edit reached
    // storage.
    EXPECT_EQ(stored("Birth Date").toString(), QStringLiteral("1971-06-02"));
    EXPECT_EQ(stored("Pledge").toLongLong(), 24000000);
    EXPECT_EQ(stored("Comments").toString(), QStringLiteral("Sings bass"));
}

// What only this cursor changed, a row it read ahead but never gave out, and what the program
// stamps at the save are no other user's change.
TEST_P(TableSafetyTest, OwnChangesRowsNeverShownAndStampsAreNotRefused)
{
    Connection other;
    db_.openPeer(other);
    const auto otherWrites = [&](const char* field, const QVariant& value) {
        other.exec(QStringLiteral("UPDATE \"People\" SET \"%1\" = ? WHERE \"Goes By\" = ?").arg(QLatin1String(field)),
                   {value, QStringLiteral("Bob")});
    };
    const auto write = [](Table& people, const QString& comments) {
        people.edit();
        people.setValue(QStringLiteral("Comments"), comments);
        people.post();
    };
    // Four ways of writing that must not be refused. If readAhead is set, the loop skips the step
    // that shows the row, so the case controls what the cursor has read.
    const struct {
        const char* name;
        std::function<void(Table&)> road;
        bool readAhead = false;
    } cases[] = {
        {"posted twice",
         [&](Table& people) {
             // A second post compares against the values this cursor itself just posted, not
             // against the first value read.
             write(people, QStringLiteral("Tenor"));
             write(people, QStringLiteral("Bass"));
         }},
        {"set twice in one edit",
         [&](Table& people) {
             people.edit();
             people.setValue(QStringLiteral("Comments"), QStringLiteral("Tenor"));
             people.setValue(QStringLiteral("Comments"), QStringLiteral("Bass"));
             people.post();
         }},
        {"read ahead, never shown",
         [&](Table& people) {
             people.first();
             // Reading the first row also reads the rows after it, Bob's included. Bob's row is
             // never shown before the peer writes Alto.
             people.fieldByName(QStringLiteral("Comments")).asString(); // reads the rows after it too
             otherWrites("Comments", QStringLiteral("Alto"));
             // Arriving on the row that was read ahead must pick up Alto as the shown value, or
             // the post of Bass would be refused.
             ASSERT_TRUE(people.findKey({QStringLiteral("adams"), QStringLiteral("Bob")}));
             write(people, QStringLiteral("Bass"));
         },
         true},
        {"stamped at the save",
         [&](Table& people) {
             // The beforePost hook sets Birth Date during the save. The peer changed Birth Date
             // after it was shown, yet a value stamped at save is not checked against that change.
             people.events().beforePost = [](Table& t, Refusal&) { t.setValue(QStringLiteral("Birth Date"), QDate(2009, 7, 1)); };
             people.fieldByName(QStringLiteral("Birth Date")).asString();
             otherWrites("Birth Date", QStringLiteral("1999-09-09"));
             write(people, QStringLiteral("Bass"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears Bob's Comments before each case, so every case starts from the same stored value.
        otherWrites("Comments", QVariant());
        // Uses this->c() because the loop variable c hides the fixture's c().
        Table people(this->c(), qel::test::peopleDef());
        people.open();
        if (!c.readAhead) {
            ASSERT_TRUE(people.findKey({QStringLiteral("adams"), QStringLiteral("Bob")}));
            people.fieldByName(QStringLiteral("Comments")).asString(); // shown
        }
        // The ASSERTs inside a case's lambda return only from that lambda, so a failed case is
        // still followed by the state and stored-value checks below.
        EXPECT_NO_THROW(c.road(people));
        EXPECT_EQ(people.state(), DatasetState::Browse);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Comments\" FROM \"People\" WHERE \"Goes By\" = ?"), {QStringLiteral("Bob")})
                      .toString(),
                  QStringLiteral("Bass"));
    }
}

// A road that starts from what is stored reads the row again: the fields not being changed show the
// stored values, and a change made on an older value is still refused.
TEST_P(TableSafetyTest, ARowReadAgainShowsWhatIsStoredAndKeepsTheEdit)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
    ASSERT_TRUE(people.findKey({QStringLiteral("baker")}));
    people.fieldByName(QStringLiteral("Comments")).asString();
    // Counts rowChanged emissions, which a grid would listen to.
    QSignalSpy changedRows(&people, &Table::rowChanged);
    Connection other;
    db_.openPeer(other);
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Comments\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("Holy Spirit"), QStringLiteral("baker")});
    // Re-reading the current row emits one rowChanged and shows the peer's Comments.
    people.refreshRow();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QStringLiteral("Holy Spirit"));
    EXPECT_EQ(changedRows.size(), 1);

    people.edit();
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Zelda"));
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Comments\" = ?, \"Goes By\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("Holy Spirit, Prayer"), QStringLiteral("Zoey"), QStringLiteral("baker")});
    // During an edit, refreshRow shows stored values for fields not being edited and keeps the
    // typed Zelda. The compare value for Goes By stays the older one, so the post is refused.
    people.refreshRow();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QStringLiteral("Holy Spirit, Prayer"));
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zelda"));
    EXPECT_THROW(people.post(), ConflictError);

    // The list changed again on the stored one; another user's change of another field stays.
    people.edit();
    // Builds the new list from the stored Comments. Since the value changed is the one now stored,
    // the post succeeds.
    people.setValue(QStringLiteral("Comments"), people.fieldByName(QStringLiteral("Comments")).asString() + QStringLiteral(", Baptism"));
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("Zoe"), QStringLiteral("baker")});
    // Goes By was changed elsewhere, but this post does not write it, so the peer's Zoe stays.
    people.post();
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Comments\" FROM \"People\" WHERE \"Last Name\" = ?"),
                           {QStringLiteral("baker")}).toString(),
              QStringLiteral("Holy Spirit, Prayer, Baptism"));
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Goes By\" FROM \"People\" WHERE \"Last Name\" = ?"),
                           {QStringLiteral("baker")}).toString(),
              QStringLiteral("Zoe"));

    // A row another user deleted is not there to be read again: the cursor says so and keeps it.
    other.exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" = ?"), {QStringLiteral("baker")});
    // refreshRow returns false for a row deleted elsewhere and leaves the last values on the
    // cursor.
    EXPECT_FALSE(people.refreshRow());
    EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QStringLiteral("Holy Spirit, Prayer, Baptism"));
}

// A row read before the program last waited for the user (read ahead, or shown and left) is read
// again as the cursor arrives on it, whichever way it arrives: it shows what another desk saved
// meanwhile, a grid hears of it, and an edit of it is saved without a refusal.
TEST_P(TableSafetyTest, ARowArrivedOnAfterTheProgramWaitedIsShownAsStoredNow)
{
    Connection other;
    db_.openPeer(other);
    // Moves the cursor to the row with this Last Name and Goes By.
    const auto at = [](Table& people, const char* last, const char* goesBy) {
        ASSERT_TRUE(people.findKey({QString::fromLatin1(last), QString::fromLatin1(goesBy)}));
    };
    const struct {
        const char* name;
        std::pair<const char*, const char*> start;
        // All roads arrive on a different row from their start, except "bookmark" and "away and
        // back", which come back to Bob.
        const char* target; // Goes By of the row arrived on
        std::function<void(Table&)> arrive;
    } roads[] = {
        {"next", {"adams", "Ann"}, "Bob", [](Table& t) { t.next(); }},
        {"prior", {"baker", "Zoe"}, "Bob", [](Table& t) { t.prior(); }},
        {"first", {"baker", "Zoe"}, "Ann", [](Table& t) { t.first(); }},
        {"last", {"adams", "Ann"}, "Jim", [](Table& t) { t.last(); }},
        {"moveTo", {"adams", "Ann"}, "Bob", [](Table& t) { ASSERT_TRUE(t.moveTo(1)); }},
        {"findKey", {"carter", "Jim"}, "Bob", [&](Table& t) { at(t, "adams", "Bob"); }},
        {"findNearest", {"carter", "Jim"}, "Zoe", [](Table& t) { ASSERT_TRUE(t.findNearest({QStringLiteral("b")})); }},
        {"locate", {"carter", "Jim"}, "Bob",
         [](Table& t) { ASSERT_TRUE(t.locate({QStringLiteral("Goes By")}, {QStringLiteral("Bob")})); }},
        {"locate by a filter", {"carter", "Jim"}, "Bob",
         [](Table& t) { ASSERT_TRUE(t.locate(Filter::where(QStringLiteral("Goes By"), Op::Equal, QStringLiteral("Bob")))); }},
        {"bookmark", {"adams", "Bob"}, "Bob",
         [](Table& t) {
             const auto mark = t.bookmark();
             ASSERT_TRUE(t.gotoBookmark(*mark));
         }},
        {"away and back", {"adams", "Bob"}, "Bob",
         [](Table& t) {
             t.next();
             t.prior();
         }},
    };
    // Each road gets a fresh cursor after all Comments are nulled. The first read also reads the
    // rows ahead, and the start row is shown before the wait.
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const QString target = QString::fromLatin1(road.target);
        other.exec(QStringLiteral("UPDATE \"People\" SET \"Comments\" = NULL"));
        Table people(c(), qel::test::peopleDef());
        people.open();
        EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QString()); // reads the rows after it too
        at(people, road.start.first, road.start.second);
        EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QString());
        // Handling events stands for the program waiting for the user. Rows read before it are
        // read again when the cursor arrives on them.
        QCoreApplication::processEvents(); // the program waits for the user; the other desk saves
        other.exec(QStringLiteral("UPDATE \"People\" SET \"Comments\" = ? WHERE \"Goes By\" = ?"),
                   {QStringLiteral("B-saved"), target});
        // The spy is made after the peer's write, so it counts only the single emission caused by
        // arriving.
        QSignalSpy changedRows(&people, &Table::rowChanged);
        road.arrive(people);
        ASSERT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), target);
        EXPECT_EQ(people.fieldByName(QStringLiteral("Comments")).asString(), QStringLiteral("B-saved"));
        EXPECT_EQ(changedRows.size(), 1) << "a grid hears of the row arrived on";

        people.edit();
        people.setValue(QStringLiteral("Comments"), QStringLiteral("A-saved"));
        // The arrival re-read made B-saved the shown value, so the edit has nothing to conflict
        // with.
        EXPECT_NO_THROW(people.post());
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Comments\" FROM \"People\" WHERE \"Goes By\" = ?"), {target}).toString(),
                  QStringLiteral("A-saved"));
    }
}

// The refresh button of a household shows its people as stored now too, and theirs in turn.
TEST_P(TableSafetyTest, ARefreshReadsTheDetailsAgain)
{
    Table families(c(), qel::test::familiesDef());
    Table people(c(), qel::test::peopleDef());
    // Linked to people below by Family ID Num, so its rows follow the person shown. This gives two
    // levels of detail under families.
    Query sameFamily(c()); // the people of the household of the person shown
    Select everyone(c(), QStringLiteral("People"));
    everyone.allColumns(QStringLiteral("People"));
    sameFamily.setSelect(everyone);
    families.open();
    people.setMasterLink(families, QStringLiteral("Family ID Num"));
    people.open();
    sameFamily.setMasterLink(people, QStringLiteral("Family ID Num"));
    sameFamily.open();
    ASSERT_TRUE(families.findKey({QStringLiteral("Carter")}));
    people.last();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Jim"));
    // Carter's household has 3 people before the peer writes.
    EXPECT_EQ(sameFamily.recordCount(), 3);

    Connection other;
    db_.openPeer(other);
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ? WHERE \"Goes By\" = ?"),
               {QStringLiteral("James"), QStringLiteral("Jim")});
    // The peer renames Jim and adds Kim to family 1, which is Carter, so both levels of detail
    // have a new row to find.
    other.exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\") VALUES (1, ?, ?)"),
               {QStringLiteral("Carter"), QStringLiteral("Kim")});
    // One refresh on the master reaches people and then sameFamily. People stays on the same
    // person, now James, and both counts rise to 4.
    families.refresh();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("James")) << "kept on the same person";
    EXPECT_EQ(people.recordCount(), 4);
    EXPECT_EQ(sameFamily.recordCount(), 4);
}

TEST_P(TableSafetyTest, WriteTransactionsWaitForEachOtherInsteadOfFailing)
{
    // Two workstations each read a count and then write. The first holds its unit of work open
    // a moment between the read and the write; the second must wait for it, not make either fail.
    std::atomic<bool> firstRead{false};
    QString firstFailure;
    // The thread opens its own connection, because the two units of work must come from separate
    // connections.
    std::thread first([&] {
        try {
            Connection mine;
            db_.openPeer(mine);
            Transaction work(mine);
            const int count = mine.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Families\"")).toInt();
            firstRead = true;
            // Keeps the first transaction open between its read and its write, for 300 ms, so the
            // second overlaps it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            mine.exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QStringLiteral("F%1").arg(count)});
            work.commit();
        } catch (const Error& e) {
            // Any error is caught and kept as text, so nothing is thrown out of the thread. Both
            // texts are checked after the join.
            firstFailure = e.userMessage() + QLatin1Char(' ') + e.driverMessage();
        }
    });
    // Waits until the first thread has read inside its transaction, so the second transaction is
    // sure to begin while the first is still open.
    while (!firstRead)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QString secondFailure;
    try {
        Connection mine;
        db_.openPeer(mine);
        Transaction work(mine);
        const int count = mine.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Families\"")).toInt();
        mine.exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QStringLiteral("G%1").arg(count)});
        work.commit();
    } catch (const Error& e) {
        secondFailure = e.userMessage() + QLatin1Char(' ') + e.driverMessage();
    }
    first.join();
    EXPECT_EQ(firstFailure, QString());
    EXPECT_EQ(secondFailure, QString());
    // The 2 stored families plus one insert from each workstation make 4.
    EXPECT_EQ(stored(QStringLiteral("Families")), 4);
}

TEST_P(TableSafetyTest, SwitchingBackToAnIndexNeverShowsRowsFromBeforeAChange)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
    // Walks the whole order from first to eof and collects Goes By, so each check sees every row
    // in the current index.
    auto order = [&people] {
        QStringList seen;
        for (people.first(); !people.eof(); people.next())
            seen << people.fieldByName(QStringLiteral("Goes By")).asString();
        return seen;
    };
    const QString byName = QStringLiteral("LAST NAME AND GOES BY ORDER");
    const QString byFamily = QStringLiteral("FAMILY ID NUM ORDER");
    people.setIndexName(byFamily);
    people.setIndexName(byName);
    // Switching away and back must give the current rows and order, not something held from
    // earlier.
    people.setIndexName(byFamily); // back and forth: the same rows
    EXPECT_EQ(order(), (QStringList{"Jim", "Amy", "Zoe", "Ann", "Bob"}));
    ASSERT_TRUE(people.locate({QStringLiteral("Goes By")}, {QStringLiteral("Zoe")}));
    people.edit();
    // Moves Zoe into family 3, which in the family index places her last.
    people.setValue(QStringLiteral("Family ID Num"), 3);
    people.post();
    people.setIndexName(byName);
    people.first();
    // The first row in name order is Ann. The delete happens under one index and must disappear
    // from the other one too.
    people.deleteRecord(); // Ann
    people.setIndexName(byFamily);
    EXPECT_EQ(order(), (QStringList{"Jim", "Amy", "Bob", "Zoe"}));
    people.setIndexName(byName);
    EXPECT_EQ(order(), (QStringList{"Bob", "Zoe", "Amy", "Jim"}));
}

// Runs every test once per backend in allBackends, each named by backendName.
INSTANTIATE_TEST_SUITE_P(Backends, TableSafetyTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
