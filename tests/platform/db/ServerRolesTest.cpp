// The logins and group roles of a set on a server, made by the set's owner login with no right
// beyond CREATEROLE, as an office's server has it: typed names change nothing of the statements,
// two sets on one server never share a role, and each group's role holds exactly its rights.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/Transaction.h"
#include "support/Backends.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace qel::db;
using namespace std::chrono_literals;

namespace {

const QString OwnerPassword = QStringLiteral("owner-secret");

class ServerRolesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = qel::test::testServer();
        if (!server)
            GTEST_SKIP() << qel::test::NoTestServer;
        ownerLogin = QStringLiteral("qel_owner_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        Connection admin;
        admin.openServer(*server);
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(ownerLogin, OwnerPassword));
        firstSet = makeSet(owner);
    }

    void TearDown() override
    {
        if (!server)
            return;
        owner.close();
        otherOwner.close();
        QStringList databases;
        for (const auto& set : sets)
            databases << set->address().database;
        sets.clear(); // the databases go first: a role keeps rights in them until then
        Connection admin;
        admin.openServer(*server);
        for (const QString& database : databases) {
            QSqlQuery made = admin.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE left(rolname, ?) = ?"),
                                        {database.size(), database});
            QStringList roles;
            while (made.next())
                roles << made.value(0).toString();
            for (const QString& role : roles)
                admin.exec(QStringLiteral("DROP ROLE ") + Dialect::quote(role));
        }
        admin.exec(QStringLiteral("DROP ROLE ") + ownerLogin);
    }

    // A database of its own owned by the owner login, with one table made by it; `connection` is
    // left open on it as the owner.
    ServerAddress makeSet(Connection& connection)
    {
        auto scratch = std::make_unique<qel::test::ScratchDatabase>();
        scratch->create();
        ServerAddress address = scratch->address();
        Connection admin;
        admin.openServer(address);
        admin.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(address.database, ownerLogin));
        admin.close();
        sets.push_back(std::move(scratch));
        address.user = ownerLogin;
        address.password = OwnerPassword;
        connection.openServer(address);
        connection.exec(QStringLiteral("CREATE TABLE \"People\" (qel_row BIGSERIAL UNIQUE, \"Last Name\" VARCHAR(20), "
                                       "\"Comments\" TEXT)"));
        connection.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"Comments\") VALUES ('Baker', 'note')"));
        return address;
    }

    // Connects `session` to the set at `set` as the login of `user`.
    void logIn(Connection& session, const ServerAddress& set, const ServerRoles& roles, const QString& user,
               const QString& password)
    {
        ServerAddress address = set;
        address.user = roles.userRole(user);
        address.password = password;
        session.openServer(address);
    }

    bool logsIn(const ServerAddress& set, const ServerRoles& roles, const QString& user, const QString& password)
    {
        try {
            Connection session;
            logIn(session, set, roles, user, password);
            return true;
        } catch (const UnreachableError&) {
            return false;
        }
    }

    static QList<TableRights> readOnly()
    {
        TableRights people;
        people.table = QStringLiteral("People");
        people.read = {true, {}};
        return {people};
    }

    // The groups the program knows, of which a user is one.
    const QStringList groups = {QStringLiteral("Administrative"), QStringLiteral("Attendance Only"),
                                QStringLiteral("Read Only Full Access")};
    std::optional<ServerAddress> server;
    QString ownerLogin;
    std::vector<std::unique_ptr<qel::test::ScratchDatabase>> sets;
    Connection owner;
    Connection otherOwner;
    ServerAddress firstSet;
};

TEST_F(ServerRolesTest, TypedNamesAreOnlyNamesAndNeverMakeMoreThanAUser)
{
    const ServerRoles roles(owner);
    roles.setGroupRights(QStringLiteral("Read Only Full Access"), readOnly());
    const QString names[] = {
        QStringLiteral("Mary"),
        QStringLiteral("o'Brien"),
        QStringLiteral("Ann \"Boss\" Lee"),
        QStringLiteral("x\" SUPERUSER CREATEROLE --"),
        QStringLiteral("José Núñez"),
        QStringLiteral("Read Only Full Access"), // a user named as a group is still only a user
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        roles.addUser(name, QStringLiteral("pw ") + name, QStringLiteral("Read Only Full Access"), 2min);
        Connection session;
        logIn(session, firstSet, roles, name, QStringLiteral("pw ") + name);
        QSqlQuery me = session.exec(QStringLiteral("SELECT current_user, rolsuper, rolcreaterole, rolcreatedb "
                                                   "FROM pg_roles WHERE rolname = current_user"));
        ASSERT_TRUE(me.next());
        EXPECT_EQ(me.value(0).toString(), roles.userRole(name));
        EXPECT_FALSE(me.value(1).toBool());
        EXPECT_FALSE(me.value(2).toBool());
        EXPECT_FALSE(me.value(3).toBool());
        EXPECT_EQ(ServerRoles(session).groupOfSession(groups), QStringLiteral("Read Only Full Access"));
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(), QStringLiteral("2min"));
    }
    // A user is one user whatever the capitals: "MARY" is Mary, and no second login is made.
    EXPECT_EQ(roles.userRole(QStringLiteral("MARY")), roles.userRole(QStringLiteral("mary")));
    EXPECT_THROW(roles.addUser(QStringLiteral("MARY"), QStringLiteral("other"), QStringLiteral("Read Only Full Access"),
                               std::nullopt),
                 ValidationError);
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("mary"), QStringLiteral("pw Mary")));
    EXPECT_NE(roles.userRole(QStringLiteral("Read Only Full Access")), roles.groupRole(QStringLiteral("Read Only Full Access")));
}

TEST_F(ServerRolesTest, NamesLongerThanTheServerKeepsStayApartAndNamesItCannotHoldAreRefused)
{
    const ServerRoles roles(owner);
    const QString longGroup = QStringLiteral("Read Only General Access without Contributions");
    roles.setGroupRights(longGroup, readOnly());
    // The server would cut both to the same 63 bytes.
    const QString base(60, QChar(0x00e9)); // two bytes each
    for (const QString& name : {base + QStringLiteral(" one"), base + QStringLiteral(" two")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(roles.userRole(name).toUtf8().size(), 63);
        roles.addUser(name, QStringLiteral("pw ") + name.right(3), longGroup, std::nullopt);
        Connection session;
        logIn(session, firstSet, roles, name, QStringLiteral("pw ") + name.right(3));
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_user")).toString(), roles.userRole(name));
        EXPECT_EQ(ServerRoles(session).groupOfSession({QStringLiteral("Full Access"), longGroup}), longGroup);
    }
    EXPECT_NE(roles.userRole(base + QStringLiteral(" one")), roles.userRole(base + QStringLiteral(" two")));

    for (const QString& name : {QStringLiteral("tab\there"), QStringLiteral("   ")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(roles.addUser(name, QStringLiteral("pw"), longGroup, std::nullopt), ValidationError);
    }
    // An unknown group has no role to join.
    EXPECT_THROW(roles.addUser(QStringLiteral("Mary"), QStringLiteral("pw"), QStringLiteral("Nobody"), std::nullopt),
                 ValidationError);
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE left(rolname, ?) = ?"),
                           {firstSet.database.size() + 1, firstSet.database + QLatin1Char('.')})
                  .toInt(),
              2);
}

TEST_F(ServerRolesTest, TwoSetsOnOneServerShareNoRoleAndNoLoginReachesTheOtherSet)
{
    const ServerAddress secondSet = makeSet(otherOwner);
    const ServerRoles first(owner);
    const ServerRoles second(otherOwner);
    for (const ServerRoles* roles : {&first, &second}) {
        roles->setGroupRights(QStringLiteral("Full Access"), readOnly());
        roles->addUser(QStringLiteral("Mary"), QStringLiteral("pw"), QStringLiteral("Full Access"), std::nullopt);
    }
    EXPECT_NE(first.userRole(QStringLiteral("Mary")), second.userRole(QStringLiteral("Mary")));
    EXPECT_NE(first.groupRole(QStringLiteral("Full Access")), second.groupRole(QStringLiteral("Full Access")));
    EXPECT_TRUE(logsIn(firstSet, first, QStringLiteral("Mary"), QStringLiteral("pw")));
    EXPECT_TRUE(logsIn(secondSet, second, QStringLiteral("Mary"), QStringLiteral("pw")));
    // The first set's Mary cannot even connect to the second set's database.
    ServerAddress elsewhere = secondSet;
    elsewhere.user = first.userRole(QStringLiteral("Mary"));
    elsewhere.password = QStringLiteral("pw");
    Connection session;
    EXPECT_THROW(session.openServer(elsewhere), UnreachableError);
}

TEST_F(ServerRolesTest, AGroupsRoleHoldsExactlyItsRightsAndNothingEarlier)
{
    const ServerRoles roles(owner);
    TableRights names;
    names.table = QStringLiteral("People");
    names.read = {true, {QStringLiteral("Last Name")}};
    names.insert = {true, {QStringLiteral("Last Name")}};
    names.update = {true, {QStringLiteral("Last Name")}};
    roles.setGroupRights(QStringLiteral("General Access"), {names});
    roles.addUser(QStringLiteral("Mary"), QStringLiteral("pw"), QStringLiteral("General Access"), std::nullopt,
                  PasswordFrom::User);
    Connection session;
    logIn(session, firstSet, roles, QStringLiteral("Mary"), QStringLiteral("pw"));
    const auto runs = [&](const char* sql) {
        try {
            session.exec(QString::fromLatin1(sql));
            return true;
        } catch (const RightsError&) {
            return false;
        }
    };
    const std::pair<const char*, bool> generalAccess[] = {
        {"SELECT COUNT(*) FROM \"People\"", true},
        {"SELECT \"Last Name\" FROM \"People\" WHERE qel_row > 0", true},
        {"SELECT \"Comments\" FROM \"People\"", false},
        {"SELECT * FROM \"People\"", false},
        {"SELECT COUNT(*) FROM \"People\" WHERE \"Comments\" LIKE 'n%'", false},
        {"UPDATE \"People\" SET \"Last Name\" = 'Baker'", true},
        {"INSERT INTO \"People\" (\"Last Name\") VALUES ('Carter')", true},
        {"UPDATE \"People\" SET \"Comments\" = NULL", false},
        {"INSERT INTO \"People\" (\"Last Name\", \"Comments\") VALUES ('Dunn', 'x')", false},
        {"DELETE FROM \"People\"", false},
        {"CREATE TABLE scratch (x INT)", false},
        {"TRUNCATE \"People\"", false},
    };
    for (const auto& [sql, allowed] : generalAccess)
        EXPECT_EQ(runs(sql), allowed) << sql;

    // Given new rights, the group keeps none of the old ones.
    roles.setGroupRights(QStringLiteral("General Access"), readOnly());
    const std::pair<const char*, bool> readOnlyNow[] = {
        {"SELECT COUNT(*) FROM \"People\"", true},
        {"UPDATE \"People\" SET \"Last Name\" = 'Baker'", false},
        {"INSERT INTO \"People\" (\"Last Name\") VALUES ('Carter')", false},
    };
    for (const auto& [sql, allowed] : readOnlyNow)
        EXPECT_EQ(runs(sql), allowed) << sql;
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 2);
}

TEST_F(ServerRolesTest, ALoginIsRenamedGivenAPasswordMovedAndDropped)
{
    const ServerRoles roles(owner);
    for (const char* group : {"Attendance Only", "Administrative"})
        roles.setGroupRights(QString::fromLatin1(group), readOnly());
    roles.addUserWithoutPassword(QStringLiteral("Mary"), QStringLiteral("Attendance Only"), 2min);
    EXPECT_FALSE(logsIn(firstSet, roles, QStringLiteral("Mary"), QString()));
    EXPECT_FALSE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("anything")));

    roles.setPassword(QStringLiteral("Mary"), QStringLiteral("first"));
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("first")));
    roles.setPassword(QStringLiteral("MARY"), QStringLiteral("second"));
    EXPECT_FALSE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("first")));

    roles.renameUser(QStringLiteral("Mary"), QStringLiteral("Mary Ann"));
    EXPECT_FALSE(roles.userExists(QStringLiteral("Mary")));
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("Mary Ann"), QStringLiteral("second")));

    roles.moveUser(QStringLiteral("Mary Ann"), QStringLiteral("Administrative"), std::nullopt);
    {
        Connection session;
        logIn(session, firstSet, roles, QStringLiteral("Mary Ann"), QStringLiteral("second"));
        EXPECT_EQ(ServerRoles(session).groupOfSession(groups), QStringLiteral("Administrative"));
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(), QStringLiteral("0"));
        // Moving keeps the mark of the password an administrator gave: she joins the new group only
        // once she chose her own.
        const QString memberships = QStringLiteral("SELECT string_agg(g.rolname, ',') FROM pg_auth_members m "
                                                   "JOIN pg_roles u ON u.oid = m.member JOIN pg_roles g ON g.oid = m.roleid "
                                                   "WHERE u.rolname = current_user");
        EXPECT_EQ(session.scalar(memberships).toString(), firstSet.database + QStringLiteral("!choose password:Administrative"));
        EXPECT_TRUE(ServerRoles(session).passwordChoiceDue(QStringLiteral("Mary Ann")));
        ServerRoles(session).chooseOwnPassword(QStringLiteral("third"));
        EXPECT_EQ(session.scalar(memberships).toString(), firstSet.database + QStringLiteral(":Administrative"));
    }
    roles.dropUser(QStringLiteral("Mary Ann"));
    EXPECT_FALSE(logsIn(firstSet, roles, QStringLiteral("Mary Ann"), QStringLiteral("third")));
    EXPECT_NO_THROW(roles.dropUser(QStringLiteral("Mary Ann")));
    EXPECT_THROW(roles.setPassword(QStringLiteral("Mary Ann"), QStringLiteral("x")), ValidationError);
}

// A password an administrator gave marks the login until its user chooses their own through the
// owner's function: until then the login reaches nothing of its group (at psql as in the programs),
// the user cannot take the mark away otherwise, the function takes only a verifier and changes only
// the caller's own login, and a password the user chose leaves no mark.
TEST_F(ServerRolesTest, AGivenPasswordMarksTheLoginUntilItsUserChoosesTheirOwn)
{
    const ServerRoles roles(owner);
    roles.setGroupRights(QStringLiteral("Attendance Only"), readOnly());
    roles.addUser(QStringLiteral("Mary"), QStringLiteral("given"), QStringLiteral("Attendance Only"), 2min);
    roles.addUser(QStringLiteral("Joe"), QStringLiteral("joe's own"), QStringLiteral("Attendance Only"), 2min,
                  PasswordFrom::User);
    EXPECT_TRUE(roles.passwordChoiceDue(QStringLiteral("mary")));
    EXPECT_FALSE(roles.passwordChoiceDue(QStringLiteral("Joe")));
    {
        Connection joe;
        logIn(joe, firstSet, roles, QStringLiteral("Joe"), QStringLiteral("joe's own"));
        ServerRoles(joe).chooseOwnPassword(QStringLiteral("joe's second"));
    }
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("given"))) << "Joe changed only his own";
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("Joe"), QStringLiteral("joe's second")));
    {
        Connection mary;
        logIn(mary, firstSet, roles, QStringLiteral("Mary"), QStringLiteral("given"));
        const ServerRoles own(mary);
        EXPECT_TRUE(own.passwordChoiceDue(QStringLiteral("Mary")));
        EXPECT_EQ(own.groupOfSession(groups), QStringLiteral("Attendance Only")) << "the group she joins once she chose";
        const QString mark = Dialect::quote(firstSet.database + QStringLiteral("!choose password:Attendance Only"));
        const QString group = Dialect::quote(roles.groupRole(QStringLiteral("Attendance Only")));
        for (const QString& sql : {QStringLiteral("SELECT COUNT(*) FROM \"People\""),
                                   QStringLiteral("SET ROLE %1").arg(group),
                                   QStringLiteral("GRANT %1 TO CURRENT_USER").arg(group),
                                   QStringLiteral("REVOKE %1 FROM CURRENT_USER").arg(mark),
                                   QStringLiteral("DROP ROLE %1").arg(mark),
                                   QStringLiteral("SELECT qel_choose_own_password('plain words')")}) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_THROW(mary.exec(sql), Error);
        }
        // Her own ALTER ROLE changes the password but leaves the mark: she is asked again.
        mary.exec(QStringLiteral("ALTER ROLE CURRENT_USER PASSWORD 'given again'"));
        EXPECT_TRUE(roles.passwordChoiceDue(QStringLiteral("Mary")));
        own.chooseOwnPassword(QStringLiteral("her own"));
        EXPECT_EQ(mary.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 1) << "her group's from now on";
    }
    EXPECT_FALSE(roles.passwordChoiceDue(QStringLiteral("Mary")));
    EXPECT_TRUE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("her own")));
    EXPECT_FALSE(logsIn(firstSet, roles, QStringLiteral("Mary"), QStringLiteral("given again")));

    // An administrator gives one again, then one of the administrator's own choosing.
    roles.setPassword(QStringLiteral("Mary"), QStringLiteral("given twice"));
    EXPECT_TRUE(roles.passwordChoiceDue(QStringLiteral("Mary")));
    roles.setPassword(QStringLiteral("Mary"), QStringLiteral("chosen"), PasswordFrom::User);
    EXPECT_FALSE(roles.passwordChoiceDue(QStringLiteral("Mary")));
    // The owner's own login is no user of the set: the function changes nothing of it.
    EXPECT_THROW(owner.exec(QStringLiteral("SELECT qel_choose_own_password('md5' || repeat('0', 32))")), RightsError);
    EXPECT_THROW(roles.chooseOwnPassword(QStringLiteral("x")), UsageError);
}

// Removing a login, moving it or giving it a password takes one road: from its first step the login
// logs in nowhere and its sessions are ended (one set to its group's role too), and it logs in
// again only as the change commits. A change that fails, alone or with the work it is part of (a
// restore), or whose connection goes, lets it in as it was.
TEST_F(ServerRolesTest, AChangedLoginLogsInNoMoreUntilItsChangeCommits)
{
    const ServerRoles roles(owner);
    const QString fullAccess = QStringLiteral("Full Access");
    const QString readOnlyAccess = QStringLiteral("Read Only Full Access");
    for (const QString& group : {fullAccess, readOnlyAccess})
        roles.setGroupRights(group, readOnly());
    enum class End { ChangeCommits, ChangeFails, WorkCommits, WorkRollsBack, ConnectionCloses };
    struct Case {
        const char* name;
        End end;
        bool moved;
    };
    const Case cases[] = {
        {"a change of its own", End::ChangeCommits, true},
        {"a change that fails", End::ChangeFails, false},
        {"part of work that commits", End::WorkCommits, true},
        {"part of work rolled back", End::WorkRollsBack, false},
        {"part of work whose connection closes", End::ConnectionCloses, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString user = QStringLiteral("mover %1").arg(++n);
        roles.addUser(user, QStringLiteral("pw"), fullAccess, std::nullopt, PasswordFrom::User);
        Connection session;
        logIn(session, firstSet, roles, user, QStringLiteral("pw"));
        session.exec(QStringLiteral("SET ROLE ") + Dialect::quote(roles.groupRole(fullAccess)));
        const qint64 pid = session.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();

        Connection changer;
        changer.openServer(*owner.openedOn().server);
        const ServerRoles changing(changer);
        std::optional<Transaction> work;
        if (c.end == End::WorkCommits || c.end == End::WorkRollsBack || c.end == End::ConnectionCloses)
            work.emplace(changer);
        bool refusedMeanwhile = false;
        bool sessionEnded = false;
        try {
            changing.changeLogins({roles.userRole(user)}, [&] {
                refusedMeanwhile = !logsIn(firstSet, roles, user, QStringLiteral("pw"));
                sessionEnded = owner.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isNull();
                changing.moveUser(user, readOnlyAccess, std::nullopt);
                if (c.end == End::ChangeFails)
                    throw ValidationError(QStringLiteral("refused"));
            });
        } catch (const ValidationError&) {
            EXPECT_EQ(c.end, End::ChangeFails);
        }
        EXPECT_TRUE(refusedMeanwhile);
        EXPECT_TRUE(sessionEnded);
        if (work) {
            EXPECT_FALSE(logsIn(firstSet, roles, user, QStringLiteral("pw"))) << "before the work commits";
            if (c.end == End::WorkCommits)
                work->commit();
            else if (c.end == End::WorkRollsBack)
                work->rollback();
            else
                changer.close();
        }
        Connection again;
        ASSERT_NO_THROW(logIn(again, firstSet, roles, user, QStringLiteral("pw")));
        EXPECT_EQ(ServerRoles(again).groupOfSession({fullAccess, readOnlyAccess}), c.moved ? readOnlyAccess : fullAccess);
    }
}

// A session listed as one of the login's may be gone by the time it is to be ended: its program
// closed, or a client that comes and goes. The change goes on all the same.
TEST_F(ServerRolesTest, ASessionThatEndsByItselfMeanwhileDoesNotStopTheChange)
{
    const ServerRoles roles(owner);
    const QString group = QStringLiteral("Full Access");
    roles.setGroupRights(group, readOnly());
    const QString user = QStringLiteral("comer and goer");
    roles.addUser(user, QStringLiteral("pw"), group, std::nullopt, PasswordFrom::User);

    std::atomic<bool> stop = false;
    std::atomic<int> sessions = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < 6; ++i)
        clients.emplace_back([&] {
            while (!stop) {
                try {
                    Connection session;
                    logIn(session, firstSet, roles, user, QStringLiteral("pw"));
                    session.scalar(QStringLiteral("SELECT 1"));
                    ++sessions;
                } catch (const Error&) {
                    // refused while the login is stopped, or ended by the change
                }
            }
        });
    QStringList refusals;
    for (int change = 0; change < 60; ++change) {
        try {
            roles.changeLogins({roles.userRole(user)}, [] {});
        } catch (const DatabaseError& e) {
            refusals << e.userMessage();
        }
    }
    stop = true;
    for (std::thread& client : clients)
        client.join();
    EXPECT_TRUE(refusals.isEmpty()) << qPrintable(refusals.join(QLatin1Char('\n')));
    EXPECT_GT(sessions, 0);
    EXPECT_TRUE(logsIn(firstSet, roles, user, QStringLiteral("pw")));
}

} // namespace
