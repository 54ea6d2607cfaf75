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
    admin.exec(QStringLiteral("CREATE DATABASE ") + address_.database
               + (templateDatabase.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + templateDatabase));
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
