// The table locks of a set on a server, between the set's own login and the logins of desks with
// rights of their own, once the server's administrator has closed the server's advisory locks.

#include "PeopleFixture.h"

#include "platform/db/Error.h"
#include "platform/db/RowHolds.h"
#include "platform/db/ServerTableLocks.h"
#include "platform/db/TableLock.h"
#include "platform/db/Transaction.h"
#include "support/ServerLogins.h"
#include "support/TestServer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace qel::db;

namespace {

const QString Families = QStringLiteral("Families");
const QString People = QStringLiteral("People");
const QString Hold = QStringLiteral("PeopleEntry"); // a named hold that is no table, judged by People

// A set as the README makes one: its login owns the database, makes the tables and the lock
// functions; the server's administrator closes the advisory locks; a desk's login reads and
// changes the tables.
class ServerTableLocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qel::test::testServer())
            GTEST_SKIP() << qel::test::NoTestServer;
        ASSERT_TRUE(database_.create());
        const ServerAddress owner = logins_.add(QStringLiteral("secretary"), database_.address());
        desk_ = logins_.add(QStringLiteral("desk"), database_.address());
        Connection administrator;
        administrator.openServer(database_.address());
        administrator.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database_.address().database, owner.user));

        program_.openServer(owner);
        qel::test::seedPeople(program_);
        installTableLockFunctions(program_, {{Hold, People}});
        program_.exec(QStringLiteral("GRANT SELECT, UPDATE ON ALL TABLES IN SCHEMA public TO %1").arg(desk_.user));
        ASSERT_TRUE(advisoryLocksOpen(program_));
        closeAdvisoryLocks(administrator);
        ASSERT_FALSE(advisoryLocksOpen(program_));
        deskProgram_.openServer(desk_);
    }

    qint64 keyOf(const QString& name)
    {
        return program_.scalar(QStringLiteral("SELECT qel_table_lock_key(?)"), {name}).toLongLong();
    }

    qel::test::ServerLogins logins_;
    qel::test::ScratchDatabase database_;
    ServerAddress desk_;
    Connection program_;     // the set's own login, as every program of the set logs in today
    Connection deskProgram_; // a program logged in as the desk
};

TEST_F(ServerTableLocksTest, ADeskTakesNoAdvisoryLockOfItsOwnInAnyForm)
{
    const qint64 key = keyOf(Families);
    const QVariantList halves{int(key >> 32), int(key & 0xffffffff)};
    const std::pair<const char*, QVariantList> forms[] = {
        {"SELECT pg_try_advisory_lock(?)", {key}},
        {"SELECT pg_advisory_lock(?)", {key}},
        {"SELECT pg_try_advisory_lock_shared(?)", {key}},
        {"SELECT pg_advisory_lock_shared(?)", {key}},
        {"SELECT pg_try_advisory_xact_lock(?)", {key}},
        {"SELECT pg_advisory_xact_lock(?)", {key}},
        {"SELECT pg_try_advisory_xact_lock_shared(?)", {key}},
        {"SELECT pg_advisory_xact_lock_shared(?)", {key}},
        {"SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))", halves},
        {"SELECT pg_advisory_xact_lock_shared(CAST(? AS integer), CAST(? AS integer))", halves},
        {"SELECT pg_advisory_unlock(?)", {key}},
        {"SELECT pg_advisory_unlock_all()", {}},
    };
    for (const auto& [sql, values] : forms) {
        SCOPED_TRACE(sql);
        try {
            deskProgram_.exec(QString::fromLatin1(sql), values);
            ADD_FAILURE() << "the desk called it";
        } catch (const RightsError& e) {
            // The server's refusal is said as the right the desk lacks.
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("no right to the function pg_")))
                << qPrintable(e.userMessage());
        }
    }
    // Nothing was taken: the set's own login has the table to itself.
    EXPECT_NO_THROW(TableLock::acquire(program_, Families, LockMode::Exclusive));
}

TEST_F(ServerTableLocksTest, TheLockFunctionsTakeOnlyATableOfTheSetOrANamedHold)
{
    program_.exec(QStringLiteral("CREATE VIEW \"FamilyNames\" AS SELECT \"Family Name\" FROM \"Families\""));
    const QString sequence =
        program_.scalar(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'S' AND relname LIKE 'Families%'"))
            .toString();
    const QString index = program_.scalar(QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = ? "
                                                         "AND indexname LIKE '%NAME%'"),
                                          {Families})
                              .toString();
    ASSERT_FALSE(index.isEmpty());
    ASSERT_FALSE(sequence.isEmpty());
    for (const QString& name : {QStringLiteral("NoSuchTable"), QStringLiteral("FamilyNames"), sequence, index,
                                QStringLiteral("pg_authid"), QStringLiteral("pg_catalog.pg_class"),
                                QStringLiteral("public.Families"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        for (const bool sole : {true, false})
            EXPECT_THROW(deskProgram_.exec(QStringLiteral("SELECT qel_try_table_lock(?, ?)"), {name, sole}), DatabaseError);
        EXPECT_THROW(deskProgram_.exec(QStringLiteral("SELECT qel_table_unlock(?, ?)"), {name, true}), DatabaseError);
    }
    // A table and a named hold are taken, each on a key of its own.
    EXPECT_NE(keyOf(Families), keyOf(Hold));
    auto table = TableLock::acquire(deskProgram_, Families, LockMode::Exclusive);
    auto hold = TableLock::acquire(deskProgram_, Hold, LockMode::Exclusive);
    EXPECT_THROW(TableLock::acquire(program_, Hold, LockMode::Shared), LockError);
}

// The locking function runs with the owner's rights but asks the caller's: sole use needs a right
// to change the table (some columns are enough), a share a right to read it; a hold asks them of
// its table.
TEST_F(ServerTableLocksTest, EachLockAsksTheCallersOwnRightsOnItsTable)
{
    struct Case {
        const char* grant; // to the caller, on the set's owner; nothing for no right at all
        const QString& name;
        LockMode mode;
        bool taken;
    };
    const Case cases[] = {
        {nullptr, Families, LockMode::Shared, false},
        {nullptr, Families, LockMode::Exclusive, false},
        {"SELECT ON \"Families\"", Families, LockMode::Shared, true},
        {"SELECT ON \"Families\"", Families, LockMode::Exclusive, false},
        {"SELECT ON \"Families\"", People, LockMode::Shared, false},
        {"SELECT (\"Family Name\") ON \"Families\"", Families, LockMode::Shared, true},
        {"INSERT ON \"Families\"", Families, LockMode::Exclusive, true},
        {"INSERT ON \"Families\"", Families, LockMode::Shared, false},
        {"UPDATE (\"Family Name\") ON \"Families\"", Families, LockMode::Exclusive, true},
        {"DELETE ON \"Families\"", Families, LockMode::Exclusive, true},
        {"SELECT ON \"People\"", Hold, LockMode::Shared, true},
        {"SELECT ON \"People\"", Hold, LockMode::Exclusive, false},
        {"SELECT ON \"Families\"", Hold, LockMode::Shared, false},
        {"UPDATE ON \"People\"", Hold, LockMode::Exclusive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(QLatin1String(c.grant ? c.grant : "no right"), c.name,
                                                     c.mode == LockMode::Exclusive ? QStringLiteral("sole") : QStringLiteral("shared"))
                         .toStdString());
        const ServerAddress caller = logins_.add(QStringLiteral("caller"), database_.address());
        if (c.grant)
            program_.exec(QStringLiteral("GRANT %1 TO %2").arg(QLatin1String(c.grant), caller.user));
        Connection session;
        session.openServer(caller);
        try {
            const auto lock = TableLock::acquire(session, c.name, c.mode);
            EXPECT_TRUE(c.taken) << "taken without the right";
        } catch (const RightsError& e) {
            EXPECT_FALSE(c.taken) << qPrintable(e.userMessage());
            const QString judged = c.name == Hold ? People : c.name;
            EXPECT_EQ(e.userMessage(),
                      QStringLiteral("The database server refused this: your user group has no right to the table %1.").arg(judged));
        }
        // Whatever was asked, nothing is left held: the set's own login has every table to itself.
        EXPECT_NO_THROW(TableLock::acquire(program_, c.name, LockMode::Exclusive));
    }
}

// Locking a row asks a change right of the login itself, yet a login that may only read people
// (attendance, learning) writes rows that belong to a person: the set's function holds the person
// for it until its transaction ends, so that another desk's delete waits, and a person who is gone
// is seen as gone. A login without the right to read the key holds nothing.
// A row is held for a write that names it (a mark of a person's attendance): by a login that may
// read its key and add or change such rows, never by one that only reads.
TEST_F(ServerTableLocksTest, ALoginThatWritesRowsNamingAKeyHoldsItsRowAgainstADeleteUntilItsTransactionEnds)
{
    program_.exec(QStringLiteral("CREATE TABLE \"Marks\" (\"Indiv ID Num\" INTEGER, \"Event\" VARCHAR(20))"));
    const ServerAddress marker = logins_.add(QStringLiteral("marker"), database_.address());
    program_.exec(QStringLiteral("GRANT SELECT ON \"People\" TO %1").arg(marker.user));
    program_.exec(QStringLiteral("GRANT INSERT (\"Indiv ID Num\") ON \"Marks\" TO %1").arg(marker.user));
    Connection desk;
    desk.openServer(marker);
    const TableDef people = qel::test::peopleDef();
    const QString key = QStringLiteral("Indiv ID Num");
    const auto deleteFirst = [this] {
        return program_.run(QStringLiteral("DELETE FROM \"People\" WHERE \"Indiv ID Num\" = 1"))->numRowsAffected();
    };
    program_.exec(QStringLiteral("SET lock_timeout = '300ms'"));
    {
        Transaction writing(desk);
        EXPECT_TRUE(holdRowsByKey(desk, people, key, 1));
        EXPECT_FALSE(holdRowsByKey(desk, people, key, 999));
        EXPECT_THROW(deleteFirst(), Error) << "the delete went through a held row";
        writing.commit();
    }
    EXPECT_EQ(deleteFirst(), 1);
    {
        Transaction writing(desk);
        EXPECT_FALSE(holdRowsByKey(desk, people, key, 1));
    }

    // One that only reads the people, or may write another column of the marks, holds none.
    const ServerAddress reader = logins_.add(QStringLiteral("reader"), database_.address());
    program_.exec(QStringLiteral("GRANT SELECT ON \"People\" TO %1").arg(reader.user));
    program_.exec(QStringLiteral("GRANT UPDATE (\"Event\") ON \"Marks\" TO %1").arg(reader.user));
    Connection reading;
    reading.openServer(reader);
    {
        Transaction writing(reading);
        EXPECT_THROW(holdRowsByKey(reading, people, key, 2), RightsError);
    }

    const ServerAddress stranger = logins_.add(QStringLiteral("stranger"), database_.address());
    program_.exec(QStringLiteral("GRANT SELECT ON \"Families\" TO %1").arg(stranger.user));
    Connection other;
    other.openServer(stranger);
    {
        Transaction writing(other);
        EXPECT_THROW(holdRowsByKey(other, people, key, 2), RightsError);
    }
    {
        // A key that is no column of the table is refused, not read into the statement.
        Transaction writing(other);
        EXPECT_THROW(holdRowsByKey(other, qel::test::familiesDef(), QStringLiteral("Family Name\" = 'x' OR \"1"), 2),
                     RightsError);
    }
}

TEST_F(ServerTableLocksTest, SoleUseAndShareHoldBetweenTheSetsLoginAndADesk)
{
    auto deskShare = TableLock::acquire(deskProgram_, Families, LockMode::Shared);
    auto share = TableLock::acquire(program_, Families, LockMode::Shared);
    share.reset();
    try {
        TableLock::acquire(program_, Families, LockMode::Exclusive);
        ADD_FAILURE() << "sole use was given";
    } catch (const LockError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Connected now"))) << qPrintable(e.userMessage());
    }
    EXPECT_EQ(TableLock::holders(program_, Families).size(), 1);

    deskShare.reset();
    program_.exec(QStringLiteral("SET application_name = 'QEL2009 on desk-1'"));
    auto sole = TableLock::acquire(program_, Families, LockMode::Exclusive);
    try {
        TableLock::acquire(deskProgram_, Families, LockMode::Shared);
        ADD_FAILURE() << "the desk opened a table in sole use";
    } catch (const LockError& e) {
        // Who holds it: the login the server knows, then what the session calls itself.
        EXPECT_EQ(e.userMessage(), QStringLiteral("The table Families is in sole use by another user.\r\rIn sole use by:\r    ")
                                       + program_.scalar(QStringLiteral("SELECT session_user")).toString()
                                       + QStringLiteral(" (its session says \"QEL2009 on desk-1\")"));
    }
    EXPECT_NO_THROW(TableLock::acquire(deskProgram_, QStringLiteral("People"), LockMode::Exclusive));
    sole.reset();
    EXPECT_NO_THROW(TableLock::acquire(deskProgram_, Families, LockMode::Exclusive));
}

TEST_F(ServerTableLocksTest, AProgramOfTheEarlierVersionAndThisOneExcludeEachOther)
{
    // An earlier program locked through the server's functions as the set's login, on the same key.
    Connection earlier;
    earlier.openServer(program_.openedOn().server.value());
    const QString earlierLock =
        QStringLiteral("SELECT pg_try_advisory_lock_shared(hashtextextended(current_schema() || '.' || lower(?), 0))");
    ASSERT_TRUE(earlier.scalar(earlierLock, {Families}).toBool());
    EXPECT_THROW(TableLock::acquire(program_, Families, LockMode::Exclusive), LockError);
    EXPECT_NO_THROW(TableLock::acquire(program_, QStringLiteral("People"), LockMode::Exclusive));

    auto sole = TableLock::acquire(program_, QStringLiteral("People"), LockMode::Exclusive);
    EXPECT_FALSE(earlier.scalar(earlierLock, {QStringLiteral("People")}).toBool());
}

TEST_F(ServerTableLocksTest, ADeskConnectedAgainTakesItsTablesAgain)
{
    auto sole = TableLock::acquire(deskProgram_, Families, LockMode::Exclusive);
    // The desk's session is ended on the server (a restart, a dropped network) while it sits idle.
    Connection administrator;
    administrator.openServer(database_.address());
    const QVariant desk = deskProgram_.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    administrator.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {desk});
    QDeadlineTimer patience(30000);
    while (administrator.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {desk}).toInt() > 0
           && !patience.hasExpired())
        QThread::msleep(20);
    EXPECT_NO_THROW(TableLock::acquire(program_, Families, LockMode::Shared)) << "the session's lock went with it";

    // Its next statement connects again and takes the table again before anything else.
    EXPECT_NO_THROW(deskProgram_.exec(QStringLiteral("SELECT 1")));
    EXPECT_NE(deskProgram_.scalar(QStringLiteral("SELECT pg_backend_pid()")), desk);
    EXPECT_THROW(TableLock::acquire(program_, Families, LockMode::Shared), LockError);
    sole.reset();
    EXPECT_NO_THROW(TableLock::acquire(program_, Families, LockMode::Shared));
}

TEST_F(ServerTableLocksTest, AKilledDeskLeavesNoTableInSoleUse)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char ok = 'n';
        try {
            Connection desk;
            desk.openServer(desk_);
            const auto sole = TableLock::acquire(desk, Families, LockMode::Exclusive);
            ok = 'y';
            (void)!::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        } catch (...) {
        }
        (void)!::write(ready[1], &ok, 1);
        ::_exit(1);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 'y');
    EXPECT_THROW(TableLock::acquire(program_, Families, LockMode::Shared), LockError);

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The server ends the session once it finds the connection closed.
    QDeadlineTimer patience(30000);
    std::unique_ptr<TableLock> share;
    while (!share && !patience.hasExpired()) {
        try {
            share = TableLock::acquire(program_, Families, LockMode::Shared);
        } catch (const LockError&) {
            QThread::msleep(50);
        }
    }
    EXPECT_TRUE(share) << "the killed desk's sole use outlived it";
}

} // namespace
