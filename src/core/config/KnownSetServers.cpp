/*
 * Keeps, for each data-file set, the server and channel in the configuration table and hands them
 * to SetDatabase. rowOfFolder finds a set's row by comparing cleaned absolute folder paths.
 * postRow writes a changed row and puts the table's cursor back. ServerKeptForSet fills in rows of
 * older layouts from the set's server file before answering, and KeepPasswordsOnKnownServers
 * installs it and the keeper as SetDatabase's callbacks.
 */
#include "core/config/KnownSetServers.h"

#include "core/FileInFolder.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"

#include "platform/db/Error.h"
#include "platform/db/ServerChannel.h"

#include <QDir>
#include <QFileInfo>

namespace qel::core {

namespace {

QString folderKey(const QString& folder)
{
    // Folders compare made absolute and cleaned, so "/srv/qel/data/" and "/srv/qel/./data" name
    // the same row.
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The row of the set in `dataFolder`; nothing when the table is closed or names no such folder.
std::optional<ConfigurationRow> rowOfFolder(const QString& dataFolder)
{
    const TConfigurationTable& table = ConfigurationTable();
    if (!table.IsOpen())
        return std::nullopt;
    const QString key = folderKey(dataFolder);
    // The first match in the table's current order wins.
    for (const ConfigurationRow& row : table.Rows())
        if (!row.DataFilesPath.isEmpty() && folderKey(row.DataFilesPath) == key)
            return row;
    return std::nullopt;
}

// Writes `row` back and leaves the table on the row it was on.
void postRow(const ConfigurationRow& row)
{
    TConfigurationTable& table = ConfigurationTable();
    // Post leaves the posted row current; the row that was current before is then located again,
    // so a caller walking the table is not moved.
    const int current = table.Current().ConfigIdNum;
    if (!table.LocateConfigIdNum(row.ConfigIdNum))
        throw qel::db::UsageError(QStringLiteral("The configuration no longer holds the set in \"%1\".").arg(row.DataFilesPath));
    table.Post(row);
    table.LocateConfigIdNum(current);
}

void keepChannel(ConfigurationRow& row, const QString& sslMode, const QString& sslRootCert)
{
    row.ServerSslMode = qel::db::effectiveSslMode(sslMode);
    row.ServerRootCert = sslRootCert;
}

qel::db::ServerAddress serverFileOf(const ConfigurationRow& row)
{
    return SetDatabase::ReadServerFile(FileInFolder(row.DataFilesPath, SetDatabase::ServerFileName));
}

} // namespace

void TakeServerOfSet(ConfigurationRow& row)
{
    // Cleared before anything else, so a local set, or a server file that throws, leaves the row
    // keeping no server.
    row.ServerHost.clear();
    row.ServerPort = 0;
    row.ServerSslMode.clear();
    row.ServerRootCert.clear();
    if (!SetDatabase::IsNetwork(row.ServerConnection))
        return;
    const qel::db::ServerAddress server = serverFileOf(row);
    row.ServerHost = server.host;
    row.ServerPort = server.port;
    keepChannel(row, server.sslMode, server.sslRootCert);
}

std::optional<SetDatabase::KnownServer> ServerKeptForSet(const QString& dataFolder)
{
    std::optional<ConfigurationRow> row = rowOfFolder(dataFolder);
    if (!row)
        return std::nullopt;
    // Only a network set whose row keeps no channel yet is filled in, and only where the table is
    // writable; once ServerSslMode is stored this branch does not run again for that row.
    if (row->ServerSslMode.isEmpty() && MayKeepServersOfSets() && SetDatabase::IsNetwork(row->ServerConnection)) {
        if (row->ServerHost.isEmpty()) {
            TakeServerOfSet(*row);
        } else { // kept by a version that kept no channel: the server stays the one it kept
            const qel::db::ServerAddress server = serverFileOf(*row);
            keepChannel(*row, server.sslMode, server.sslRootCert);
        }
        // Throws UsageError when the row is no longer in the table.
        postRow(*row);
    }
    // A row without a host or a mode keeps nothing; a read-only program reading an older row gets
    // nothing here.
    if (row->ServerHost.isEmpty() || row->ServerSslMode.isEmpty())
        return std::nullopt;
    return SetDatabase::KnownServer{row->ServerHost, row->ServerPort, row->ServerSslMode, row->ServerRootCert};
}

void KeepServerOfSet(const QString& dataFolder, const SetDatabase::KnownServer& server)
{
    std::optional<ConfigurationRow> row = rowOfFolder(dataFolder);
    if (!row)
        throw qel::db::UsageError(QStringLiteral("The configuration holds no set in \"%1\".").arg(dataFolder));
    row->ServerHost = server.host;
    row->ServerPort = server.port;
    keepChannel(*row, server.sslMode, server.sslRootCert);
    postRow(*row);
}

bool MayKeepServersOfSets()
{
    const TConfigurationTable& table = ConfigurationTable();
    return table.IsOpen() && !table.IsReadOnly();
}

void KeepPasswordsOnKnownServers()
{
    // The keeper re-checks MayKeepServersOfSets, so a read-only program keeps nothing instead of
    // throwing from KeepServerOfSet.
    SetDatabase::SetKnownServers(&ServerKeptForSet, [](const QString& dataFolder, const SetDatabase::KnownServer& server) {
        if (MayKeepServersOfSets())
            KeepServerOfSet(dataFolder, server);
    });
}

} // namespace qel::core
