#pragma once

// Writes one backup archive: the files of a folder that match the run's masks, stored by name. The
// set's database goes in as a consistent snapshot, never as a raw copy of a file that may be in use;
// lock files and the engine's journal files stay out. Each run appends what it did to a log file.

#include <QString>
#include <QStringList>

#include <functional>

struct BackupRequest {
    QString sourceFolder;  // the data folder, or the pictures folder
    QStringList masks;     // in the order the files are added
    QString archivePath;   // replaced when present
    QString logPath;       // appended to; empty: no log
    bool requireDatabase = false;  // a data backup: made only when the archive holds the database
    // A damaged set sent in for repair: a database that cannot be copied consistently goes in as
    // the file it is, rather than not at all.
    bool databaseAsFound = false;
    std::function<void(const QString& item)> itemProgress;
};

struct BackupOutcome {
    bool made = false;        // the archive is complete (and holds the database when required)
    QStringList failedItems;  // names that could not be added
    QString error;            // why no archive was made; empty when made
};

BackupOutcome WriteBackupArchive(const BackupRequest& request);

// True for a file that a backup leaves out whatever the masks say: the tables' lock files and the
// database engine's journals.
bool IsTransientDataFile(const QString& fileName);
