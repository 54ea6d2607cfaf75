// Where the settings files live: the set's preferences in its data folder, the workstation's own
// settings in the program's folder, the backups under the user's home folder. Here rather than
// beside the settings classes, since the folders are program state, which holds the settings.

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/settings/SettingsFile.h"

#include <QDir>

namespace qel::core {

QString SettingsFile::HomeFolder()
{
    return AddTrailingBackslash(QDir::homePath());
}

QString TPreferences::FileName() const
{
    return FileInFolder(Program().DataPath, QLatin1String(FileTitle));
}

QString TLocalPreferences::FileName() const
{
    return FileInFolder(Program().SystemDir, QLatin1String(FileTitle));
}

QString tChurchInfo::FileName() const
{
    return FileInFolder(Program().SystemDir, QLatin1String(FileTitle));
}

QString tDymoInfo::FileName() const
{
    return FileInFolder(Program().SystemDir, QLatin1String(FileTitle));
}

QString tEnvDef::FileName() const
{
    return FileInFolder(Program().SystemDir, QLatin1String(FileTitle));
}

} // namespace qel::core
