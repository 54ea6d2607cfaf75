/*
 * Builds the names under which windows show a data-file set. NameSet reads a network set's server
 * file, drops its password and puts in the host and port this workstation keeps for the set; a
 * failure to read is kept as serverProblem instead of thrown. Line and Lines then format that for
 * the status bar and the login window.
 */
#include "core/config/SetNaming.h"

#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/ConfigurationRow.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "platform/db/Error.h"

#include <QDir>

namespace qel::core {

namespace {

QString databaseText(const qel::db::ServerAddress& server)
{
    return QStringLiteral("\"%1\" on server \"%2\", port %3").arg(server.database, server.host).arg(server.port);
}

} // namespace

QString SetNaming::Line() const
{
    QString where = folder;
    // A known server wins; otherwise a read failure shows only as "server unknown" here, its
    // message kept for Lines.
    if (server)
        where += QStringLiteral("; database ") + databaseText(*server);
    else if (!serverProblem.isEmpty())
        where += QStringLiteral("; database server unknown");
    // Without a description only the folder part shows, without parentheses.
    return description.isEmpty() ? where : QStringLiteral("%1 (%2)").arg(description, where);
}

QStringList SetNaming::Lines() const
{
    QStringList lines{QStringLiteral("Data file set: ") + description, QStringLiteral("Data folder: ") + folder};
    if (server)
        lines << QStringLiteral("Database: ") + databaseText(*server);
    else if (!serverProblem.isEmpty())
        lines << QStringLiteral("Database: ") + serverProblem;
    return lines;
}

SetNaming NameSet(const QString& description, const QString& dataFolder, const QString& serverConnection)
{
    SetNaming naming;
    naming.description = description;
    // cleanPath drops a closing separator and toNativeSeparators gives the separators the user
    // sees.
    naming.folder = QDir::toNativeSeparators(QDir::cleanPath(dataFolder));
    if (!SetDatabase::IsNetwork(serverConnection))
        return naming;
    try {
        naming.server = SetDatabase::ReadServerFile(QDir(dataFolder).filePath(SetDatabase::ServerFileName));
        // Cleared at once, so no naming ever carries a password.
        naming.server->password.clear();
        // The program goes to no server but the one this workstation keeps for the set.
        if (const std::optional<SetDatabase::KnownServer> kept = ServerKeptForSet(dataFolder)) {
            naming.server->host = kept->host;
            naming.server->port = kept->port;
        }
    } catch (const qel::db::Error& e) {
        naming.serverProblem = e.userMessage();
    }
    return naming;
}

SetNaming NameSetInUse()
{
    return NameSet(ConfigurationTable().Current().FileDescription, Program().DataPath, Program().CurrentServerConnection);
}

} // namespace qel::core
