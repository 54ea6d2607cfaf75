/*
 * Applies the file rules shared by the settings records: reading with defaults installed, writing
 * the whole record, and naming the copies kept of damaged files. LoadOrInstallDefaults fills the
 * defaults on every failed read. Only a missing file or a short one is then written, and a short
 * one must first be copied aside under a free damaged-copy name, or nothing is written.
 */
#include "core/settings/SettingsFile.h"

#include "platform/text/FixedRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qel::core {

using qel::text::FixedRecord;
using qel::text::RecordLoad;

QString SettingsFile::HomeFolder()
{
    const QString home = QDir::homePath();
    // For example, "/home/a" becomes "/home/a/", while a home already ending in '/' is returned as
    // it is.
    return home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
}

QString SettingsFile::DamagedCopyName(const QString& path, int number)
{
    const QString first = path + QStringLiteral(".damaged");
    // A number of 1 or less gives "x.damaged", and 3 gives "x.damaged-3".
    return number <= 1 ? first : first + QStringLiteral("-%1").arg(number);
}

namespace {

// The first damaged-copy name not taken yet: no earlier copy is ever replaced.
QString freeDamagedCopyName(const QString& path)
{
    // QFileInfo::exists follows links, so a dangling link reads as free. The isSymLink test keeps
    // such a name from being taken.
    for (int n = 1;; ++n) {
        const QString name = SettingsFile::DamagedCopyName(path, n);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

} // namespace

SettingsResult SettingsFile::LoadOrInstallDefaults(FixedRecord& record, const QString& path,
                                                   const std::function<void()>& fillDefaults)
{
    QString why;
    const RecordLoad loaded = qel::text::loadRecordFile(record, path, qel::text::SettingsRecordFile, &why);
    if (loaded == RecordLoad::Loaded)
        return {};

    // The defaults are filled before the outcome is sorted out, so even an unreadable file leaves
    // the defaults in memory.
    fillDefaults();
    const QString shown = QDir::toNativeSeparators(path);
    // An unreadable file is never written over: the result is not ok, and the loader's reason is
    // added after the message.
    if (loaded == RecordLoad::Unreadable) {
        return {false, QStringLiteral("The settings file\r%1\rcannot be read. The default settings "
                                      "are in use; the file was left as it is.\r%2")
                           .arg(shown, why)};
    }

    QString notice;
    if (loaded == RecordLoad::TooShort) {
        const QString copy = freeDamagedCopyName(path);
        // If the copy fails, the short file is not overwritten and the defaults serve in memory
        // only.
        if (!QFile::copy(path, copy)) {
            return {false, QStringLiteral("The settings file\r%1\ris damaged and could not be kept "
                                          "aside. The default settings are in use; the file was "
                                          "left as it is.")
                               .arg(shown)};
        }
        notice = QStringLiteral("The settings file\r%1\rwas damaged and has been replaced by the "
                                "default settings. The damaged file was kept as\r%2")
                     .arg(shown, QDir::toNativeSeparators(copy));
    }
    // A missing file gets here with an empty notice, so it is created silently. If the write
    // fails, Save's error replaces the notice.
    SettingsResult saved = Save(record, path);
    if (saved)
        saved.message = notice;
    return saved;
}

SettingsResult SettingsFile::Save(const FixedRecord& record, const QString& path)
{
    const qel::text::RecordSave saved = record.save(path);
    if (saved)
        return {};
    return {false, saved.error};
}

} // namespace qel::core
