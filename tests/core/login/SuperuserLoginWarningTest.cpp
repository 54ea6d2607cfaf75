// The warning at login that the server login of a set is a superuser of its server.

#include "core/login/SuperuserLoginWarning.h"

#include "platform/db/Connection.h"
#include "support/Backends.h"
#include "support/ScriptedPrompts.h"
#include "support/TestServer.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::test::ScriptedPrompts;

namespace {

class SuperuserLoginWarningTest : public qel::test::BackendTest {};

QString warningOf(const QString& login)
{
    return QStringLiteral("The server login \"%1\" that this data-file set is reached through is a superuser of the "
                          "database server: whoever can use it may read the server's files and change its "
                          "configuration.\r\rGive the set a login of its own that owns only the set's database, as "
                          "the README's \"Putting a set on a server\" shows.")
        .arg(login);
}

// The test server's login is a superuser; a local set has no login; a login of the set's own is
// none.
TEST_P(SuperuserLoginWarningTest, OnlyASuperuserLoginIsWarnedOf)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    ScriptedPrompts prompts;
    WarnOfSuperuserLogin(database.connection(), QStringLiteral("QEL"));
    EXPECT_TRUE(prompts.shown().empty());
    if (GetParam() == qel::test::Backend::SQLite) {
        EXPECT_TRUE(prompts.superuserWarnings().empty());
        return;
    }
    ASSERT_EQ(prompts.superuserWarnings().size(), 1u);
    EXPECT_EQ(prompts.superuserWarnings().front().caption, QStringLiteral("QEL"));
    EXPECT_EQ(prompts.superuserWarnings().front().text, warningOf(qel::test::testServer()->user));

    // A login of its own for the set, as the README makes one.
    const QString own = QStringLiteral("secretary_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    database.connection().exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'organ'").arg(own));
    {
        qel::db::ServerAddress address = *qel::test::testServer();
        address.user = own;
        address.password = QStringLiteral("organ");
        qel::db::Connection secretary;
        secretary.openServer(address);
        prompts.clear();
        WarnOfSuperuserLogin(secretary, QStringLiteral("QEL"));
        EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
        EXPECT_TRUE(prompts.superuserWarnings().empty());
    }
    database.connection().exec(QStringLiteral("DROP ROLE %1").arg(own));
}

} // namespace

QEL_ON_EVERY_BACKEND(SuperuserLoginWarningTest);
