#pragma once

// The data-file set in use: the program-wide configuration table and the routines that choose a set
// at start and copy its row into the path values of Core.

#include "platform/db/Connection.h"

#include <QString>

namespace qel::core {

class TConfigurationTable;

// The program's one configuration table, held open on the set in use for the whole run.
TConfigurationTable& ConfigurationTable();

// At start, when the table file exists: opens it, chooses a set whose data folder exists (asking
// the user about missing folders), loads the path values and the settings records, and sets or
// clears ConfigOK. The table stays open on the chosen row. Read-only (the companion programs), it
// takes no use of the table, so that it opens beside the main program, and writes nothing back.
void OpenConfiguration(qel::db::OpenMode mode = qel::db::OpenMode::ReadWrite);

// Copies the current row into the path values and loads the settings records (after a switch).
void LoadCurrentConfiguration();

// Creates an empty configuration table in SystemDir; leaves it closed.
void CreateConfigurationTable();

// Brings a table of an older layout to the current one.
void RestructureConfigurationTable();

// "DataFilesPath" of the current row exists as a folder.
bool DataFolderExists(const QString& dataPath);

} // namespace qel::core
