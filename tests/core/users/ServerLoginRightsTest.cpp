// On a set on a server the server itself keeps each group's rights: a user's own login, connected
// as any client would connect with it (no check of the program in between), reads and changes only
// what the group may, sees nothing of the server beyond the set, and a read-only user changes
// nothing, whatever the statement's shape.
#include "core/users/GroupRightsTable.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/GroupServerRights.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "support/DataSetFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Connection;
using qel::db::RightsError;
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
        roles.addUser(user, QStringLiteral("secret"), group, ServerTimeLimit(group));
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
        // A statement left running ends at the group's limit, set on the login itself.
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
                  QStringLiteral("2min"));
    }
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
