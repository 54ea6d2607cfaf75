// What keeps stored rows and cursors honest when more than one thing writes: rollbacks, sole-use
// clears and their key counters, two workstations editing one row, and write transactions that
// wait for each other.
#include "PeopleBackendTest.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

class TableSafetyTest : public qel::test::PeopleBackendTest {
protected:
    int stored(const QString& table) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(); }
};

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
        EXPECT_EQ(people.recordCount(), 6);
        EXPECT_EQ(families.recordCount(), 1);
    } // not committed
    EXPECT_EQ(stored(QStringLiteral("People")), 5);
    EXPECT_EQ(people.recordCount(), 5);
    EXPECT_EQ(families.recordCount(), 2);
    EXPECT_EQ(names.recordCount(), 5);
    EXPECT_TRUE(people.locate({QStringLiteral("Last Name")}, {QStringLiteral("baker")}));

    // A savepoint's rollback too, and the current row is kept where it survives.
    Transaction outer(c());
    people.findKey({QStringLiteral("carter"), QStringLiteral("jim")});
    {
        Transaction inner(c());
        people.edit();
        people.setValue(QStringLiteral("Goes By"), QStringLiteral("James"));
        people.post();
        people.insert();
        people.setValue(QStringLiteral("Last Name"), QStringLiteral("Zed"));
        people.post();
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
    families.setExclusive(true);
    families.open();
    families.emptyTable();
    families.append();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("First"));
    families.post();
    EXPECT_EQ(families.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 1);

    // An import clears and appends rows keeping their keys; later appends go on after them.
    families.emptyTable();
    for (const int key : {7, 3}) {
        families.append();
        families.setValue(QStringLiteral("Family ID Num"), key);
        families.setValue(QStringLiteral("Family Name"), QStringLiteral("Imported %1").arg(key));
        families.post();
    }
    families.append();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("Typed"));
    families.post();
    EXPECT_EQ(families.fieldByName(QStringLiteral("Family ID Num")).asInteger(), 8);
}

TEST_P(TableSafetyTest, PostOverAnotherUsersChangeFailsAndKeepsTheEdit)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
    ASSERT_TRUE(people.findKey({QStringLiteral("baker")}));
    people.edit();
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Zelda"));

    // Another workstation changes the same field, then an unrelated one.
    Connection other;
    db_.openPeer(other);
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ?, \"Start Time\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("Zoey"), QStringLiteral("10:30:00"), QStringLiteral("baker")});
    try {
        people.post();
        FAIL() << "the post overwrote another user's change";
    } catch (const ConflictError& e) {
        // It names what the other user changed and keeps what was typed.
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("changed by another user since you began editing it "
                                                            "(Goes By, Start Time)")))
            << qPrintable(e.userMessage());
        EXPECT_TRUE(e.userMessage().endsWith(QStringLiteral("What you typed:\rGoes By: Zelda"))) << qPrintable(e.userMessage());
    }
    EXPECT_EQ(people.state(), DatasetState::Edit);
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zelda"));
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT \"Goes By\" FROM \"People\" WHERE \"Last Name\" = ?"),
                           {QStringLiteral("baker")}).toString(),
              QStringLiteral("Zoey"));
    people.cancel(); // shows the other user's change
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zoey"));

    // A change of a field this post does not write is no conflict, nor is a blank read back as empty.
    people.edit();
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Zelda"));
    people.setValue(QStringLiteral("Comments"), QStringLiteral("Moved in May"));
    other.exec(QStringLiteral("UPDATE \"People\" SET \"Birth Date\" = ?, \"Comments\" = ? WHERE \"Last Name\" = ?"),
               {QStringLiteral("2001-03-03"), QString(QLatin1String("")), QStringLiteral("baker")});
    people.post();
    EXPECT_EQ(people.fieldByName(QStringLiteral("Goes By")).asString(), QStringLiteral("Zelda"));
    EXPECT_EQ(people.fieldByName(QStringLiteral("Birth Date")).asString(), QStringLiteral("2001-03-03"));
}

TEST_P(TableSafetyTest, WriteTransactionsWaitForEachOtherInsteadOfFailing)
{
    // Two workstations each read a count and then write. The first holds its unit of work open
    // a moment between the read and the write; the second must wait for it, not make either fail.
    std::atomic<bool> firstRead{false};
    QString firstFailure;
    std::thread first([&] {
        try {
            Connection mine;
            db_.openPeer(mine);
            Transaction work(mine);
            const int count = mine.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Families\"")).toInt();
            firstRead = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            mine.exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QStringLiteral("F%1").arg(count)});
            work.commit();
        } catch (const Error& e) {
            firstFailure = e.userMessage() + QLatin1Char(' ') + e.driverMessage();
        }
    });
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
    EXPECT_EQ(stored(QStringLiteral("Families")), 4);
}

TEST_P(TableSafetyTest, SwitchingBackToAnIndexNeverShowsRowsFromBeforeAChange)
{
    Table people(c(), qel::test::peopleDef());
    people.open();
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
    people.setIndexName(byFamily); // back and forth: the same rows
    EXPECT_EQ(order(), (QStringList{"Jim", "Amy", "Zoe", "Ann", "Bob"}));
    ASSERT_TRUE(people.locate({QStringLiteral("Goes By")}, {QStringLiteral("Zoe")}));
    people.edit();
    people.setValue(QStringLiteral("Family ID Num"), 3);
    people.post();
    people.setIndexName(byName);
    people.first();
    people.deleteRecord(); // Ann
    people.setIndexName(byFamily);
    EXPECT_EQ(order(), (QStringList{"Jim", "Amy", "Bob", "Zoe"}));
    people.setIndexName(byName);
    EXPECT_EQ(order(), (QStringList{"Bob", "Zoe", "Amy", "Jim"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, TableSafetyTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
