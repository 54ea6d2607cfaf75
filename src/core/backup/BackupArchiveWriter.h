#pragma once

// Writes one backup archive: the files of a folder that match the run's masks, stored by name. The
// set's database goes in as a consistent snapshot, never as a raw copy of a file that may be in use;
// lock files and the engine's journal files stay out. Each run appends what it did to a log file.
// The archive is made in a locked working folder and moved into place whole, so a backup cut short
// leaves no partial archive under the chosen name; RecoverInterruptedBackups removes what such a
// run left behind.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::core {

struct BackupRequest {
    QString sourceFolder;  // the data folder, or the pictures folder
    QStringList masks;     // in the order the files are added
    // The workstation's settings files that the masks take, from the program folder where they live
    // (ProgramFolderSettingsFiles); empty: none.
    QString programFolder;
    QString archivePath;   // replaced when present
    QString logPath;       // appended to; empty: no log
    bool requireDatabase = false;  // a data backup: made only when the archive holds the database
    // A damaged set sent in for repair: a database that cannot be copied consistently goes in as
    // the file it is, rather than not at all.
    bool databaseAsFound = false;
    // A set whose tables are on a server: writes its database as a local file at the path given
    // (the reason when it cannot), in place of the file of that name in the source folder.
    std::function<std::optional<QString>(const QString& target)> databaseSnapshot;
    // Called once every file is copied into the working folder, before the archive is written
    // from the copies: a set held for the backup may be let go then.
    std::function<void()> filesCopied;
    std::function<void(const QString& item)> itemProgress;
    // While the archive is written: the share done, from 0 to 1.
    std::function<void(double done)> writeProgress;
};

struct BackupOutcome {
    bool made = false;        // the archive is complete (and holds the database when required)
    QStringList failedItems;  // names that could not be added
    QString error;            // why no archive was made; empty when made
};

BackupOutcome WriteBackupArchive(const BackupRequest& request);

// Removes the working folders and partial archives of backups whose program died. Returns what was
// removed, one line each.
QStringList RecoverInterruptedBackups();

// True for a file that a backup leaves out whatever the masks say: the tables' lock files and the
// database engine's journals.
bool IsTransientDataFile(const QString& fileName);

} // namespace qel::core
