// Who closes the server's advisory locks for a set on a server, and what its administrator is told
// while nobody has.

#include "core/schema/TableLockSetup.h"
#include "core/setmaint/NewDataSetDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ServerTableLocks.h"
#include "platform/db/TableLock.h"
#include "support/Backends.h"
#include "support/ServerLogins.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Connection;

namespace {

const QString Families = QStringLiteral("FamilyRecords");

class TableLockSetupTest : public qel::test::BackendTest {};

TEST_P(TableLockSetupTest, TheAdministratorIsToldUntilTheServersAdministratorClosesTheLocks)
{
    if (GetParam() == qel::test::Backend::SQLite) {
        qel::test::BackendDatabase database;
        QEL_OPEN_BACKEND(database);
        CreateDataSetDatabase(database.connection(), QStringLiteral("secret"));
        EXPECT_EQ(TableLocksLeftOpen(database.connection()), std::nullopt) << "a local set locks by files";
        return;
    }
    QEL_REQUIRE_BACKEND();
    qel::test::ServerLogins logins;
    qel::test::ScratchDatabase database;
    ASSERT_TRUE(database.create());
    const qel::db::ServerAddress owner = logins.add(QStringLiteral("secretary"), database.address());
    Connection administrator; // the server's superuser
    administrator.openServer(database.address());
    administrator.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database.address().database, owner.user));

    // The set's own login makes the set: it may not close the locks, and its administrator is told.
    Connection set;
    set.openServer(owner);
    CreateDataSetDatabase(set, QStringLiteral("secret"));
    const std::optional<QString> told = TableLocksLeftOpen(set);
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("\"%1\" on the server \"%2\"").arg(owner.database, owner.host)))
        << qPrintable(*told);
    EXPECT_TRUE(told->contains(QStringLiteral("Close the server's advisory locks"))) << qPrintable(*told);
    EXPECT_TRUE(qel::db::advisoryLocksOpen(set)) << "told, not changed";
    EXPECT_NO_THROW(qel::db::TableLock::acquire(set, Families, qel::db::LockMode::Exclusive));

    // The server's administrator takes the step: nothing more is said, and the set still locks.
    qel::db::closeAdvisoryLocks(administrator);
    EXPECT_EQ(TableLocksLeftOpen(set), std::nullopt);
    EXPECT_NO_THROW(qel::db::TableLock::acquire(set, Families, qel::db::LockMode::Exclusive));
    EXPECT_NO_THROW(qel::db::TableLock::acquire(set, GiftEntryLockName, qel::db::LockMode::Exclusive));

    // One form opened again to every login is found; a superuser's login closes it again itself.
    administrator.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION pg_try_advisory_xact_lock(bigint) TO PUBLIC"));
    EXPECT_TRUE(TableLocksLeftOpen(set).has_value());
    EXPECT_EQ(TableLocksLeftOpen(administrator), std::nullopt);
    EXPECT_EQ(TableLocksLeftOpen(set), std::nullopt);
    EXPECT_NO_THROW(qel::db::TableLock::acquire(set, Families, qel::db::LockMode::Exclusive));
}

TEST_P(TableLockSetupTest, ASetMadeByASuperuserHasItsLocksClosedFromTheStart)
{
    QEL_REQUIRE_BACKEND();
    if (GetParam() == qel::test::Backend::SQLite)
        GTEST_SKIP() << "a local set locks by files";
    qel::test::ScratchDatabase database;
    ASSERT_TRUE(database.create());
    Connection set; // the test server's login is a superuser
    set.openServer(database.address());
    CreateDataSetDatabase(set, QStringLiteral("secret"));
    EXPECT_FALSE(qel::db::advisoryLocksOpen(set));
    EXPECT_NO_THROW(qel::db::TableLock::acquire(set, Families, qel::db::LockMode::Exclusive));
}

} // namespace

QEL_ON_EVERY_BACKEND(TableLockSetupTest);
