#pragma once

// Names of the backup archives and the file masks of what goes into them.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

// Who asked for the backup: the user, or the closing main window.
enum class BackupKind { UserDirected, Automatic };

// Today's date in the workstation's short date format with every "/" turned into "-".
QString BackupDateText(const QDate& date);

// The data archive's name: "QEL2009Data" (user-directed) or "QEL2006Data" (automatic) + date + ".zip"
// while the configuration holds fewer than two sets; otherwise the data folder's last folder name +
// date + ".zip", so that the archives of several sets do not overwrite each other.
QString DataArchiveName(BackupKind kind, int dataSetCount, const QString& dataPath, const QDate& date);
QString PicturesArchiveName(const QDate& date);

// The masks of the data folder's files, in their fixed order; the first is the data dictionary's.
const QStringList& DataFileMasks();
// Settings masks: the user-directed backup saves the shared preferences only, the automatic one every
// settings record.
const QStringList& UserSettingsMasks();
const QStringList& AutomaticSettingsMasks();
const QStringList& PictureMasks();

// What a restore extracts into the data folder for the data files: "QEL2009.*" and the data masks
// after the dictionary's.
QStringList DataRestoreMasks();
// What a restore extracts for the settings ("*.ZRV", "*.AGR", "*.ini").
const QStringList& SettingsRestoreMasks();

// The settings files that live in the program folder, not in the data folder: the workstation's
// records and the history lists. A backup takes these (as far as its masks take them) from the
// program folder, and a restore puts them back there; every other settings file belongs to the
// data folder.
const QStringList& ProgramFolderSettingsFiles();
bool IsProgramFolderSettingsFile(const QString& fileName);

// The size a settings record file must have, by its name (any case); nothing for other files.
std::optional<int> SettingsRecordSize(const QString& fileName);

// The masks of one run, in alphabetical order (without regard to case) and without duplicates.
QStringList SortedMasks(const QStringList& masks);

// The log files of the data folder.
inline const QString BackupLogName = QStringLiteral("QELBackup.Log");
inline const QString RestoreLogName = QStringLiteral("Restore.Log");
inline const QString AutomaticBackupLogName = QStringLiteral("ZipLog");

} // namespace qel::core
