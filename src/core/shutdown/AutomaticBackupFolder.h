#pragma once

#include "core/settings/SettingsResult.h"

#include <QString>

namespace qel::core {

class TLocalPreferences;

// The folder the automatic backup writes into, made ready at closing.
struct AutomaticBackupFolder {
    QString folder;
    // Outcome of saving the workstation preferences when an empty path was filled in; a failure
    // only means the default is not remembered, the backup can still go there.
    SettingsResult saved;
};

// "Velmora/2009 Data Backups" in the user's home folder.
QString DefaultAutomaticBackupFolder();

// An empty AutoBackupPath gets the default folder (stored and the workstation preferences saved in
// `programFolder` when it fits the record's 60 characters); a
// missing folder is created with its parents; a folder that still cannot be made gives way to the
// default folder, created with its parents.
AutomaticBackupFolder PrepareAutomaticBackupFolder(TLocalPreferences& localPreferences, const QString& programFolder);

} // namespace qel::core
