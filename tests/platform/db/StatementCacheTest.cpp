// The statements a connection keeps prepared: never re-run under a reader that still reads them,
// never handed out once what they were prepared on may be gone (a table made again, a rollback, a
// connection opened again or lost), and never holding a table once read.
#include "support/Backends.h"

#include "platform/db/Ddl.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/TableCopy.h"
#include "platform/db/Transaction.h"

#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

TableDef cachedPeopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Last Name"), FieldType::Text, 25},
        {QStringLiteral("Spouse ID Num"), FieldType::Int32},
    };
    return t;
}

// Adams and Baker, Carter and Davis are couples; Evans is single.
void addCouples(Connection& c)
{
    c.createTable(cachedPeopleDef());
    const QString insert = QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"Spouse ID Num\") VALUES (?, ?)");
    const std::pair<const char*, QVariant> people[] = {
        {"Adams", 2}, {"Baker", 1}, {"Carter", 4}, {"Davis", 3}, {"Evans", QVariant()}};
    for (const auto& [name, spouse] : people)
        c.exec(insert, {QString::fromLatin1(name), spouse});
}

const QString PeopleFrom = QStringLiteral("SELECT \"Indiv ID Num\", \"Last Name\", \"Spouse ID Num\" FROM \"People\" "
                                          "WHERE \"Indiv ID Num\" >= ? ORDER BY \"Indiv ID Num\"");

// The session's search path on a server (where each test keeps its tables), to set again on a
// session of its own; nothing on SQLite.
QString searchPath(const Connection& c)
{
    return c.dialect().name == Dialect::postgres().name
               ? c.scalar(QStringLiteral("SELECT current_setting('search_path')")).toString()
               : QString();
}

void setSearchPath(Connection& c, const QString& path)
{
    if (!path.isEmpty())
        c.exec(QStringLiteral("SET search_path TO ") + path);
}

class StatementCacheTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!db_.open(GetParam(), reason))
            GTEST_SKIP() << reason;
        addCouples(c());
    }
    Connection& c() { return db_.connection(); }
    // The names read by the statement of `sql` from id `from` on.
    QStringList namesFrom(const QString& sql, int from)
    {
        const CachedQuery q = c().run(sql, {from});
        QStringList names;
        while (q->next())
            names << q->value(1).toString();
        return names;
    }
    BackendDatabase db_;
};

// A loop over people that reads each one's spouse by the same statement: the inner read gets a
// statement of its own, and the outer one goes on where it was.
TEST_P(StatementCacheTest, ANestedReadOfTheSameStatementNeverRunsUnderItsReader)
{
    for (int pass = 0; pass < 2; ++pass) {
        QStringList couples;
        const CachedQuery people = c().run(PeopleFrom, {1});
        while (people->next()) {
            QString line = people->value(1).toString();
            if (!people->value(2).isNull()) {
                const CachedQuery spouse = c().run(PeopleFrom, {people->value(2)});
                ASSERT_TRUE(spouse->next());
                line += QLatin1Char('+') + spouse->value(1).toString();
            }
            couples << line;
        }
        EXPECT_EQ(couples, (QStringList{"Adams+Baker", "Baker+Adams", "Carter+Davis", "Davis+Carter", "Evans"}));
    }
    // Both statements were kept: the second pass prepared nothing more.
    EXPECT_EQ(c().cachedStatements(), 2);
    EXPECT_EQ(namesFrom(PeopleFrom, 4), (QStringList{"Davis", "Evans"}));
}

// A statement read only in part is reset when its reader is done: nothing holds the table, so it
// can be dropped and made again (a restore copies tables so), and the statement of the same text
// then reads the new table, whatever its columns are now.
TEST_P(StatementCacheTest, AStatementKeptBeforeATableWasMadeAgainReadsTheNewTable)
{
    const QString everyone = QStringLiteral("SELECT * FROM \"People\" WHERE \"Indiv ID Num\" >= ?");
    int columnsBefore = 0;
    {
        const CachedQuery q = c().run(everyone, {1});
        ASSERT_TRUE(q->next()); // and no further: the rest stays unread
        columnsBefore = q->record().count();
    }

    // The restore's way: the table dropped and made again from another set's copy, with a column more.
    BackendDatabase other;
    std::string reason;
    ASSERT_TRUE(other.open(Backend::SQLite, reason));
    TableDef wider = cachedPeopleDef();
    wider.fields << FieldDef{QStringLiteral("Goes By"), FieldType::Text, 15};
    other.connection().createTable(wider);
    other.connection().exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"Goes By\") VALUES (?, ?)"),
                            {QStringLiteral("Zeller"), QStringLiteral("Zed")});
    copyTable(other.connection(), c(), wider);
    {
        const CachedQuery q = c().run(everyone, {1});
        EXPECT_EQ(q->record().count(), columnsBefore + 1);
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(q->record().indexOf(QStringLiteral("Goes By"))).toString(), QStringLiteral("Zed"));
        EXPECT_FALSE(q->next());
    }

    // The schema upgrade's way: a column added.
    wider.fields << FieldDef{QStringLiteral("Suffix"), FieldType::Text, 6};
    c().exec(Ddl::addColumn(wider, wider.fields.last(), c().dialect()));
    EXPECT_EQ(c().run(everyone, {1})->record().count(), columnsBefore + 2);
}

// A table made inside work that was rolled back is gone: a statement kept on it is not used for
// the table of the same name made afterwards.
TEST_P(StatementCacheTest, AStatementKeptBeforeARollbackIsNotUsedAfterIt)
{
    TableDef later;
    later.name = QStringLiteral("Later");
    later.fields = {{QStringLiteral("Number"), FieldType::Int32}};
    const QString all = QStringLiteral("SELECT * FROM \"Later\" WHERE 1 = ?");
    {
        Transaction work(c());
        c().createTable(later);
        c().exec(QStringLiteral("INSERT INTO \"Later\" (\"Number\") VALUES (?)"), {7});
        EXPECT_EQ(c().scalar(all, {1}).toInt(), 7);
    } // rolled back
    EXPECT_THROW(c().scalar(all, {1}), DatabaseError);

    later.fields = {{QStringLiteral("Name"), FieldType::Text, 10}, {QStringLiteral("Number"), FieldType::Int32}};
    c().createTable(later);
    c().exec(QStringLiteral("INSERT INTO \"Later\" (\"Name\", \"Number\") VALUES (?, ?)"), {QStringLiteral("Eight"), 8});
    const CachedQuery q = c().run(all, {1});
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("Eight"));
    EXPECT_EQ(q->value(1).toInt(), 8);
}

// Rows read straight from a local engine keep their statement as run() does: read in part, it is
// reset when its reader is done, so another workstation can save meanwhile, and the statement read
// again sees what was saved. A server reads through run() alone.
TEST_P(StatementCacheTest, ADirectReadKeptPreparedHoldsNothingOnceRead)
{
    const auto firstName = [this] {
        auto rows = c().readDirect(PeopleFrom, {1});
        return rows && rows->next() ? rows->value(1).toString() : QString();
    };
    if (GetParam() != Backend::SQLite) {
        EXPECT_FALSE(c().readDirect(PeopleFrom, {1}).has_value());
        return;
    }
    EXPECT_EQ(firstName(), QStringLiteral("Adams")); // and no further: the rest stays unread
    Connection other;
    other.openSqlite(c().databaseFile());
    other.exec(QStringLiteral("DELETE FROM \"People\" WHERE \"Last Name\" = ?"), {QStringLiteral("Adams")});
    EXPECT_EQ(firstName(), QStringLiteral("Baker"));
}

// A connection opened again (after a restore) prepares anew: no statement of the old one survives.
TEST_P(StatementCacheTest, AConnectionOpenedAgainKeepsNoStatementOfTheOldOne)
{
    EXPECT_EQ(namesFrom(PeopleFrom, 5), QStringList{"Evans"});
    ASSERT_GT(c().cachedStatements(), 0);
    const QString path = searchPath(c());
    c().reopen(c().openedOn());
    EXPECT_EQ(c().cachedStatements(), 0);
    setSearchPath(c(), path);
    EXPECT_EQ(namesFrom(PeopleFrom, 5), QStringList{"Evans"});

    c().close();
    EXPECT_EQ(c().cachedStatements(), 0);
    EXPECT_THROW(c().run(PeopleFrom, {5}), UsageError);
}

// The server ends the session: the statements prepared on it went with it, and the session made
// again prepares its own. Outside a transaction the statement that finds the session ended makes
// it again and runs; inside one, the work before it went with the session, so it fails and says so.
TEST_P(StatementCacheTest, AServerConnectionLostAndMadeAgainPreparesAnew)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "only a server connection can be lost";
    EXPECT_EQ(namesFrom(PeopleFrom, 5), QStringList{"Evans"});
    const QString path = searchPath(c());
    Connection peer;
    db_.openPeer(peer);
    const auto endSession = [&] {
        peer.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {c().scalar(QStringLiteral("SELECT pg_backend_pid()"))});
    };

    endSession();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT 7 + ?"), {1}).toInt(), 8);
    EXPECT_FALSE(c().isLost());
    EXPECT_EQ(c().cachedStatements(), 1);
    setSearchPath(c(), path);
    EXPECT_EQ(namesFrom(PeopleFrom, 5), QStringList{"Evans"});

    {
        Transaction work(c());
        endSession();
        EXPECT_THROW(namesFrom(PeopleFrom, 5), UnreachableError);
        EXPECT_TRUE(c().isLost());
        EXPECT_EQ(c().cachedStatements(), 0);
    }
    QThread::msleep(Connection::ReconnectPauseMs + 100); // a lost connection tries again only after its pause
    setSearchPath(c(), path); // connects again
    EXPECT_FALSE(c().isLost());
    EXPECT_EQ(namesFrom(PeopleFrom, 5), QStringList{"Evans"});
}

// The cache stays within its bound, the least recently used going first; a statement being read
// is never put out.
TEST_P(StatementCacheTest, KeepsAtMostItsCapacityAndNeverDropsAStatementBeingRead)
{
    const CachedQuery held = c().run(PeopleFrom, {1});
    ASSERT_TRUE(held->next());
    for (int i = 0; i < StatementCache::Capacity + 10; ++i)
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) + %1 FROM \"People\" WHERE \"Indiv ID Num\" >= ?").arg(i), {1})
                      .toInt(),
                  5 + i);
    EXPECT_EQ(c().cachedStatements(), StatementCache::Capacity);
    QStringList rest;
    while (held->next())
        rest << held->value(1).toString();
    EXPECT_EQ(rest, (QStringList{"Baker", "Carter", "Davis", "Evans"}));
}

// A statement that fails is not kept: the next run of its text prepares again.
TEST_P(StatementCacheTest, AFailedStatementIsPreparedAgainAtItsNextRun)
{
    const QString later = QStringLiteral("SELECT COUNT(*) FROM \"Later\" WHERE \"Number\" = ?");
    EXPECT_THROW(c().scalar(later, {1}), DatabaseError);
    TableDef table;
    table.name = QStringLiteral("Later");
    table.fields = {{QStringLiteral("Number"), FieldType::Int32}};
    c().createTable(table);
    EXPECT_EQ(c().scalar(later, {1}).toInt(), 0);
    // Values of the wrong kind fail at the run, after the statement was prepared.
    EXPECT_THROW(c().scalar(later, {QStringLiteral("one"), 2}), DatabaseError);
    EXPECT_EQ(c().scalar(later, {1}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementCacheTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
