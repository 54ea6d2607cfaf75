#pragma once

// Backing up the set in use and restoring an archive into a set's folder, as the backup and
// restore windows do, for tests that carry a set from one place to another.

#include "core/backup/BackupArchiveReader.h"
#include "core/backup/BackupArchiveWriter.h"
#include "core/backup/BackupNames.h"
#include "core/data/SetTransfer.h"
#include "core/ProgramState.h"

#include <gtest/gtest.h>

namespace qel::test {

// Backs up the data files (and, for a server set, a local copy of its tables) of the set in use.
inline void backUpCurrentSet(const QString& archivePath)
{
    qel::core::BackupRequest backup;
    backup.sourceFolder = qel::core::Program().DataPath;
    backup.masks = qel::core::DataFileMasks();
    backup.archivePath = archivePath;
    backup.requireDatabase = true;
    backup.databaseSnapshot = qel::core::ServerSetSnapshot();
    const qel::core::BackupOutcome made = qel::core::WriteBackupArchive(backup);
    ASSERT_TRUE(made.made) << made.error.toStdString();
}

// Restores the archive's data into `dataFolder`, as CurrentServerConnection says the set is kept.
inline void restoreData(const QString& archivePath, const QString& dataFolder)
{
    qel::core::RestoreRequest restore;
    restore.archivePath = archivePath;
    restore.dataFolder = dataFolder;
    restore.data = true;
    EXPECT_TRUE(qel::core::RestoreBackupArchive(restore).restored);
}

} // namespace qel::test
