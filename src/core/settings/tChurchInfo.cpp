/*
 * Holds the church's name-and-address record and moves it to and from its file in a given folder.
 * Loading changes nothing unless a whole record was read, and saving goes through SettingsFile.
 */
#include "core/settings/tChurchInfo.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

namespace qel::core {

tChurchInfo::tChurchInfo() : record_(RecordSize) {}

QString tChurchInfo::FileName(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileTitle));
}

SettingsResult tChurchInfo::LoadChurchInfo(const QString& folder)
{
    switch (record_.load(FileName(folder))) {
    case qel::text::RecordLoad::Loaded:
    // A missing file is not an error here: the caller gets an empty result, the same as for a
    // loaded file.
    case qel::text::RecordLoad::Missing: return {};
    case qel::text::RecordLoad::TooShort:
    case qel::text::RecordLoad::Unreadable: break;
    }
    return {false, QStringLiteral("The church information file\r%1\ris damaged or cannot be read; "
                                  "it was left as it is.")
                       .arg(QDir::toNativeSeparators(FileName(folder)))};
}

SettingsResult tChurchInfo::SaveChurchInfo(const QString& folder) const
{
    return SettingsFile::Save(record_, FileName(folder));
}

} // namespace qel::core
