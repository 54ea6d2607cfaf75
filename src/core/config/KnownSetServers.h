#pragma once

// The database server this workstation joined each of its sets on, and the channel it joined over
// (sslmode and root certificate), kept in its own configuration table beside the set's folders.
// The set's server file lives in the shared data folder, which every workstation may write; a
// typed password goes only to the server kept here, over a channel that proves no less of it (see
// SetDatabase::ServerOfSet), until an administrator accepts another one at this workstation. A
// stronger channel the file names is kept once the set was opened over it.

#include "core/config/ConfigurationRow.h"
#include "core/data/SetDatabase.h"

#include <QString>

#include <optional>

namespace qel::core {

// A workstation joins a set: for a set on a server, the row keeps the server and channel its
// server file names now. Throws qel::db::ValidationError when the file cannot be read.
void TakeServerOfSet(ConfigurationRow& row);

// The server this workstation keeps for the set in `dataFolder`, from the configuration table;
// nothing when no row names the folder or its row keeps none. A row of an older configuration
// keeps none yet, or no channel: where this program may write the table, it keeps what the set's
// server file names now (what the workstation has been using all along).
std::optional<SetDatabase::KnownServer> ServerKeptForSet(const QString& dataFolder);

// An administrator accepted `server` for the set in `dataFolder` at this workstation. Throws
// qel::db::Error when no row names the folder or the table cannot be written.
void KeepServerOfSet(const QString& dataFolder, const SetDatabase::KnownServer& server);

// Whether this program may change what the configuration keeps (the main program; the companion
// programs only read the table).
bool MayKeepServersOfSets();

// Makes every opening of a set on a server go only to the server this workstation keeps for it,
// over its channel, and keeps a stronger channel where this program may write the table.
void KeepPasswordsOnKnownServers();

} // namespace qel::core
