#pragma once

// Moving a set's tables between its kinds: a local dictionary file and a database server.

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

// Replaces every table of the set on `to` by the one of `from` (the catalogue's tables `from` has),
// all in one transaction: on any failure `to` is as it was.
void CopySetTables(const qel::db::Connection& from, qel::db::Connection& to);

// Puts the set whose tables are in the local file `dictionaryPath` (a set just unzipped from the
// template) on `server`: the tables go to the server in one transaction, the data folder gets the
// server file, and the local file goes. A server that cannot be reached, refuses the login or
// already holds a set throws with a plain message, and then nothing has changed.
void MoveSetToServer(const QString& dictionaryPath, const qel::db::ServerAddress& server);

// For a backup of the set in use when it is on a server: writes a local copy of every table to the
// file given (the reason when it cannot). Empty for a local set, whose file is copied as it is.
std::function<std::optional<QString>(const QString& target)> ServerSetSnapshot();

// After a restore into a set on a server: the restored local file `dictionaryPath` (lying in the
// set's data folder) replaces every table on the server in one transaction and then goes. The
// reason when the server's tables were left as they were, and the file with them; nothing for a
// local set or on success.
std::optional<QString> LoadRestoredTablesIntoServer(const QString& dictionaryPath);

// "host:port/database/user" (port optional) as an address; nothing when it is not of that form.
std::optional<qel::db::ServerAddress> ParseServerText(const QString& text);

} // namespace qel::core
