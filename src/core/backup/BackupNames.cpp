/*
 * Builds archive names from a date and the set count, and holds the fixed mask and settings-file
 * lists. Each list is a function-local static, built once on first use and returned by reference.
 * Settings record files are looked up by name, ignoring case, to find the record size each must
 * have.
 */
#include "BackupNames.h"

#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/HistoryLists.h"

#include <QDir>

namespace qel::core {

QString BackupDateText(const QDate& date)
{
    QString text = qel::text::shortDateText(date);
    // A "/" would separate folders in a path, so the short date's slashes become dashes before the
    // date goes into a file name.
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    return text;
}

QString DataArchiveName(BackupKind kind, int dataSetCount, const QString& dataPath, const QDate& date)
{
    QString stem;
    if (dataSetCount < 2) {
        stem = kind == BackupKind::Automatic ? QStringLiteral("QEL2006Data") : QStringLiteral("QEL2009Data");
    } else {
        // Native separators become "/" and trailing ones are dropped, so a data path
        // ".../Church2/" gives "Church2" rather than the empty text after the last "/".
        QString folder = QDir::fromNativeSeparators(dataPath);
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        stem = folder.section(QLatin1Char('/'), -1);
    }
    return stem + BackupDateText(date) + QStringLiteral(".zip");
}

QString PicturesArchiveName(const QDate& date)
{
    return QStringLiteral("QELPictures") + BackupDateText(date) + QStringLiteral(".zip");
}

const QStringList& DataFileMasks()
{
    static const QStringList masks = {
        QStringLiteral("QEL20*.*"),         QStringLiteral("AddressChanges.*"), QStringLiteral("Archive.*"),
        QStringLiteral("Attendance.*"),     QStringLiteral("BackupInfo.*"),     QStringLiteral("Event*.*"),
        QStringLiteral("FamilyRecords.*"),  QStringLiteral("GivingBreakdown.*"), QStringLiteral("HotList.*"),
        QStringLiteral("Individuals.*"),    QStringLiteral("Interest*.*"),      QStringLiteral("Offices.*"),
        QStringLiteral("OfficesHistory.*"), QStringLiteral("OfficesInterest.*"), QStringLiteral("PickLists.*"),
        QStringLiteral("Pictorial*.*"),     QStringLiteral("Places*.*"),        QStringLiteral("PrintNamesMacros.*"),
        QStringLiteral("Talents.*"),        QStringLiteral("Activities.*"),     QStringLiteral("User1.*"),
        QStringLiteral("User2.*"),          QStringLiteral("ChildRegistry.*"),  QStringLiteral("Schools.*"),
        QStringLiteral("QuickList.*"),      QStringLiteral("Organizations.*"),  QStringLiteral("Visits.*"),
        QStringLiteral("VisitorAttendance.*"), QStringLiteral("Contrib*.*"),    QStringLiteral("NomCom*.*"),
        QStringLiteral("Worship*.*"),       QStringLiteral("Learning*.*"),
    };
    return masks;
}

const QStringList& UserSettingsMasks()
{
    static const QStringList masks = {QStringLiteral("QELPreferences.ZRV"), QStringLiteral("*.AGR"),
                                      QStringLiteral("*.ini")};
    return masks;
}

const QStringList& AutomaticSettingsMasks()
{
    static const QStringList masks = {QStringLiteral("*.ZRV"), QStringLiteral("*.AGR"), QStringLiteral("*.ini")};
    return masks;
}

const QStringList& SettingsRestoreMasks()
{
    return AutomaticSettingsMasks();
}

const QStringList& PictureMasks()
{
    static const QStringList masks = {QStringLiteral("*.jpg")};
    return masks;
}

QStringList DataRestoreMasks()
{
    // Replaces the first mask, "QEL20*.*", with "QEL2009.*", so a restore takes only that
    // dictionary's files; the other masks keep their order.
    return QStringList{QStringLiteral("QEL2009.*")} + DataFileMasks().mid(1);
}

QStringList SortedMasks(const QStringList& masks)
{
    QStringList sorted;
    // Duplicates are dropped without regard to case, keeping the first spelling met: "*.ini" and
    // "*.INI" leave a single entry.
    for (const QString& mask : masks)
        if (!sorted.contains(mask, Qt::CaseInsensitive))
            sorted << mask;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return sorted;
}

namespace {

// Pairs a settings record file's title with the size its record must have.
struct RecordFile {
    const char* name;
    int size;
};

const QList<RecordFile>& recordFiles()
{
    static const QList<RecordFile> files = {
        {TPreferences::FileTitle, TPreferences::RecordSize},
        {TLocalPreferences::FileTitle, TLocalPreferences::RecordSize},
        {tEnvDef::FileTitle, tEnvDef::RecordSize},
        {tChurchInfo::FileTitle, tChurchInfo::RecordSize},
        {tDymoInfo::FileTitle, tDymoInfo::RecordSize},
    };
    return files;
}

} // namespace

const QStringList& ProgramFolderSettingsFiles()
{
    // Four workstation record titles and the history-list and grid-layout file names; TPreferences
    // is not listed, so it counts as a data-folder file.
    static const QStringList files = {
        QLatin1String(TLocalPreferences::FileTitle), QLatin1String(tEnvDef::FileTitle),
        QLatin1String(tChurchInfo::FileTitle),       QLatin1String(tDymoInfo::FileTitle),
        qel::ui::HistoryListsFileName,               qel::ui::GridLayoutsFileName,
    };
    return files;
}

bool IsProgramFolderSettingsFile(const QString& fileName)
{
    return ProgramFolderSettingsFiles().contains(fileName, Qt::CaseInsensitive);
}

// A name that is not one of the five record files, such as a history-list file, gives nothing.
std::optional<int> SettingsRecordSize(const QString& fileName)
{
    for (const RecordFile& file : recordFiles())
        if (fileName.compare(QLatin1String(file.name), Qt::CaseInsensitive) == 0)
            return file.size;
    return std::nullopt;
}

} // namespace qel::core
