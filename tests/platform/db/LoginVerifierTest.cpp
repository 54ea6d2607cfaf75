// A password given to a login on the server never reaches the server's statement log: not where
// the server logs its DDL or its changes, and where the owner login may turn that log off, not
// where it logs every statement or every slow one either. The login takes the password all the same,
// and so does a user's own login choosing its own, with or without the owner's function for it.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ServerRoles.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

// Opens `admin` as the server's superuser and makes a set's database, owned by a login that may
// make logins; its address as that login.
ServerAddress makeOwnedSet(const qel::test::PrivateServer& server, Connection& admin)
{
    admin.openServer(server.address());
    admin.exec(QStringLiteral("CREATE ROLE qel_owner LOGIN CREATEROLE"));
    admin.exec(QStringLiteral("CREATE DATABASE qel_church OWNER qel_owner"));
    ServerAddress set = server.address();
    set.database = QStringLiteral("qel_church");
    set.user = QStringLiteral("qel_owner");
    return set;
}

TEST(LoginVerifier, NoPasswordOrVerifierIsWrittenWhereTheServerLogsStatements)
{
    qel::test::PrivateServer server;
    if (!server.create())
        GTEST_SKIP() << qPrintable(server.error());
    Connection admin;
    const ServerAddress set = makeOwnedSet(server, admin);

    struct Case {
        const char* logStatement;
        int slowerThanMs; // log_min_duration_statement
        bool ownerMayTurnItOff;
    };
    const Case cases[] = {
        {"ddl", -1, false},
        {"mod", -1, false},
        {"all", 0, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logStatement);
        admin.exec(QStringLiteral("ALTER ROLE qel_owner SET log_statement = '%1'").arg(QLatin1String(c.logStatement)));
        admin.exec(QStringLiteral("ALTER ROLE qel_owner SET log_min_duration_statement = %1").arg(c.slowerThanMs));
        admin.exec(QStringLiteral("%1 SET ON PARAMETER log_statement, log_min_duration_statement, log_min_error_statement %2 qel_owner")
                       .arg(c.ownerMayTurnItOff ? QStringLiteral("GRANT") : QStringLiteral("REVOKE"),
                            c.ownerMayTurnItOff ? QStringLiteral("TO") : QStringLiteral("FROM")));
        Connection owner;
        owner.openServer(set);
        const ServerRoles roles(owner);
        roles.setGroupRights(QStringLiteral("Full Access"), {});
        const QString user = QStringLiteral("Mary%1").arg(++made);
        const QString role = roles.userRole(user);
        const QString verifierOf = QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?");
        roles.addUser(user, QStringLiteral("first-secret"), QStringLiteral("Full Access"), std::nullopt);
        const QString first = admin.scalar(verifierOf, {role}).toString();
        roles.setPassword(user, QStringLiteral("second-secret"));
        const QString second = admin.scalar(verifierOf, {role}).toString();
        ASSERT_TRUE(first.startsWith(QStringLiteral("SCRAM-SHA-256$"))) << qPrintable(first);
        ASSERT_TRUE(second.startsWith(QStringLiteral("SCRAM-SHA-256$"))) << qPrintable(second);
        EXPECT_NE(first, second);

        const QString log = server.log();
        // The server does log the login's making, so the log is where it is looked for.
        EXPECT_TRUE(log.contains(QStringLiteral("CREATE ROLE %1").arg(Dialect::quote(role)))) << qPrintable(log.right(2000));
        for (const QString& verifier : {first, second}) {
            // The salt and keys after the iteration count, in whatever quoting a log line has.
            const QString keys = verifier.section(QLatin1Char(':'), 1);
            EXPECT_FALSE(log.contains(keys)) << qPrintable(log.right(4000));
        }
        EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    }
}

TEST(LoginVerifier, AUsersOwnNewPasswordIsNotWrittenWhereTheServerLogsItsDdlOrChanges)
{
    qel::test::PrivateServer server;
    if (!server.create())
        GTEST_SKIP() << qPrintable(server.error());
    Connection admin;
    const ServerAddress set = makeOwnedSet(server, admin);
    Connection owner;
    owner.openServer(set);
    const ServerRoles roles(owner);
    roles.setGroupRights(QStringLiteral("Full Access"), {});

    struct Case {
        const char* logStatement;
        PasswordFrom firstFrom; // an administrator's first password makes the owner's function for the choice
    };
    // In this order: the set has no function for the choice until an administrator first gives a password.
    const Case cases[] = {
        {"ddl", PasswordFrom::User},
        {"mod", PasswordFrom::User},
        {"ddl", PasswordFrom::Administrator},
        {"mod", PasswordFrom::Administrator},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, first password from %2")
                         .arg(QLatin1String(c.logStatement),
                              c.firstFrom == PasswordFrom::User ? QStringLiteral("the user") : QStringLiteral("an administrator"))
                         .toStdString());
        admin.exec(QStringLiteral("ALTER DATABASE qel_church SET log_statement = '%1'").arg(QLatin1String(c.logStatement)));
        const QString user = QStringLiteral("Ruth%1").arg(++made);
        const QString role = roles.userRole(user);
        roles.addUser(user, QStringLiteral("first-secret"), QStringLiteral("Full Access"), std::nullopt, c.firstFrom);
        const QString verifierOf = QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?");
        const QString first = admin.scalar(verifierOf, {role}).toString();

        ServerAddress own = set;
        own.user = role;
        own.password = QStringLiteral("first-secret");
        Connection session;
        session.openServer(own);
        ServerRoles(session).chooseOwnPassword(QStringLiteral("her-own-secret"));
        session.close();

        const QString verifier = admin.scalar(verifierOf, {role}).toString();
        ASSERT_TRUE(verifier.startsWith(QStringLiteral("SCRAM-SHA-256$"))) << qPrintable(verifier);
        EXPECT_NE(verifier, first);
        EXPECT_FALSE(roles.passwordChoiceDue(user));
        const QString log = server.log();
        EXPECT_FALSE(log.contains(verifier.section(QLatin1Char(':'), 1))) << qPrintable(log.right(4000));
        EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    }
}

} // namespace
