#include "SetTransfer.h"

#include "SetDatabase.h"

#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/schema/TableLockSetup.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupServerRights.h"
#include "platform/db/Error.h"
#include "platform/db/TableCopy.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace qel::core {

void CopySetTables(const qel::db::Connection& from, qel::db::Connection& to)
{
    qel::db::Transaction work(to);
    for (const auto* tables : {&schema::dataSetTables(), &schema::dictionaryTableDefs()})
        for (const qel::db::TableDef& table : *tables)
            if (from.tableExists(table.name))
                qel::db::copyTable(from, to, table);
    work.commit();
}

void MoveSetToServer(const QString& dictionaryPath, const qel::db::ServerAddress& server)
{
    qel::db::Connection local;
    local.openSqlite(dictionaryPath, qel::db::OpenMode::ReadOnly);
    qel::db::Connection remote;
    SetDatabase::OpenServer(remote, server);
    if (remote.tableExists(QString::fromLatin1(schema::SchemaInfoTable)))
        throw qel::db::ValidationError(
            QStringLiteral("The database \"%1\" on the server \"%2\" already holds a QEL data-file set.\r"
                           "Nothing was changed.")
                .arg(server.database, server.host));
    qel::db::Transaction work(remote);
    CopySetTables(local, remote);
    SetUpTableLocks(remote);
    work.commit();
    remote.close();
    local.close();
    SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionaryPath), server);
    QFile::remove(dictionaryPath);
}

std::function<std::optional<QString>(const QString& target)> ServerSetSnapshot()
{
    if (!SetDatabase::IsNetwork(Program().CurrentServerConnection))
        return {};
    return [](const QString& target) -> std::optional<QString> {
        try {
            qel::db::Connection server;
            SetDatabase::OpenCurrent(server, qel::db::OpenMode::ReadOnly);
            // One snapshot of every table, whatever others write meanwhile.
            server.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            qel::db::Connection copy;
            copy.openSqlite(target);
            CopySetTables(server, copy);
            server.exec(QStringLiteral("COMMIT"));
        } catch (const qel::db::Error& e) {
            QFile::remove(target);
            qel::db::logError(e);
            return e.userMessage();
        }
        return std::nullopt;
    };
}

std::optional<QString> LoadRestoredTablesIntoServer(const QString& dictionaryPath)
{
    if (!SetDatabase::IsNetwork(Program().CurrentServerConnection) || !QFile::exists(dictionaryPath))
        return std::nullopt;
    try {
        qel::db::Connection restored;
        restored.openSqlite(dictionaryPath, qel::db::OpenMode::ReadOnly);
        // The restored file lies beside the server file until the tables are in: the server by its file.
        qel::db::Connection server;
        SetDatabase::OpenServer(server, SetDatabase::ServerOfSet(dictionaryPath));
        qel::db::Transaction work(server);
        CopySetTables(restored, server);
        if (server.openedOn().server->userLogins) {
            // A backup of an earlier layout first gets what the roles' rights name.
            UpgradeDataSet(server);
            // The tables are new: each group's role gets its rights on them again, and the server
            // keeps checking the passwords, so the backup's hashes are not kept. The logins follow
            // the restored users: a user the backup does not know logs in no more.
            SetUpGroupRoles(server);
            DataSetUsers(server).matchServerLogins();
            server.exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                            .arg(qel::db::Dialect::quote(schema::UsersTable), qel::db::Dialect::quote("Password Hash")),
                        {QString()});
        }
        work.commit();
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        return e.userMessage();
    }
    // A server set keeps no local database once its tables are in.
    QFile::remove(dictionaryPath);
    return std::nullopt;
}

std::optional<qel::db::ServerAddress> ParseServerText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    qel::db::ServerAddress address;
    const QStringList hostPort = parts[0].split(QLatin1Char(':'));
    address.host = hostPort.value(0).trimmed();
    if (hostPort.size() > 1) {
        bool ok = false;
        address.port = hostPort[1].toInt(&ok);
        if (!ok || address.port <= 0 || address.port > 65535)
            return std::nullopt;
    }
    address.database = parts[1].trimmed();
    address.user = parts[2].trimmed();
    if (address.host.isEmpty() || address.database.isEmpty() || address.user.isEmpty())
        return std::nullopt;
    return address;
}

} // namespace qel::core
