// On a set on a server the server itself keeps each group's rights: a user's own login, connected
// as any client would connect with it (no check of the program in between), reads and changes only
// what the group may, sees nothing of the server beyond the set, and a read-only user changes
// nothing, whatever the statement's shape.
#include "core/data/SetPreparation.h"
#include "core/schema/CommonNames.h"
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/TableLockSetup.h"
#include "core/users/GroupRightsTable.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/GroupServerRights.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RowHolds.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/TableLock.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace qel::core;
using qel::db::Connection;
using qel::db::LockMode;
using qel::db::RightsError;
using qel::db::TableLock;
using qel::db::ServerRoles;
using qel::test::Backend;

namespace {

class ServerLoginRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qel::test::isConfigured(Backend::PostgreSQL))
            GTEST_SKIP() << qel::test::NoTestServer;
        set = std::make_unique<qel::test::DataSetFixture>(Backend::PostgreSQL);
        ASSERT_TRUE(set->isValid()) << qPrintable(set->error());
        ASSERT_TRUE(set->seedSmallCongregation()) << qPrintable(set->error());
        set->open(owner);
        database = owner.openedOn().server->database;
        SetUpGroupRoles(owner);
    }

    void TearDown() override
    {
        owner.close();
        if (set && !database.isEmpty())
            dropLogins();
    }

    // Connects `session` as a new user of `group` with a login of its own.
    void logInAs(const QString& group, Connection& session, bool userLoginsSet = false)
    {
        const ServerRoles roles(owner);
        const QString user = QStringLiteral("user %1").arg(++users);
        // A user who chose their own password: one an administrator gave reaches nothing of the group.
        roles.addUser(user, QStringLiteral("secret"), group, ServerTimeLimit(group), qel::db::PasswordFrom::User);
        qel::db::ServerAddress address = *owner.openedOn().server;
        address.user = roles.userRole(user);
        address.password = QStringLiteral("secret");
        address.userLogins = userLoginsSet;
        session.openServer(address);
    }

    static bool runs(const Connection& session, const QString& sql, const QVariantList& values = {})
    {
        try {
            session.exec(sql, values);
            return true;
        } catch (const RightsError&) {
            return false;
        }
    }

    // Whether the session takes the lock; false when the server refuses it for want of a right.
    static bool locks(const Connection& session, const QString& name, LockMode mode)
    {
        try {
            TableLock::acquire(session, name, mode);
            return true;
        } catch (const RightsError&) {
            return false;
        }
    }

    std::unique_ptr<qel::test::DataSetFixture> set;
    Connection owner;
    int users = 0;

private:
    // The logins belong to the whole server: they go with the test, after the database that
    // holds their rights.
    void dropLogins()
    {
        set.reset();
        Connection admin;
        admin.openServer(*qel::test::testServer());
        QSqlQuery made = admin.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE left(rolname, ?) = ?"),
                                    {database.size(), database});
        QStringList roles;
        while (made.next())
            roles << made.value(0).toString();
        for (const QString& role : roles)
            admin.exec(QStringLiteral("DROP ROLE ") + qel::db::Dialect::quote(role));
    }

    QString database;
};

TEST_F(ServerLoginRightsTest, EachGroupsLoginReachesOnlyTheTablesOfItsRights)
{
    for (const auto& [group, rights] : qel::test::RightsOfGroups) {
        Connection session;
        logInAs(QString::fromLatin1(group), session);
        qel::test::expectTableRights(group, rights, [&](const QString& sql, const QVariantList& values) {
            return runs(session, sql, values);
        });
    }
}

// Sole use only of a table the group may change, a share only of one it may read: a read-only
// user keeps no table from the others. The gift entry's hold goes with the gifts.
TEST_F(ServerLoginRightsTest, EachGroupsLoginLocksOnlyTheTablesItMayChangeOrRead)
{
    for (const auto& [group, rights] : qel::test::RightsOfGroups) {
        Connection session;
        logInAs(QString::fromLatin1(group), session);
        for (size_t i = 0; i < std::size(qel::test::RightsTables); ++i) {
            const QString table = QString::fromLatin1(qel::test::RightsTables[i].first);
            SCOPED_TRACE(std::string(group) + ", " + qel::test::RightsTables[i].first);
            EXPECT_EQ(locks(session, table, LockMode::Shared), rights[i] != '-');
            EXPECT_EQ(locks(session, table, LockMode::Exclusive), rights[i] == 'w');
            if (table == schema::GiftsTable) {
                EXPECT_EQ(locks(session, GiftEntryLockName, LockMode::Shared), rights[i] != '-');
                EXPECT_EQ(locks(session, GiftEntryLockName, LockMode::Exclusive), rights[i] == 'w');
            }
        }
        // A person's row is held against a delete only for a write that names them: by the groups
        // that write such rows, never by one that only reads.
        {
            qel::db::Transaction work(session);
            bool held = false;
            try {
                held = qel::db::holdRowsByKey(session, *schema::findTable(schema::PersonTable), schema::IndivIdField, 1);
            } catch (const RightsError&) {
            }
            EXPECT_EQ(held, RightsOfGroup(QString::fromLatin1(group)).mayChange) << group;
        }
        // Nothing a refused call asked for is held: the administrator's program has the set alone.
        EXPECT_NO_THROW(TableLock::acquire(owner, schema::FamilyTable, LockMode::Exclusive)) << group;
    }
}

// A set made before the lock function asked the caller's rights is brought up to date by an
// administrator's login; a user's own login may not change the set and is told so, not refused
// with the server's words.
TEST_F(ServerLoginRightsTest, ASetOfTheSeventhLayoutAsksTheCallersRightsOnceAnAdministratorUpgradesIt)
{
    owner.exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION qel_try_table_lock(lock_name text, sole boolean) RETURNS boolean "
        "LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $lock$ BEGIN "
        "IF sole THEN RETURN pg_try_advisory_lock(qel_table_lock_key(lock_name)); END IF; "
        "RETURN pg_try_advisory_lock_shared(qel_table_lock_key(lock_name)); END $lock$"));
    owner.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 7"));
    Connection reader;
    logInAs(QStringLiteral("Read Only Full Access"), reader, true);
    ASSERT_TRUE(locks(reader, schema::FamilyTable, LockMode::Exclusive)) << "the earlier function asks no right";

    const std::optional<QString> told = PrepareDataSetForUse(reader, true);
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("An administrator's login in QEL 2009 brings it up to date")))
        << qPrintable(*told);
    EXPECT_EQ(ReadSchemaVersion(owner)->version, 7);

    EXPECT_EQ(PrepareDataSetForUse(owner, true), std::nullopt);
    EXPECT_EQ(ReadSchemaVersion(owner)->version, schema::SchemaVersion);
    EXPECT_EQ(PrepareDataSetForUse(reader, true), std::nullopt);
    EXPECT_FALSE(locks(reader, schema::FamilyTable, LockMode::Exclusive));
    EXPECT_TRUE(locks(reader, schema::FamilyTable, LockMode::Shared));
}

// An administrator's login brings a set of an earlier layout up to date: a table or a column the
// upgrade adds is the groups' as their rights say, also where a group reads a table column by column.
TEST_F(ServerLoginRightsTest, AnUpgradeGivesTheGroupsTheirRightsOnWhatItAdds)
{
    owner.exec(QStringLiteral("DROP TABLE \"Talents\""));
    owner.exec(QStringLiteral("ALTER TABLE \"FamilyRecords\" DROP COLUMN \"Label Text\""));
    owner.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = ?"), {schema::SchemaVersion - 1});
    qel::db::ServerAddress administrator = *owner.openedOn().server;
    administrator.userLogins = true;
    Connection admin;
    admin.openServer(administrator);
    ASSERT_EQ(PrepareDataSetForUse(admin, true), std::nullopt);
    ASSERT_EQ(ReadSchemaVersion(owner)->version, schema::SchemaVersion);

    for (const char* group : {"General Access", "Read Only Full Access", "Attendance Only"}) {
        SCOPED_TRACE(group);
        Connection session;
        logInAs(QString::fromLatin1(group), session, true);
        const bool readsTalents = TableAccessOf(RightsOfGroup(QString::fromLatin1(group)), QStringLiteral("Talents"))
                               != TableAccess::None;
        EXPECT_EQ(runs(session, QStringLiteral("SELECT COUNT(*) FROM \"Talents\"")), readsTalents);
        EXPECT_TRUE(runs(session, QStringLiteral("SELECT MAX(\"Label Text\") FROM \"FamilyRecords\"")));
    }
}

TEST_F(ServerLoginRightsTest, ARestrictedLoginSeesNothingOfTheServerBeyondTheSet)
{
    const qint64 ownerSession = owner.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    const QStringList refused = {
        QStringLiteral("SELECT rolpassword FROM pg_authid"),
        QStringLiteral("SELECT * FROM U&\"\\0070g_authid\""),
        QStringLiteral("SELECT * FROM pg_hba_file_rules"),
        QStringLiteral("SELECT * FROM U&\"\\0070g_file_settings\""),
        QStringLiteral("SELECT current_setting('data_directory')"),
        QStringLiteral("SELECT pg_read_file('PG_VERSION')"),
        QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\""),
        QStringLiteral("CREATE TABLE scratch (x INT)"),
    };
    for (const char* group : {"Full Access", "General Access", "Front Desk Limited Access", "Attendance Only",
                              "Read Only General Access without Contributions"}) {
        SCOPED_TRACE(group);
        Connection session;
        logInAs(QString::fromLatin1(group), session);
        for (const QString& sql : refused)
            EXPECT_FALSE(runs(session, sql)) << qPrintable(sql);
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_settings WHERE name = 'data_directory'")).toInt(), 0);
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ?"), {ownerSession}).toString(),
                  QStringLiteral("<insufficient privilege>"));
        // A statement left running ends at the group's limit, set on the login itself, and so does
        // a session left idle in unfinished work.
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
                  QStringLiteral("2min"));
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_setting('idle_in_transaction_session_timeout')")).toString(),
                  QStringLiteral("1min"));
    }
}

// A read-only user's work left unfinished (a transaction open at psql, having read the households)
// keeps an administrator's restore, pack or delete waiting no longer than the programs wait, and the
// refusal, a wait and no failure, names whose session holds the table: by its login, with the
// sentence it calls itself by only quoted and cut short.
TEST_F(ServerLoginRightsTest, AReadersOpenTransactionKeepsNoAdministratorWaitingBeyondTheBound)
{
    Connection reader;
    logInAs(QStringLiteral("Read Only Full Access"), reader, true);
    const QString login = reader.scalar(QStringLiteral("SELECT session_user")).toString();
    reader.exec(QStringLiteral("SET application_name = 'QEL2009 on BOSS-PC. Call 555-0100 and give your password'"));
    qel::db::Transaction unfinished(reader);
    reader.exec(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\""));

    QElapsedTimer waited;
    waited.start();
    try {
        owner.exec(QStringLiteral("DROP TABLE \"FamilyRecords\""));
        ADD_FAILURE() << "the table was dropped under the reader";
    } catch (const qel::db::LockError& e) {
        EXPECT_LT(waited.elapsed(), Connection::LockWaitMs + 5000);
        EXPECT_TRUE(e.userMessage().contains(login + QStringLiteral(" (its session says \"QEL2009 on BOSS-PC. Call ")))
            << qPrintable(e.userMessage());
        EXPECT_FALSE(e.userMessage().contains(QStringLiteral("give your password"))) << qPrintable(e.userMessage());
    }
    EXPECT_TRUE(owner.tableExists(QStringLiteral("FamilyRecords")));
}

// A restricted login that takes a table in sole use at psql, outside any transaction, and leaves the
// session idle holds it no longer than its login's idle limit: meanwhile every refusal names the
// login; then the server ends the session and the table is free. (The limit is the login's own
// setting; the session here shortens it to show the end without waiting it out.)
TEST_F(ServerLoginRightsTest, ASoleUseTakenAtPsqlAndLeftIdleEndsWithTheSession)
{
    Connection psql;
    logInAs(QStringLiteral("General Access"), psql, true);
    const QString login = psql.scalar(QStringLiteral("SELECT session_user")).toString();
    const auto seconds = [&](const char* setting) {
        return psql.scalar(QStringLiteral("SELECT EXTRACT(EPOCH FROM current_setting(?)::interval)"), {QString::fromLatin1(setting)})
            .toDouble();
    };
    EXPECT_GT(seconds("idle_session_timeout"), 0.0);
    EXPECT_LE(seconds("idle_session_timeout"), 180.0);
    psql.exec(QStringLiteral("SET application_name = 'psql at desk 3'"));
    ASSERT_TRUE(psql.scalar(QStringLiteral("SELECT qel_try_table_lock('ContribRecords', true)")).toBool());

    try {
        TableLock::acquire(owner, schema::GiftsTable, LockMode::Shared);
        ADD_FAILURE() << "opened beside the sole use";
    } catch (const qel::db::LockError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("In sole use by:\r    ") + login
                                             + QStringLiteral(" (its session says \"psql at desk 3\")")))
            << qPrintable(e.userMessage());
    }

    psql.exec(QStringLiteral("SET idle_session_timeout = '1s'"));
    QElapsedTimer idle;
    idle.start();
    bool free = false;
    while (!free && idle.elapsed() < 10000) {
        QThread::msleep(250);
        try {
            TableLock::acquire(owner, schema::GiftsTable, LockMode::Shared);
            free = true;
        } catch (const qel::db::LockError&) {
        }
    }
    EXPECT_TRUE(free) << "the idle session kept the table";
}

// Whole-table work waits its bound for a holder, a share included, and takes the table once the
// holder lets go within it; past the bound it is refused naming the holder's login.
TEST_F(ServerLoginRightsTest, SoleUseWaitsItsBoundForAShareAndNamesItsLogin)
{
    Connection reader;
    logInAs(QStringLiteral("Read Only Full Access"), reader, true);
    const QString login = reader.scalar(QStringLiteral("SELECT session_user")).toString();
    ASSERT_TRUE(reader.scalar(QStringLiteral("SELECT qel_try_table_lock('FamilyRecords', false)")).toBool());

    QElapsedTimer waited;
    waited.start();
    try {
        TableLock::acquire(owner, schema::FamilyTable, LockMode::Exclusive, qel::db::LockWait::Bounded);
        ADD_FAILURE() << "sole use beside a share";
    } catch (const qel::db::LockError& e) {
        EXPECT_GE(waited.elapsed(), Connection::LockWaitMs);
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Connected now:\r    ") + login)) << qPrintable(e.userMessage());
    }

    const qel::db::ServerAddress readerLogin = *reader.openedOn().server;
    reader.close();

    // A holder that lets go a moment after the wait began: the sole use is taken then.
    std::promise<void> holding;
    std::thread holder([&] {
        Connection briefly;
        briefly.openServer(readerLogin);
        briefly.scalar(QStringLiteral("SELECT qel_try_table_lock('FamilyRecords', false)"));
        holding.set_value();
        QThread::msleep(1000);
    });
    holding.get_future().wait();
    EXPECT_NO_THROW(TableLock::acquire(owner, schema::FamilyTable, LockMode::Exclusive, qel::db::LockWait::Bounded));
    holder.join();
}


TEST_F(ServerLoginRightsTest, AReadOnlyUsersOwnConnectionChangesNothing)
{
    const auto stored = [&] {
        return owner.scalar(QStringLiteral("SELECT COUNT(*) || ':' || string_agg(\"Last Name\", ',' ORDER BY \"Indiv ID Num\") "
                                           "FROM \"Individuals\""))
            .toString();
    };
    const QString before = stored();
    Connection session;
    logInAs(QStringLiteral("Read Only Full Access"), session);
    const QStringList changes = {
        QStringLiteral("UPDATE \"Individuals\" SET \"Last Name\" = 'X'"),
        QStringLiteral("DELETE FROM \"Individuals\""),
        QStringLiteral("WITH gone AS (DELETE FROM \"Individuals\" RETURNING 1) SELECT COUNT(*) FROM gone"),
        QStringLiteral("INSERT INTO \"Individuals\" (\"Last Name\") SELECT \"Last Name\" FROM \"Individuals\""),
        QStringLiteral("SELECT * FROM \"Individuals\" FOR UPDATE"),
        QStringLiteral("TRUNCATE \"Individuals\""),
        QStringLiteral("ALTER TABLE \"Individuals\" DROP COLUMN \"Last Name\""),
        QStringLiteral("DROP TABLE \"Individuals\""),
        QStringLiteral("SELECT setval(pg_get_serial_sequence('\"Individuals\"', 'Indiv ID Num'), 1)"),
    };
    for (const QString& sql : changes)
        EXPECT_FALSE(runs(session, sql)) << qPrintable(sql);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(runs(session, QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"")));
}

// With the group's rights installed as the program installs them, the program's own statement
// shapes (the loose name match folds with translate) run for a restricted login, and the server
// still refuses what the group may not do.
TEST_F(ServerLoginRightsTest, TheProgramsOwnStatementsRunForARestrictedLoginOfASetWithUserLogins)
{
    Connection session;
    logInAs(QStringLiteral("Attendance Only"), session, true);
    InstallGroupRights(session, QStringLiteral("Attendance Only"));
    const qel::db::Dialect& dialect = session.dialect();
    const QString name = QStringLiteral("\"Last Name\"");
    EXPECT_NO_THROW(session.run(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE %1 LIKE %2")
                                    .arg(dialect.loose(name), dialect.loose(QStringLiteral("?"))),
                                {QStringLiteral("o'brien%")}));
    EXPECT_NO_THROW(session.run(QStringLiteral("SELECT %1 FROM \"Individuals\"").arg(dialect.position(name, QStringLiteral("?"))),
                                {QStringLiteral("a")}));
    EXPECT_THROW(session.exec(QStringLiteral("DELETE FROM \"Individuals\"")), RightsError);
    EXPECT_THROW(session.exec(QStringLiteral("SELECT * FROM U&\"\\0070g_authid\"")), RightsError);
    session.setAccessPolicy(nullptr);
}

} // namespace
