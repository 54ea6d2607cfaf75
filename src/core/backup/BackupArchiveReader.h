#pragma once

// Reads a backup archive back into a set: which groups of files it holds, and their restore. A
// restore extracts into a working folder beside the target first and checks the database there;
// the live files are replaced only when every chosen item came out whole, so a failed restore
// leaves the set as it was.

#include <QString>
#include <QStringList>

#include <functional>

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
    bool data = false;
    bool settings = false;
    bool pictures = false;
    QString logPath;  // appended to; empty: no log
    std::function<void(const QString& item)> itemProgress;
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
