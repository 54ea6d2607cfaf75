/*
 * Holds the label-printer settings record and loads it from its file. When the file is missing,
 * short or unreadable, the defaults are used in memory and loading never writes them back; only
 * SaveDymoInfo writes the file.
 */
#include "core/settings/tDymoInfo.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

namespace qel::core {

tDymoInfo::tDymoInfo() : record_(RecordSize) {}

QString tDymoInfo::FileName(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileTitle));
}

SettingsResult tDymoInfo::LoadDymoInfo(const QString& folder)
{
    switch (record_.load(FileName(folder))) {
    case qel::text::RecordLoad::Loaded: return {};
    // A missing file gets the defaults silently, so a new set-up starts with a bordered bold
    // 48-point name tag.
    case qel::text::RecordLoad::Missing: FillDefaults(); return {};
    case qel::text::RecordLoad::TooShort:
    case qel::text::RecordLoad::Unreadable: break;
    }
    // The defaults are filled after a failed read so that the record holds known values whatever
    // that read did to it.
    FillDefaults();
    return {false, QStringLiteral("The label printer settings file\r%1\ris damaged or cannot be "
                                  "read. The default settings are in use; the file was left as "
                                  "it is.")
                       .arg(QDir::toNativeSeparators(FileName(folder)))};
}

SettingsResult tDymoInfo::SaveDymoInfo(const QString& folder) const
{
    return SettingsFile::Save(record_, FileName(folder));
}

void tDymoInfo::FillDefaults()
{
    // Clearing first makes every field not set below start from the cleared state, such as the
    // printer name and all the label sizes.
    record_.clear();
    setNameTagPrintBorder(true);
    record_.setByte(52, 1);  // reserved, written as the older versions did
    setNameTagFont({QStringLiteral("Times New Roman"), 48, tFontSpec::fsBold});
}

} // namespace qel::core
