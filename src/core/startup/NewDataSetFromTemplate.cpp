/*
 * Makes a new data-file set from the template zip and registers it as the set in use. The request
 * is checked and the folder made before anything is unzipped. After a good unzip, the program's
 * path values and default preferences are set. A row for the set is then appended to the
 * configuration table, which is created in SystemDir when its file is missing. Each failure
 * returns a message for the user; nullopt means success, with ConfigOK set.
 */
#include "NewDataSetFromTemplate.h"

#include "core/Core.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/schema/NewDataSet.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Error.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> CreateDataSetFromTemplate(const NewDataSetRequest& request)
{
    const QString dataPath = AddTrailingBackslash(QDir::cleanPath(request.dataFolder));
    const QString dictionary = dataPath + QString::fromLatin1(DataDictionaryFileName);
    if (request.dataFolder.isEmpty())
        return QStringLiteral("Choose a folder for the new data file first.");
    // A folder counts as holding a set when either its dictionary or its FamilyRecords.ADT file is
    // there, so either one refuses the install.
    if (QFileInfo::exists(dictionary) || QFileInfo::exists(dataPath + QStringLiteral("FamilyRecords.ADT")))
        return QStringLiteral("The Path you have chosen: \r\r%1\r\ralready holds a QEL data file.\r"
                              "You cannot install into this path.")
            .arg(dataPath);
    if (!QDir().mkpath(dataPath))
        return QStringLiteral("The folder\r\r%1\r\rcannot be created.").arg(dataPath);

    const qel::zip::ZipResult unzipped = qel::zip::ZipArchive::extract(request.templatePath, dataPath);
    // The unzip fails when the archive reports an error, when even one item failed, or when no
    // dictionary came out of it.
    if (!unzipped.ok() || unzipped.itemsFailed > 0 || !QFileInfo::exists(dictionary))
        return QStringLiteral("The data template \"%1\" could not be unzipped into\r\r%2\r\r%3")
            .arg(request.templatePath, dataPath, unzipped.error);

    // Folders for pictures and training videos; a folder that cannot be made is not reported.
    const QString pictures = AddTrailingBackslash(FileInFolder(request.foldersParent, QStringLiteral("QEL Pictures")));
    const QString videos = AddTrailingBackslash(FileInFolder(request.foldersParent, QStringLiteral("QEL Video Training")));
    QDir().mkpath(pictures);
    QDir().mkpath(videos);

    // From here on the new folders are the ones in use, even if a later step returns a message.
    DataPath = dataPath;
    DictionaryPath = dictionary;
    PicturesFolder = pictures;
    VideoFolder = videos;
    WebVideoEnabled = true;
    CurrentServerConnection = QStringLiteral("Local");
    const SettingsResult preferences = GlobalPreferences.SetDefaultPreferences();
    // The default preferences are written before the configuration row exists. A failure here
    // returns before the table is touched.
    if (!preferences)
        return preferences.message;
    GlobalLocalPreferences.LoadLocalPreferences();

    TConfigurationTable& table = ConfigurationTable();
    try {
        // The table file is created only when missing from SystemDir. It is opened only if not
        // already open, so an open table is reused.
        if (!QFileInfo::exists(FileInFolder(SystemDir, TConfigurationTable::FileName)))
            CreateConfigurationTable();
        if (!table.IsOpen()) {
            table.SetFolder(SystemDir);
            table.Open(TConfigurationTable::ConfigIdNumOrder);
        }
        ConfigurationRow row;
        // The first set registered gets rank 1. Every later one gets 2, whatever ranks the
        // existing rows hold.
        row.FileRank = table.RecordCount() == 0 ? 1 : 2;
        row.FileDescription = request.description;
        row.ServerConnection = CurrentServerConnection;
        row.DataFilesPath = dataPath;
        row.PicPath = pictures;
        row.UseWebVideo = true; // the video folder is kept only for local videos
        table.Append(row);
    } catch (const qel::db::Error& e) {
        return e.userMessage();
    }
    // This is reached only after the row was appended.
    ConfigOK = true;
    return std::nullopt;
}
