// A set on a server that every user reached with its one login changes over, at an administrator's
// login, to logins of the users' own; from then on the server checks each login and keeps each
// group's rights, user administration makes and drops the logins, and the set is opened as the
// user who logged in.
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/ProgramState.h"
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/UserLoginChangeover.h"
#include "core/login/DataSetLogin.h"
#include "core/login/MenuRights.h"
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/DataSetUsers.h"
#include "core/users/ServerLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/ServerRoles.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ModalShow.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <memory>

using namespace qel::core;
using qel::db::Connection;
using qel::db::Dialect;
using qel::test::Backend;

namespace {

// What the next putting in place of a set's server file does: as always, fail (as a folder turned
// read-only would), or wait once it is done until the test lets it go on.
struct ServerFileRename {
    enum class Then { AsAlways, Fail, Hold };
    std::atomic<Then> next{Then::AsAlways};
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool released = false;

    void arm(Then then)
    {
        const std::lock_guard guard(mutex);
        holding = false;
        released = false;
        next = then;
    }
    // Waits until a held rename is done and holding; false after `limit`.
    bool waitUntilHolding(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [this] { return holding; });
    }
    void release()
    {
        const std::lock_guard guard(mutex);
        released = true;
        changed.notify_all();
    }
};

ServerFileRename& serverFileRename()
{
    static ServerFileRename instance;
    return instance;
}

} // namespace

// Every rename of the test program comes here first.
extern "C" int rename(const char* from, const char* to)
{
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    ServerFileRename& r = serverFileRename();
    if (QFileInfo(QFile::decodeName(to)).fileName() != SetDatabase::ServerFileName)
        return real(from, to);
    switch (r.next.exchange(ServerFileRename::Then::AsAlways)) {
    case ServerFileRename::Then::AsAlways: break;
    case ServerFileRename::Then::Fail: errno = EACCES; return -1;
    case ServerFileRename::Then::Hold: {
        const int done = real(from, to);
        const int why = errno;
        std::unique_lock lock(r.mutex);
        r.holding = true;
        r.changed.notify_all();
        r.changed.wait(lock, [&r] { return r.released; });
        errno = why;
        return done;
    }
    }
    return real(from, to);
}

namespace {

class UserLoginChangeoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qel::test::isConfigured(Backend::PostgreSQL))
            GTEST_SKIP() << qel::test::NoTestServer;
        set = std::make_unique<qel::test::DataSetFixture>(Backend::PostgreSQL);
        ASSERT_TRUE(set->isValid()) << qPrintable(set->error());
        set->makeCurrent();
        {
            Connection made;
            set->open(made);
            database = made.openedOn().server->database;
        }
        ownSetBy(QStringLiteral("qel_office_") + QUuid::createUuid().toString(QUuid::Id128).left(12));
        SetDatabase::Open(owner, set->dictionaryPath());
        DataSetUsers(owner).addUser(QStringLiteral("Mary"), QStringLiteral("mary's"), QStringLiteral("Attendance Only"));
    }

    void TearDown() override
    {
        serverFileRename().arm(ServerFileRename::Then::AsAlways);
        owner.close();
        if (database.isEmpty())
            return;
        set.reset(); // the database goes first: the roles keep rights in it until then
        Connection admin;
        admin.openServer(*qel::test::testServer());
        QSqlQuery made = admin.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE left(rolname, ?) = ? OR rolname = ?"),
                                    {database.size(), database, ownerLogin});
        QStringList roles;
        while (made.next())
            roles << made.value(0).toString();
        for (const QString& role : roles)
            admin.exec(QStringLiteral("DROP ROLE ") + Dialect::quote(role));
    }

    // Hands the set to a login of the office's own, as the README's set-up makes it: it owns the
    // database and its tables and may make roles, and is no superuser. The server file names it.
    void ownSetBy(const QString& login)
    {
        ownerLogin = login;
        const qel::db::ServerAddress server = *qel::test::testServer();
        Connection admin;
        admin.openServer(server);
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(login, server.password));
        qel::db::ServerAddress inSet = server;
        inSet.database = database;
        Connection tables;
        tables.openServer(inSet);
        tables.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database, login));
        QSqlQuery owned = tables.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
        QStringList names;
        while (owned.next())
            names << owned.value(0).toString();
        for (const QString& table : names)
            tables.exec(QStringLiteral("ALTER TABLE %1 OWNER TO %2").arg(Dialect::quote(table), login));
        qel::db::ServerAddress file = SetDatabase::ReadServerFile(serverFile());
        file.user = login;
        SetDatabase::WriteServerFile(serverFile(), file);
    }

    QString serverFile() const { return SetDatabase::ServerFilePath(set->dictionaryPath()); }
    // Whether a session of the set comes to wait for a lock (another's work holds what it needs)
    // within `patience`.
    bool someoneWaitsForALock(std::chrono::milliseconds patience) const
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        do {
            if (owner.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND wait_event_type = 'Lock'"))
                    .toInt()
                > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Adds a user who then chose their own password, so that their login is in their group.
    void addUserWhoChose(DataSetUsers& users, const QString& user, const QString& password, const QString& group)
    {
        users.addUser(user, password, group);
        Connection own;
        own.openServer(UserLoginAddress(setServer(), user, password));
        DataSetUsers(own).chooseOwnPassword(user, password);
    }
    qel::db::ServerAddress setServer() const { return SetDatabase::ReadServerFile(serverFile()); }

    enum class Moment { TransactionOpen, FilePutInPlace };
    // An administrator changes the set over, stopped at `moment`, while another workstation's login
    // with a wrong password runs; then the change-over goes on. It ends whole: the set changed
    // over, its file saying so, the administrator logging in on the server, no hash kept.
    void refuseALoginElsewhereDuringTheChangeOver(Moment moment)
    {
        DataSetUsers(owner).changePassword(admin.userName, admin.password);
        const QString path = set->dictionaryPath();
        const auto waitUntil = [](const std::function<bool()>& done) {
            for (int tries = 0; tries < 400 && !done(); ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            return done();
        };

        // While the transaction is open: a third session holds a row of the users' dictionary until
        // the other workstation's look waits, so that the change-over stops at its change of the
        // hashes, its roles made and not committed.
        std::atomic<bool> held{false};
        std::thread holder;
        if (moment == Moment::TransactionOpen)
            holder = std::thread([&] {
                try {
                    Connection session;
                    SetDatabase::Open(session, path);
                    qel::db::Transaction hold(session);
                    session.exec(QStringLiteral("SELECT 1 FROM \"DictUsers\" FOR UPDATE"));
                    held = true;
                    const QString lookWaits =
                        QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE "
                                       "c.relname = 'DictUsers' AND l.mode = 'RowExclusiveLock' AND NOT l.granted");
                    for (int tries = 0; tries < 300 && session.scalar(lookWaits).toInt() == 0; ++tries)
                        std::this_thread::sleep_for(std::chrono::milliseconds(25));
                } catch (const qel::db::Error& e) {
                    ADD_FAILURE() << qPrintable(e.userMessage() + QLatin1Char(' ') + e.driverMessage());
                    held = true;
                }
            });
        else
            serverFileRename().arm(ServerFileRename::Then::Hold);
        EXPECT_TRUE(moment != Moment::TransactionOpen || waitUntil([&] { return held.load(); }));

        std::optional<QString> said;
        QString failed;
        std::thread changeOver([&] {
            try {
                Connection session;
                SetDatabase::Open(session, path);
                said = ChangeOverToUserLogins(session, path, admin);
            } catch (const qel::db::Error& e) {
                failed = e.userMessage() + QLatin1Char(' ') + e.driverMessage();
            }
        });
        const QString waitingHere = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                   "AND wait_event_type = 'Lock'");
        const bool stopped = moment == Moment::TransactionOpen
            ? waitUntil([&] { return owner.scalar(waitingHere).toInt() > 0; })
            : serverFileRename().waitUntilHolding(std::chrono::seconds(20));
        EXPECT_TRUE(stopped);
        {
            qel::test::ScriptedPrompts prompts;
            Connection connection;
            DataSetLogin elsewhere(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
            elsewhere.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
                return LoginCredentials{admin.userName, QStringLiteral("not the password")};
            });
            EXPECT_EQ(elsewhere.LogIn(), DataSetLogin::Result::EndProgram);
        }
        serverFileRename().release();
        changeOver.join();
        if (holder.joinable())
            holder.join();

        EXPECT_TRUE(failed.isEmpty()) << qPrintable(failed);
        ASSERT_TRUE(said.has_value());
        EXPECT_TRUE(said->startsWith(QStringLiteral("From now on each user"))) << qPrintable(*said);
        EXPECT_TRUE(setServer().userLogins);
        EXPECT_EQ(CheckServerLogin(setServer(), admin.userName, admin.password), admin.group);
        EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DictUsers\" WHERE \"Password Hash\" <> ''")).toInt(), 0);
    }

    AcceptedLogin admin{QStringLiteral("admin"), QStringLiteral("Typed-Secret"), QStringLiteral("Administrative")};
    std::unique_ptr<qel::test::DataSetFixture> set;
    QString database;
    QString ownerLogin;
    Connection owner;
};

TEST_F(UserLoginChangeoverTest, TheSetChangesOverOnceAndSaysWhoHasNoPasswordYet)
{
    const std::optional<QString> said = ChangeOverToUserLogins(owner, set->dictionaryPath(), admin);
    ASSERT_TRUE(said.has_value());
    EXPECT_TRUE(said->contains(QStringLiteral("Mary")));
    EXPECT_FALSE(said->contains(QStringLiteral("admin\r")));
    EXPECT_TRUE(setServer().userLogins);
    EXPECT_EQ(setServer().user, ownerLogin);
    // The dictionary keeps no hash: the server checks the passwords.
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DictUsers\" WHERE \"Password Hash\" <> ''")).toInt(), 0);

    // The administrator logs in with the password just typed (as the boxes deliver it); Mary has
    // none until an administrator gives her one.
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("ADMIN"), QStringLiteral("typed-secret")),
              QStringLiteral("Administrative"));
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("admin"), QStringLiteral("wrong")), std::nullopt);
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("Mary"), QStringLiteral("mary's")), std::nullopt);
    {
        Connection administrator;
        SetDatabase::Open(administrator, set->dictionaryPath());
        DataSetUsers(administrator).changePassword(QStringLiteral("Mary"), QStringLiteral("new one"));
    }
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("mary"), QStringLiteral("new one")),
              QStringLiteral("Attendance Only"));

    // Once changed over, there is nothing more to change.
    Connection again;
    SetDatabase::Open(again, set->dictionaryPath());
    EXPECT_EQ(ChangeOverToUserLogins(again, set->dictionaryPath(), admin), std::nullopt);
}

TEST_F(UserLoginChangeoverTest, ASetWhoseLoginIsASuperuserOrMayNotMakeRolesStaysAsItWas)
{
    Connection admin;
    admin.openServer(*qel::test::testServer());
    admin.exec(QStringLiteral("ALTER ROLE %1 NOCREATEROLE").arg(ownerLogin));
    // The administrator is told why restricted users cannot log in yet.
    const std::optional<QString> said = ChangeOverToUserLogins(owner, set->dictionaryPath(), this->admin);
    ASSERT_TRUE(said.has_value());
    EXPECT_TRUE(said->contains(QStringLiteral("may not make logins (CREATEROLE)"))) << qPrintable(*said);
    admin.exec(QStringLiteral("ALTER ROLE %1 CREATEROLE SUPERUSER").arg(ownerLogin));
    EXPECT_EQ(ChangeOverToUserLogins(owner, set->dictionaryPath(), this->admin), std::nullopt);
    EXPECT_FALSE(setServer().userLogins);
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DictUsers\" WHERE \"Password Hash\" <> ''")).toInt(), 2);
}

TEST_F(UserLoginChangeoverTest, AUserIsAddedAndRemovedWithTheirLoginAndTheSetOpensAsThatUser)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    users.addUser(QStringLiteral("José O'Neil"), QStringLiteral("Reader"), QStringLiteral("Read Only Full Access"));
    EXPECT_EQ(users.verifyLogin(QStringLiteral("josé o'neil"), QStringLiteral("reader")),
              QStringLiteral("Read Only Full Access"));
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\" WHERE \"User Name\" = ?"),
                           {QStringLiteral("José O'Neil")})
                  .toString(),
              QString());

    // Every later opening of the set goes in as the user, whose login reads no user's dictionary
    // and changes nothing; with the password an administrator gave it reads nothing at all, until
    // the user chose their own with their own login.
    SetDatabase::SetUserLogin(UserLoginAddress(setServer(), QStringLiteral("José O'Neil"), QStringLiteral("Reader")));
    {
        Connection session;
        SetDatabase::Open(session, set->dictionaryPath());
        EXPECT_EQ(session.scalar(QStringLiteral("SELECT current_user")).toString(),
                  qel::db::ServerRoles::userRoleName(database, QStringLiteral("José O'Neil")));
        EXPECT_THROW(session.exec(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"")), qel::db::RightsError);
        DataSetUsers(session).chooseOwnPassword(QStringLiteral("José O'Neil"), QStringLiteral("reader 2"));
        EXPECT_THROW(session.exec(QStringLiteral("SELECT * FROM \"DictUsers\"")), qel::db::RightsError);
        EXPECT_THROW(session.exec(QStringLiteral("DELETE FROM \"Individuals\"")), qel::db::RightsError);
        EXPECT_NO_THROW(session.exec(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"")));
    }
    EXPECT_EQ(users.verifyLogin(QStringLiteral("José O'Neil"), QStringLiteral("reader 2")),
              QStringLiteral("Read Only Full Access"));
    SetDatabase::SetUserLogin(std::nullopt);

    // A user the dictionary knows without a login (one restored from a backup) gets it with a password.
    qel::db::ServerRoles(administrator).dropUser(QStringLiteral("Mary"));
    users.changePassword(QStringLiteral("Mary"), QStringLiteral("given"));
    EXPECT_EQ(users.verifyLogin(QStringLiteral("Mary"), QStringLiteral("given")), QStringLiteral("Attendance Only"));

    users.removeUser(QStringLiteral("José O'Neil"));
    EXPECT_EQ(users.verifyLogin(QStringLiteral("José O'Neil"), QStringLiteral("reader 2")), std::nullopt);
    EXPECT_FALSE(qel::db::ServerRoles(administrator).userExists(QStringLiteral("José O'Neil")));
}

// A session keeps the role it set itself to whatever becomes of its login: removing a user, giving
// them a new password or moving them to another group ends the login's open sessions first. The
// owner login needs no right for it beyond making roles.
TEST_F(UserLoginChangeoverTest, ARemovedOrMovedUsersOpenSessionsEndFirst)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    const qel::db::ServerRoles roles(administrator);
    const QString fullAccess = roles.groupRole(QStringLiteral("Full Access"));
    const auto city = [&] { return owner.scalar(QStringLiteral("SELECT MAX(\"resCity\") FROM \"FamilyRecords\"")).toString(); };
    owner.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"resCity\") VALUES ('Quist', 'Fairview')"));

    struct Case {
        const char* what;
        std::function<void(const QString& user)> change;
        bool loginGone;
    };
    const Case cases[] = {
        {"removed", [&](const QString& user) { users.removeUser(user); }, true},
        {"given a new password", [&](const QString& user) { users.changePassword(user, QStringLiteral("another")); }, true},
        {"moved", [&](const QString& user) {
             roles.moveUser(user, QStringLiteral("Read Only Full Access"), std::nullopt);
         }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString user = QStringLiteral("leaver %1").arg(++n);
        addUserWhoChose(users, user, QStringLiteral("pw"), QStringLiteral("Full Access"));
        Connection session;
        session.openServer(UserLoginAddress(setServer(), user, QStringLiteral("pw")));
        session.exec(QStringLiteral("SET ROLE ") + Dialect::quote(fullAccess));
        const qint64 pid = session.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();

        c.change(user);
        EXPECT_TRUE(owner.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isNull());
        EXPECT_THROW(session.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resCity\" = 'Elsewhere'")), qel::db::Error);
        EXPECT_EQ(city(), QStringLiteral("Fairview"));
        if (c.loginGone) {
            // The session's next try is refused at the login, and said so, not as a server out of reach.
            std::this_thread::sleep_for(std::chrono::milliseconds(Connection::ReconnectPauseMs));
            for (int again = 0; again < 2; ++again) {
                try {
                    session.exec(QStringLiteral("SELECT 1"));
                    ADD_FAILURE() << "a removed user's session went on";
                } catch (const qel::db::Error& e) {
                    EXPECT_TRUE(e.userMessage().contains(QStringLiteral("no longer lets this login in")))
                        << qPrintable(e.userMessage());
                }
            }
        }
        // The owner login took no lasting right over any user's login.
        EXPECT_EQ(administrator
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid "
                                             "WHERE m.member = (SELECT oid FROM pg_roles WHERE rolname = current_user) "
                                             "AND r.rolcanlogin"))
                      .toInt(),
                  0);
    }
    // A user removed at another workstation is no user here either, whatever window still lists them.
    try {
        users.changePassword(QStringLiteral("leaver 1"), QStringLiteral("again"));
        ADD_FAILURE() << "a password given to a removed user";
    } catch (const qel::db::ValidationError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("There is no user \"leaver 1\"."));
    }
}

// An earlier program would read, under a group's login, the columns kept from the group, and give
// the groups whole tables again: once changed over, the set opens only in programs that keep the
// groups' column rights.
TEST_F(UserLoginChangeoverTest, ASetChangedOverOpensOnlyInProgramsThatKeepColumnRights)
{
    EXPECT_EQ(ReadSchemaVersion(owner)->oldestProgramVersion, schema::OldestProgramVersion);
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    EXPECT_EQ(ReadSchemaVersion(owner)->oldestProgramVersion, schema::ColumnRightsVersion);
}

// A login being removed logs in no more from the start of the removal, for every workstation: a
// program that reconnected once its sessions were ended, before the drop was committed, would go on
// in the role of its group. Here the drop waits for another administrator's work on the login.
TEST_F(UserLoginChangeoverTest, ALoginBeingRemovedLogsInNoMoreWhileTheRemovalIsUnderWay)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection holder;
    SetDatabase::Open(holder, set->dictionaryPath());
    DataSetUsers(holder).addUser(QStringLiteral("leaver"), QStringLiteral("pw"), QStringLiteral("Full Access"));
    const QString role = qel::db::ServerRoles(holder).userRole(QStringLiteral("leaver"));
    std::optional<qel::db::Transaction> held(std::in_place, holder);
    holder.exec(QStringLiteral("COMMENT ON ROLE %1 IS 'held'").arg(Dialect::quote(role)));

    std::exception_ptr failed;
    std::thread removal([&] {
        try {
            Connection administrator;
            SetDatabase::Open(administrator, set->dictionaryPath());
            DataSetUsers(administrator).removeUser(QStringLiteral("leaver"));
        } catch (...) {
            failed = std::current_exception();
        }
    });
    EXPECT_TRUE(someoneWaitsForALock(std::chrono::seconds(5)));
    Connection again;
    EXPECT_THROW(again.openServer(UserLoginAddress(setServer(), QStringLiteral("leaver"), QStringLiteral("pw"))),
                 qel::db::Error);
    held.reset();
    removal.join();
    EXPECT_FALSE(failed);
    EXPECT_FALSE(qel::db::ServerRoles(holder).userExists(QStringLiteral("leaver")));
    EXPECT_EQ(DataSetUsers(holder).groupOfUser(QStringLiteral("leaver")), std::nullopt);
}

// A removal that fails leaves the user as they were: their login logs in again.
TEST_F(UserLoginChangeoverTest, ARemovalThatFailsLeavesTheLoginLoggingIn)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    users.addUser(QStringLiteral("stayer"), QStringLiteral("pw"), QStringLiteral("Full Access"));
    // The login owns a table of its own: the server refuses to drop it.
    Connection session;
    session.openServer(UserLoginAddress(setServer(), QStringLiteral("stayer"), QStringLiteral("pw")));
    owner.exec(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(Dialect::quote(qel::db::ServerRoles(owner).userRole(QStringLiteral("stayer")))));
    session.exec(QStringLiteral("CREATE TABLE stayers_own (n integer)"));
    session.close();
    EXPECT_THROW(users.removeUser(QStringLiteral("stayer")), qel::db::Error);
    EXPECT_EQ(users.groupOfUser(QStringLiteral("stayer")), QStringLiteral("Full Access"));
    Connection again;
    EXPECT_NO_THROW(again.openServer(UserLoginAddress(setServer(), QStringLiteral("stayer"), QStringLiteral("pw"))));
    again.close();
    owner.exec(QStringLiteral("DROP TABLE stayers_own"));
}

// A restore makes every table anew: each group's role gets its rights on them again, and the
// backup's password hashes are not kept.
TEST_F(UserLoginChangeoverTest, ARestoredSetKeepsTheGroupsRightsAndNoHash)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    {
        Connection administrator;
        SetDatabase::Open(administrator, set->dictionaryPath());
        DataSetUsers(administrator).changePassword(QStringLiteral("Mary"), QStringLiteral("marked"));
        administrator.exec(QStringLiteral("UPDATE \"DictUsers\" SET \"Password Hash\" = 'from the backup'"));
    }
    ASSERT_EQ(ServerSetSnapshot()(set->dictionaryPath()), std::nullopt);
    ASSERT_EQ(LoadRestoredTablesIntoServer(set->dictionaryPath()), std::nullopt);

    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DictUsers\" WHERE \"Password Hash\" <> ''")).toInt(), 0);
    Connection mary;
    mary.openServer(UserLoginAddress(setServer(), QStringLiteral("Mary"), QStringLiteral("marked")));
    DataSetUsers(mary).chooseOwnPassword(QStringLiteral("Mary"), QStringLiteral("her own"));
    EXPECT_NO_THROW(mary.exec(QStringLiteral("UPDATE \"Attendance\" SET \"Event\" = \"Event\" WHERE 1 = 0")));
    EXPECT_THROW(mary.exec(QStringLiteral("DELETE FROM \"Individuals\"")), qel::db::RightsError);
}

// A user given a password by an administrator is asked at the next login to choose their own; the
// password window saves it through the user's own login, refuses the given one again, and the
// user is not asked again. The administrator's own choice leaves no mark.
TEST_F(UserLoginChangeoverTest, AUserGivenAPasswordChoosesTheirOwnThroughThePasswordWindow)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    EXPECT_FALSE(users.passwordChoiceDue(admin.userName));
    users.changePassword(QStringLiteral("Mary"), QStringLiteral("Given"));
    users.addUser(QStringLiteral("Ruth"), QStringLiteral("first"), QStringLiteral("Full Access"));
    EXPECT_TRUE(users.passwordChoiceDue(QStringLiteral("Mary")));
    EXPECT_TRUE(users.passwordChoiceDue(QStringLiteral("ruth")));

    qel::test::ScriptedPrompts prompts;
    Program().UserGroup = QStringLiteral("Attendance Only");
    SetDatabase::SetUserLogin(UserLoginAddress(setServer(), QStringLiteral("Mary"), QStringLiteral("Given")));
    TPasswordUpdateForm form(set->dictionaryPath(), QStringLiteral("Mary"));
    form.ReplaceGivenPassword(QStringLiteral("Given"));
    EXPECT_TRUE(form.DefaultPasswordNotice->isVisibleTo(&form));
    for (const QString& typed : {QStringLiteral("given"), QString()}) {
        form.PasswordEdit->setText(typed);
        form.ConfirmEdit->setText(typed);
        EXPECT_FALSE(form.SaveNewPassword());
        EXPECT_TRUE(users.passwordChoiceDue(QStringLiteral("Mary")));
    }
    form.PasswordEdit->setText(QStringLiteral("psalm 23"));
    form.ConfirmEdit->setText(QStringLiteral("psalm 23"));
    EXPECT_TRUE(form.SaveNewPassword());
    EXPECT_FALSE(users.passwordChoiceDue(QStringLiteral("Mary")));
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("Mary"), QStringLiteral("psalm 23")),
              QStringLiteral("Attendance Only"));
    EXPECT_EQ(CheckServerLogin(setServer(), QStringLiteral("Mary"), QStringLiteral("Given")), std::nullopt);
    // The later openings of this session go in with the new password.
    Connection again;
    EXPECT_NO_THROW(SetDatabase::Open(again, set->dictionaryPath()));

    // An administrator's own change, through the owner login, leaves no mark.
    SetDatabase::SetUserLogin(std::nullopt);
    users.changePassword(admin.userName, QStringLiteral("given by another"));
    EXPECT_TRUE(users.passwordChoiceDue(admin.userName));
    users.chooseOwnPassword(admin.userName, QStringLiteral("my own"));
    EXPECT_FALSE(users.passwordChoiceDue(admin.userName));
    EXPECT_EQ(CheckServerLogin(setServer(), admin.userName, QStringLiteral("my own")), QStringLiteral("Administrative"));
}

// A restore brings back the users of the backup: a login no restored user names logs in no more
// (dropped, or disabled where the server holds a right of its own for it), a restored user keeps
// or gets a login in their restored group, and nobody else's login is touched.
TEST_F(UserLoginChangeoverTest, ARestoreLeavesTheLoginsOfTheRestoredUsersOnly)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    users.changePassword(QStringLiteral("Mary"), QStringLiteral("marked"));
    users.addUser(QStringLiteral("Peter"), QStringLiteral("peter's"), QStringLiteral("Full Access"));
    ASSERT_EQ(ServerSetSnapshot()(set->dictionaryPath()), std::nullopt); // the backup

    users.addUser(QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Full Access"));
    users.addUser(QStringLiteral("Seth"), QStringLiteral("seth's"), QStringLiteral("Full Access"));
    const qel::db::ServerRoles roles(owner);
    // A right the server keeps for Seth's login alone, which dropping it would lose.
    administrator.exec(QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2")
                           .arg(Dialect::quote(database), Dialect::quote(roles.userRole(QStringLiteral("Seth")))));
    users.removeUser(QStringLiteral("Peter"));
    roles.moveUser(QStringLiteral("Mary"), QStringLiteral("Full Access"), std::nullopt);
    administrator.close();

    ASSERT_EQ(LoadRestoredTablesIntoServer(set->dictionaryPath()), std::nullopt);

    const auto logsIn = [&](const char* user, const char* password) {
        return CheckServerLogin(setServer(), QString::fromLatin1(user), QString::fromLatin1(password));
    };
    EXPECT_EQ(logsIn("Ruth", "ruth's"), std::nullopt);
    EXPECT_EQ(logsIn("Seth", "seth's"), std::nullopt);
    EXPECT_FALSE(roles.userExists(QStringLiteral("Ruth")));
    EXPECT_TRUE(roles.userExists(QStringLiteral("Seth")));
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles u ON u.oid = m.member "
                                          "WHERE u.rolname = ?"),
                           {roles.userRole(QStringLiteral("Seth"))})
                  .toInt(),
              0);
    EXPECT_EQ(logsIn("Mary", "marked"), QStringLiteral("Attendance Only")) << "back in her restored group";
    EXPECT_EQ(logsIn("admin", "typed-secret"), QStringLiteral("Administrative"));
    // Peter's login was dropped after the backup: he is back, without a password until one is given.
    EXPECT_TRUE(roles.userExists(QStringLiteral("Peter")));
    EXPECT_EQ(logsIn("Peter", "peter's"), std::nullopt);
    Connection again;
    SetDatabase::Open(again, set->dictionaryPath());
    DataSetUsers(again).changePassword(QStringLiteral("Peter"), QStringLiteral("given"));
    EXPECT_EQ(logsIn("Peter", "given"), QStringLiteral("Full Access"));
}

// A backup copies every table, the users' dictionary too, which a user's own login may not read:
// taken so it fails and says why (nothing is left of it), so only an administrator's session, the
// set's owner login, is offered one.
TEST_F(UserLoginChangeoverTest, OnlyAnAdministratorsSessionBacksUpASetWithUserLogins)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    addUserWhoChose(users, QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Full Access"));
    qel::test::TempFolder folder;
    const QString target = folder.file(QStringLiteral("snapshot.ADD"));

    ASSERT_TRUE(WorksThroughOwnLogin(QStringLiteral("Full Access")));
    SetDatabase::SetUserLogin(UserLoginAddress(setServer(), QStringLiteral("Ruth"), QStringLiteral("ruth's")));
    {
        Connection ruth;
        SetDatabase::Open(ruth, set->dictionaryPath());
        EXPECT_TRUE(ruth.tableExists(QStringLiteral("DictUsers"))) << "a table she may not read is there all the same";
    }
    const std::optional<QString> refused = ServerSetSnapshot()(target);
    ASSERT_TRUE(refused.has_value()) << "a backup without the users' dictionary";
    EXPECT_TRUE(refused->contains(QStringLiteral("no right to the table Dict"))) << qPrintable(*refused);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(DeriveMenuRights(true, QStringLiteral("Full Access"), SessionLogin::UsersOwn).BackupData);

    SetDatabase::SetUserLogin(std::nullopt);
    ASSERT_FALSE(WorksThroughOwnLogin(admin.group));
    EXPECT_EQ(ServerSetSnapshot()(target), std::nullopt);
    EXPECT_TRUE(DeriveMenuRights(true, admin.group, SessionLogin::SetsOwn).BackupData);
}

// The server file cannot be written (the shared folder refuses it): the change-over is undone
// whole. The file, the passwords of the users' dictionary and the server's roles are as they were,
// every user logs in as before, and a later administrator's login changes the set over.
TEST_F(UserLoginChangeoverTest, AChangeOverWhoseServerFileCannotBeWrittenLeavesTheSetAsItWas)
{
    const auto fileText = [this] {
        QFile file(serverFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileText();
    const QString setRoles = QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE left(rolname, ?) = ?");
    {
        const qel::test::SmallDisk full(16);
        try {
            ChangeOverToUserLogins(owner, set->dictionaryPath(), admin);
            ADD_FAILURE() << "the change-over went on without its server file";
        } catch (const qel::db::ValidationError& e) {
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Nothing was changed: every user logs in as before")))
                << qPrintable(e.userMessage());
        }
    }
    EXPECT_EQ(fileText(), before);
    EXPECT_FALSE(setServer().userLogins);
    EXPECT_EQ(owner.scalar(setRoles, {database.size(), database}).toInt(), 0);
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT COUNT(*) FROM \"DictUsers\" WHERE \"Password Hash\" <> ''")).toInt(), 2);
    Connection later;
    SetDatabase::Open(later, set->dictionaryPath());
    EXPECT_EQ(DataSetUsers(later).verifyLogin(QStringLiteral("mary"), QStringLiteral("mary's")),
              QStringLiteral("Attendance Only"));

    ASSERT_TRUE(ChangeOverToUserLogins(later, set->dictionaryPath(), admin));
    EXPECT_TRUE(setServer().userLogins);
    EXPECT_GT(owner.scalar(setRoles, {database.size(), database}).toInt(), 0);
}

// Two administrators log in at one moment: one changes the set over, the other is told so in
// plain words, and neither meets the server's refusal of a second role of one name.
TEST_F(UserLoginChangeoverTest, TwoAdministratorsAtOnceEndWithOneChangeOverAndAPlainWordToTheOther)
{
    DataSetUsers(owner).addUser(QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Administrative"));
    const AcceptedLogin ruth{QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Administrative")};
    // A third session holds the users' table, so that both change-overs are on their way before
    // either may go on.
    Connection holder;
    SetDatabase::Open(holder, set->dictionaryPath());
    auto hold = std::make_unique<qel::db::Transaction>(holder);
    holder.exec(QStringLiteral("LOCK TABLE \"DictUsers\" IN SHARE ROW EXCLUSIVE MODE"));

    struct Outcome {
        std::optional<QString> said;
        QString error;
    };
    Outcome outcomes[2];
    const QString path = set->dictionaryPath();
    const auto changeOver = [&path](const AcceptedLogin& who, Outcome& outcome) {
        try {
            Connection session;
            SetDatabase::Open(session, path);
            outcome.said = ChangeOverToUserLogins(session, path, who);
        } catch (const qel::db::Error& e) {
            outcome.error = e.userMessage() + QLatin1Char(' ') + e.driverMessage();
        }
    };
    std::thread first(changeOver, admin, std::ref(outcomes[0]));
    std::thread second(changeOver, ruth, std::ref(outcomes[1]));
    const QString waiting = QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                           "WHERE c.relname = 'DictUsers' AND NOT l.granted");
    for (int tries = 0; tries < 100 && owner.scalar(waiting).toInt() < 2; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hold.reset();
    first.join();
    second.join();

    int changedHere = 0;
    int toldElsewhere = 0;
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.error.isEmpty()) << qPrintable(outcome.error);
        ASSERT_TRUE(outcome.said.has_value());
        changedHere += outcome.said->startsWith(QStringLiteral("From now on each user"));
        toldElsewhere += outcome.said->contains(QStringLiteral("changed over at another workstation"));
    }
    EXPECT_EQ(changedHere, 1);
    EXPECT_EQ(toldElsewhere, 1);
    EXPECT_TRUE(setServer().userLogins);
}

// A change-over whose server file could not be put in place once the server had committed (the
// folder turned read-only at that moment, or the program stopped there) leaves the set changed
// over on the server and its file naming the set's one login. The next login refused by the
// users' dictionary, which keeps no hash any more, finds the roles through the owner login the set
// is open on, makes the file say so, and the administrator logs in with the password on the server.
TEST_F(UserLoginChangeoverTest, AChangeOverStoppedBeforeItsServerFileSaidSoIsFinishedAtTheNextLogin)
{
    DataSetUsers(owner).changePassword(admin.userName, admin.password);
    serverFileRename().arm(ServerFileRename::Then::Fail);
    try {
        ChangeOverToUserLogins(owner, set->dictionaryPath(), admin);
        ADD_FAILURE() << "the file was put in place";
    } catch (const qel::db::ValidationError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("its server file could not say so"))) << qPrintable(e.userMessage());
    }
    ASSERT_FALSE(setServer().userLogins);
    EXPECT_EQ(CheckServerLogin(setServer(), admin.userName, admin.password), admin.group);

    qel::test::ScriptedPrompts prompts;
    Connection connection;
    DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
    int asked = 0;
    login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
        ++asked;
        return LoginCredentials{admin.userName, admin.password};
    });
    ASSERT_EQ(login.LogIn(), DataSetLogin::Result::Connected);
    EXPECT_EQ(asked, 2) << "once refused by the users' dictionary, once accepted by the server";
    const std::vector<qel::test::ScriptedPrompts::Shown> told = prompts.shown(qel::test::ScriptedPrompts::Kind::Information);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("stopped before the set's server file said so"))) << qPrintable(told[0].text);
    EXPECT_TRUE(setServer().userLogins);
    EXPECT_EQ(setServer().user, ownerLogin);
}

// Another workstation's login, refused while a change-over is under way, never meets it half made:
// whether it comes while the change-over's transaction is open or while its server file is put in
// place, the set ends changed over, its file says so and the administrator logs in on the server.
TEST_F(UserLoginChangeoverTest, ARefusedLoginElsewhereWhileTheTransactionIsOpenLeavesTheChangeOverWhole)
{
    refuseALoginElsewhereDuringTheChangeOver(Moment::TransactionOpen);
}

TEST_F(UserLoginChangeoverTest, ARefusedLoginElsewhereWhileTheServerFileIsPutInPlaceLeavesTheChangeOverWhole)
{
    refuseALoginElsewhereDuringTheChangeOver(Moment::FilePutInPlace);
}

// Until the set has changed over, the server cannot keep a restricted group's rights: only an
// administrator logs in, and a user of another group is told why and what to do. Once changed over,
// the user logs in with the password an administrator gave, and is to choose their own first.
TEST_F(UserLoginChangeoverTest, OnlyAdministratorsLogInToASetNotYetChangedOver)
{
    DataSetUsers(owner).changePassword(admin.userName, admin.password);
    const auto logIn = [](const QString& user, const QString& password) {
        qel::test::ScriptedPrompts prompts;
        Connection connection;
        DataSetLogin login(connection, qel::db::OpenMode::ReadWrite, QStringLiteral("QEL"));
        login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> { return LoginCredentials{user, password}; });
        const DataSetLogin::Result result = login.LogIn();
        return std::pair{result, prompts.shown().empty() ? QString() : prompts.shown().front().text};
    };
    const auto [refused, told] = logIn(QStringLiteral("Mary"), QStringLiteral("mary's"));
    EXPECT_EQ(refused, DataSetLogin::Result::EndProgram);
    EXPECT_TRUE(told.contains(QStringLiteral("the group \"Attendance Only\", so only administrators may log in")))
        << qPrintable(told);
    EXPECT_FALSE(setServer().userLogins);

    EXPECT_EQ(logIn(admin.userName, admin.password).first, DataSetLogin::Result::Connected);
    ASSERT_TRUE(setServer().userLogins);
    {
        Connection administrator;
        SetDatabase::Open(administrator, set->dictionaryPath());
        DataSetUsers(administrator).changePassword(QStringLiteral("Mary"), QStringLiteral("given"));
    }
    qel::test::ScriptedPrompts prompts;
    Connection connection;
    DataSetLogin login(connection, qel::db::OpenMode::ReadOnly, QStringLiteral("QEL Login"));
    login.SetLoginPrompt([]() -> std::optional<LoginCredentials> {
        return LoginCredentials{QStringLiteral("Mary"), QStringLiteral("given")};
    });
    int shown = 0;
    const qel::ui::ModalShowOverride answer([&](QDialog& window) {
        auto* form = qobject_cast<TPasswordUpdateForm*>(&window);
        EXPECT_NE(form, nullptr);
        ++shown;
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_TRUE(form->DefaultPasswordNotice->isVisibleTo(form));
        form->PasswordEdit->setText(QStringLiteral("her own"));
        form->ConfirmEdit->setText(QStringLiteral("her own"));
        return int(form->SaveNewPassword() ? QDialog::Accepted : QDialog::Rejected);
    });
    ASSERT_EQ(login.LogIn(), DataSetLogin::Result::Connected);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(login.OwnServerLogin());
    EXPECT_EQ(Program().UserGroup, QStringLiteral("Attendance Only"));
}

// A user with a password an administrator gave works only after choosing their own, in each of the
// three programs: "Cancel" in the password window ends the session before anything of the set is
// opened, and the user is asked again at the next login. Once chosen, the session goes in with the
// password chosen, also when it connects again after the server ended it (a restart). A password
// changed later in the session (Preferences > "Change Password") ends the session's backend, and
// the next statement connects again with it, with no refusal.
TEST_F(UserLoginChangeoverTest, AUserWithAGivenPasswordWorksOnlyAfterChoosingTheirOwn)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    users.addUser(QStringLiteral("Ruth"), QStringLiteral("ruth's"), QStringLiteral("Administrative"));
    Connection server;
    server.openServer(*qel::test::testServer());
    const auto gone = [&server](qint64 pid) {
        for (int i = 0; i < 100; ++i) {
            if (server.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isNull())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    struct Case {
        const char* program;
        qel::db::OpenMode mode;
        const char* user;
        bool ownLogin; // the session goes in with the user's own login, not the set's
    };
    const Case cases[] = {
        {"the main program or the front desk", qel::db::OpenMode::ReadWrite, "Mary", true},
        {"the lookup program", qel::db::OpenMode::ReadOnly, "Mary", true},
        {"an administrator in the main program", qel::db::OpenMode::ReadWrite, "Ruth", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const QString user = QString::fromLatin1(c.user);
        const QString given = QStringLiteral("given %1").arg(++n);
        const QString chosen = QStringLiteral("chosen %1").arg(n);
        users.changePassword(user, given);
        const auto logIn = [&](Connection& connection, const qel::ui::ModalShow& window) {
            qel::test::ScriptedPrompts prompts;
            DataSetLogin login(connection, c.mode, QStringLiteral("QEL"));
            login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> { return LoginCredentials{user, given}; });
            const qel::ui::ModalShowOverride answer(window);
            return login.LogIn();
        };

        int asked = 0;
        {
            Connection connection;
            EXPECT_EQ(logIn(connection, [&](QDialog&) { ++asked; return int(QDialog::Rejected); }),
                      DataSetLogin::Result::EndProgram);
            EXPECT_FALSE(connection.isOpen());
            EXPECT_FALSE(Program().LoggedIn);
        }
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(users.passwordChoiceDue(user));

        Connection connection;
        const auto choose = [](TPasswordUpdateForm& form, const QString& password) {
            form.PasswordEdit->setText(password);
            form.ConfirmEdit->setText(password);
            return form.SaveNewPassword();
        };
        const DataSetLogin::Result result = logIn(connection, [&](QDialog& window) {
            auto* form = qobject_cast<TPasswordUpdateForm*>(&window);
            return int(form && choose(*form, chosen) ? QDialog::Accepted : QDialog::Rejected);
        });
        ASSERT_EQ(result, DataSetLogin::Result::Connected);
        EXPECT_FALSE(users.passwordChoiceDue(user));
        EXPECT_EQ(CheckServerLogin(setServer(), user, chosen), users.groupOfUser(user));
        EXPECT_EQ(CheckServerLogin(setServer(), user, given), std::nullopt);
        if (!c.ownLogin)
            continue;
        const auto connectsAgainAfter = [&](qint64 ended) {
            try {
                EXPECT_NE(connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(), ended);
                EXPECT_EQ(connection.scalar(QStringLiteral("SELECT session_user")).toString(),
                          qel::db::ServerRoles::userRoleName(database, user));
                EXPECT_NO_THROW(connection.exec(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")));
            } catch (const qel::db::Error& e) {
                ADD_FAILURE() << "connecting again: " << qPrintable(e.userMessage());
            }
        };
        const qint64 first = connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        server.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {first});
        ASSERT_TRUE(gone(first));
        connectsAgainAfter(first);

        const qint64 before = connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        {
            qel::test::ScriptedPrompts prompts;
            TPasswordUpdateForm later(set->dictionaryPath(), user);
            later.SetSession(connection);
            later.CurrentEdit->setText(chosen);
            ASSERT_TRUE(choose(later, chosen + QStringLiteral(" again")));
        }
        EXPECT_TRUE(gone(before)) << "the backend that went in with the password before";
        connectsAgainAfter(before);
        const qint64 last = connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        server.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {last});
        ASSERT_TRUE(gone(last));
        connectsAgainAfter(last);
    }
}

// A restore moves a user whom the backup has in another group, and drops the login of one it does
// not know, by the road user administration takes: each logs in no more from the start of the
// matching, and their sessions end (each set itself to its group's role); the one moved logs in
// again, in the restored group, only as the restore is done. Here the drop waits for another
// administrator's work on the login, to look in while the restore is under way.
TEST_F(UserLoginChangeoverTest, ARestoreMovingOrDroppingALoginEndsItsSessionsAndKeepsItOutMeanwhile)
{
    ASSERT_TRUE(ChangeOverToUserLogins(owner, set->dictionaryPath(), admin));
    Connection administrator;
    SetDatabase::Open(administrator, set->dictionaryPath());
    DataSetUsers users(administrator);
    const QString mover = QStringLiteral("mover");
    const QString leaver = QStringLiteral("leaver");
    const QString password = QStringLiteral("pw");
    addUserWhoChose(users, mover, password, QStringLiteral("Read Only Full Access"));
    qel::test::TempFolder folder;
    const QString backup = folder.file(QStringLiteral("QEL2009.ADD"));
    ASSERT_EQ(ServerSetSnapshot()(backup), std::nullopt);
    // Since the backup: the mover is in "Full Access", and the leaver came.
    administrator.exec(QStringLiteral("UPDATE \"DictUsers\" SET \"Group Name\" = 'Full Access' WHERE \"User Name\" = ?"),
                       {mover});
    const qel::db::ServerRoles roles(administrator);
    roles.moveUser(mover, QStringLiteral("Full Access"), std::nullopt);
    addUserWhoChose(users, leaver, password, QStringLiteral("Full Access"));
    std::map<QString, std::unique_ptr<Connection>> sessions;
    std::map<QString, qint64> pids;
    for (const QString& user : {mover, leaver}) {
        sessions[user] = std::make_unique<Connection>();
        sessions[user]->openServer(UserLoginAddress(setServer(), user, password));
        sessions[user]->exec(QStringLiteral("SET ROLE ") + Dialect::quote(roles.groupRole(QStringLiteral("Full Access"))));
        pids[user] = sessions[user]->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    }
    const auto sessionLeft = [&](const QString& user) {
        return !owner.scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pids[user]}).isNull();
    };
    const auto logsIn = [&](const QString& user) {
        try {
            Connection again;
            again.openServer(UserLoginAddress(setServer(), user, password));
            return true;
        } catch (const qel::db::Error&) {
            return false;
        }
    };

    Connection holder;
    SetDatabase::Open(holder, set->dictionaryPath());
    std::optional<qel::db::Transaction> held(std::in_place, holder);
    holder.exec(QStringLiteral("COMMENT ON ROLE %1 IS 'held'").arg(Dialect::quote(roles.userRole(leaver))));
    ASSERT_TRUE(QFile::copy(backup, set->dictionaryPath())); // the backup to restore
    std::optional<QString> failed = QStringLiteral("not run");
    std::thread restore([&] { failed = LoadRestoredTablesIntoServer(set->dictionaryPath()); });
    EXPECT_TRUE(someoneWaitsForALock(std::chrono::seconds(20)));
    EXPECT_FALSE(logsIn(mover));
    EXPECT_FALSE(logsIn(leaver));
    EXPECT_FALSE(sessionLeft(mover));
    held.reset();
    restore.join();
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_FALSE(sessionLeft(leaver));
    EXPECT_FALSE(roles.userExists(leaver));
    EXPECT_EQ(CheckServerLogin(setServer(), mover, password), QStringLiteral("Read Only Full Access"));
}

} // namespace
