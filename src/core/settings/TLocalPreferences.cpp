/*
 * Keeps one workstation's preferences in a fixed-size record. It reads and writes the record by
 * SettingsFile's rules and fills the defaults installed for a missing or damaged file. The
 * header's accessors read fixed offsets, and the date-minder days, an array of eight 16-bit
 * values, are reached here through a checked index.
 */
#include "core/settings/TLocalPreferences.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

#include <stdexcept>

namespace qel::core {

namespace {

constexpr int dateMinderDaysOffset = 212;

// Only kinds 0 to 7 are allowed, and any other throws std::out_of_range. Each entry takes two
// bytes: kind 3 is at 212 + 6 = 218, and kind 7 at 226, ending before the byte at 228.
int dateMinderDaysAt(int dateKind)
{
    if (dateKind < 0 || dateKind >= 8)
        throw std::out_of_range("settings field index");
    return dateMinderDaysOffset + dateKind * 2;
}

} // namespace

TLocalPreferences::TLocalPreferences() : record_(RecordSize) {}

QString TLocalPreferences::FileName(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileTitle));
}

SettingsResult TLocalPreferences::LoadLocalPreferences(const QString& folder)
{
    // The lambda runs only when the file could not be read whole.
    return SettingsFile::LoadOrInstallDefaults(record_, FileName(folder), [this] { FillDefaults(); });
}

SettingsResult TLocalPreferences::SaveLocalPreferences(const QString& folder) const
{
    return SettingsFile::Save(record_, FileName(folder));
}

SettingsResult TLocalPreferences::SetDefaultLocalPreferences(const QString& folder)
{
    FillDefaults();
    return SaveLocalPreferences(folder);
}

void TLocalPreferences::FillDefaults()
{
    // Clearing first keeps values from an earlier load out of the defaults.
    record_.clear();
    setSpeedButtons(1);
    setLineShade(8);
    const QString home = SettingsFile::HomeFolder();
    setMergePath(home);
    // A default folder the record cannot hold whole stays empty: the automatic backup then uses the
    // default folder itself rather than a cut path.
    const QString automatic = home + QStringLiteral("Velmora/2009 Data Backups");
    // The suffix adds 25 characters, so a home folder longer than 35 characters leaves this field
    // empty rather than cut.
    if (automatic.size() <= AutoBackupPathWidth)
        setAutoBackupPath(automatic);
    setManualBackupPath(home);
    setLookupByGoesBy(true);
}

qint16 TLocalPreferences::DateMinderDays(int dateKind) const
{
    return record_.int16(dateMinderDaysAt(dateKind));
}

void TLocalPreferences::setDateMinderDays(int dateKind, qint16 v)
{
    record_.setInt16(dateMinderDaysAt(dateKind), v);
}

} // namespace qel::core
