#pragma once

// The main window's File functions around the backup windows, and the steps of the automatic backup
// at closing. Each runs the sole-use pattern: the windows work with the set disconnected.

#include "core/shutdown/AutomaticBackupRule.h"

#include <functional>

class QWidget;

namespace qel::core {

class TDM;

// File > "&Backup data". An empty user-directed backup folder becomes the home folder first. Without
// sole use shows the refusal. True when a backup was made (BackupInfo is then updated).
bool BackupDataCommand(TDM& dm, QWidget* owner);

// File > "&Restore data". `connectWithLogin` connects afresh with the login (and sets the standard
// indexes) when the plain reconnection after the restore fails.
void RestoreDataCommand(TDM& dm, QWidget* owner, const std::function<void()>& connectWithLogin);

// Finishes or undoes the restores into the set's folders, and removes the leftovers of backups,
// that a crash cut short; what was done goes to the restore log. Run before the set is connected.
void RecoverInterruptedBackupWork();

// The steps the closing main window hands to RunAutomaticBackupIfDue.
AutomaticBackupSteps MakeAutomaticBackupSteps(TDM& dm, QWidget* owner);

} // namespace qel::core
