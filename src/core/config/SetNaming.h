#pragma once

// How the windows name a data-file set, so that nobody logs in to one set thinking it another: its
// description and data folder, and for a set on a server also the server, its port and the
// database, as the set's server file names them (the server and port this workstation keeps for
// the set, the only one it goes to, where it keeps one).

#include "platform/db/ServerAddress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

struct SetNaming {
    QString description;
    QString folder;                                // as the user finds it, without a closing separator
    std::optional<qel::db::ServerAddress> server;  // a server set's server; never with a password
    QString serverProblem;                         // why a server set's server file could not be read

    // One line, for the status bar: "Sample Church (/srv/qel/data)", or for a set on a server
    // "Sample Church (/srv/qel/data; database "qel_church" on server "192.168.1.10", port 5432)".
    QString Line() const;
    // A line each, for the login window: "Data file set: …", "Data folder: …" and on a server
    // "Database: "qel_church" on server "192.168.1.10", port 5432".
    QStringList Lines() const;
};

// The set in `dataFolder`, of the kind `serverConnection` says ("Network" or "Local").
SetNaming NameSet(const QString& description, const QString& dataFolder, const QString& serverConnection);
// The set in use: DataPath, by CurrentServerConnection, described by the configuration's current row.
SetNaming NameSetInUse();

} // namespace qel::core
