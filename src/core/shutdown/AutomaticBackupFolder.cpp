/*
 * Chooses the folder for the closing-time backup: the workstation's stored path, or else a default
 * under the home folder. The default is stored and saved when it fits, and the chosen folder is
 * then created if needed.
 */
#include "core/shutdown/AutomaticBackupFolder.h"

#include "core/settings/SettingsFile.h"
#include "core/settings/TLocalPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace qel::core {

QString DefaultAutomaticBackupFolder()
{
    return SettingsFile::HomeFolder() + QStringLiteral("Velmora/2009 Data Backups");
}

AutomaticBackupFolder PrepareAutomaticBackupFolder(TLocalPreferences& localPreferences, const QString& programFolder)
{
    AutomaticBackupFolder result;
    result.folder = localPreferences.AutoBackupPath();
    if (result.folder.isEmpty()) {
        result.folder = DefaultAutomaticBackupFolder();
        // Remembered only when the record can hold it whole; a cut path would name another folder.
        if (result.folder.size() <= TLocalPreferences::AutoBackupPathWidth) {
            localPreferences.setAutoBackupPath(result.folder);
            result.saved = localPreferences.SaveLocalPreferences(programFolder);
        }
    }
    QDir().mkpath(result.folder);
    // If the stored path still cannot be a folder, for example on a drive that is gone, the
    // default is used for this run only and the stored path stays as it was.
    if (!QFileInfo(result.folder).isDir()) {
        result.folder = DefaultAutomaticBackupFolder();
        QDir().mkpath(result.folder);
    }
    return result;
}

} // namespace qel::core
