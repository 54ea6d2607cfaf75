#include "TestServer.h"

#include "platform/db/Error.h"

#include <QUuid>

namespace qel::test {

std::optional<db::ServerAddress> testServer()
{
    const QString named = qEnvironmentVariable("QEL_TEST_PG");
    if (named.isEmpty())
        return std::nullopt;
    const QStringList parts = named.split(QLatin1Char('/'));
    const QStringList hostPort = parts.value(0).split(QLatin1Char(':'));
    db::ServerAddress address;
    address.host = hostPort.value(0);
    address.port = hostPort.value(1, QStringLiteral("5432")).toInt();
    address.database = parts.value(1);
    address.user = parts.value(2);
    address.password = parts.value(3);
    return address;
}

bool ScratchDatabase::create(const QString& templateDatabase)
{
    const std::optional<db::ServerAddress> server = testServer();
    if (!server)
        return false;
    address_ = *server;
    address_.database = QStringLiteral("qel_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    db::Connection admin;
    admin.openServer(*server);
    QString statement = QStringLiteral("CREATE DATABASE ") + address_.database;
    if (!templateDatabase.isEmpty()) {
        statement += QStringLiteral(" TEMPLATE ") + templateDatabase;
        // From version 15 on a copy is by default written block by block through the server's log,
        // which for a set's hundreds of small tables and indexes takes several times as long as
        // copying their files.
        if (admin.scalar(QStringLiteral("SELECT current_setting('server_version_num')::int")).toInt() >= 150000)
            statement += QStringLiteral(" STRATEGY FILE_COPY");
    }
    admin.exec(statement);
    created_ = true;
    return true;
}

ScratchDatabase::~ScratchDatabase()
{
    if (!created_)
        return;
    try {
        db::Connection admin;
        admin.openServer(*testServer());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + address_.database + QStringLiteral(" WITH (FORCE)"));
    } catch (const db::Error&) {
        // The throwaway server goes with its folder anyway.
    }
}

} // namespace qel::test
