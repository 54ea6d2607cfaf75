#pragma once

// Reads a backup archive back into a set: which groups of files it holds, and their restore. A
// restore extracts into a working folder inside each target folder first and checks there what it
// will install: the database against the program's catalogue, each settings record's size. Journal
// and lock files in an archive are never extracted. The live files are replaced only when every
// chosen item came out whole, each by one rename over the old file after a link to the old one was
// kept aside, so that at every instant a complete file is at the live path. A failed restore puts
// every replaced file back; one cut short by a crash is finished or undone at the next start
// (RecoverInterruptedRestores).

#include <QString>
#include <QStringList>

#include <functional>

namespace qel::core {

// The groups of files an archive holds.
struct BackupContents {
    bool data = false;      // the data dictionary "QEL2009.ADD" (any case)
    bool settings = false;  // "QELPreferences.ZRV" (any case)
    bool pictures = false;  // a name containing "JPG" (any case)
    int items = 0;
    bool any() const { return data || settings || pictures; }
};

// The groups of the archive's items; `error` is set when the archive cannot be read.
BackupContents ExamineBackupArchive(const QString& archivePath, QString* error = nullptr);

struct RestoreRequest {
    QString archivePath;
    QString dataFolder;
    QString picturesFolder;
    QString programFolder;  // the workstation's settings records and history lists; empty: not restored
    bool data = false;
    bool settings = false;
    bool pictures = false;
    // The name the database takes in the data folder; empty: its own, "QEL2009.ADD". A set on a
    // server takes it under a name of its own until its tables are on the server (UnfinishedRestore.h).
    QString dictionaryAs;
    QString logPath;  // appended to; empty: no log
    std::function<void(const QString& item)> itemProgress;
    qint64 maxExtractBytes = -1;  // a cap below the free space of each target volume; below zero: none
    // Called for each live file after the old one was kept aside and before the new one is moved
    // in: where a crash would strike between the two steps.
    std::function<void(const QString& liveFile)> betweenRenames;
};

struct RestoreFailure {
    QString item;    // the item that could not be extracted; empty for a failure of the whole run
    QString reason;
};

struct RestoreOutcome {
    bool restored = false;           // every chosen file is in place
    QList<RestoreFailure> failures;  // when not restored: why; nothing was replaced then
    int filesReplaced = 0;
};

RestoreOutcome RestoreBackupArchive(const RestoreRequest& request);

// Finishes the restores of `folder` that a crash cut short after every file had been checked, and
// undoes those cut short before: their working folders are removed either way. A restore another
// program is still running is left alone. Returns what was done, one line per restore.
QStringList RecoverInterruptedRestores(const QString& folder);

} // namespace qel::core
