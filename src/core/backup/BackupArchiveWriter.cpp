#include "BackupArchiveWriter.h"

#include "BackupLog.h"
#include "DatabaseFileCheck.h"

#include "core/schema/NewDataSet.h"
#include "platform/zip/FileMask.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool isDictionary(const QString& name)
{
    return name.compare(QString::fromLatin1(DataDictionaryFileName), Qt::CaseInsensitive) == 0;
}

std::optional<QString> copyAsIs(const QString& from, const QString& to)
{
    if (QFile::copy(from, to))
        return std::nullopt;
    return QStringLiteral("The file cannot be read.");
}

// The names of `folder` that the masks take, mask by mask in their order, each name once.
QStringList matchingNames(const QString& folder, const QStringList& masks)
{
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString& mask : masks)
        for (const QString& file : files)
            if (!names.contains(file) && !IsTransientDataFile(file) && qel::zip::matchesMask(file, mask))
                names << file;
    return names;
}

} // namespace

bool IsTransientDataFile(const QString& fileName)
{
    const QString lower = fileName.toLower();
    return lower.endsWith(QLatin1String(".lck")) || lower.endsWith(QLatin1String("-journal"))
           || lower.endsWith(QLatin1String("-wal")) || lower.endsWith(QLatin1String("-shm"));
}

BackupOutcome WriteBackupArchive(const BackupRequest& request)
{
    BackupOutcome outcome;
    BackupLog log(request.logPath);
    log.line(QStringLiteral("Backup to %1").arg(request.archivePath));

    const auto fail = [&](const QString& reason) {
        outcome.error = reason;
        log.line(QStringLiteral("Backup failed: %1").arg(reason));
        return outcome;
    };
    if (!QFileInfo(request.sourceFolder).isDir())
        return fail(QStringLiteral("The folder %1 does not exist.").arg(request.sourceFolder));

    // The files are gathered in a private folder first, so that the archive is made from copies that
    // nobody changes while it is written.
    QTemporaryDir staging;
    if (!staging.isValid())
        return fail(QStringLiteral("No room for the backup's working folder: %1").arg(staging.errorString()));

    const QDir source(request.sourceFolder);
    const QFileInfo archive(request.archivePath);
    QStringList staged;
    for (const QString& name : matchingNames(request.sourceFolder, request.masks)) {
        if (QFileInfo(source.filePath(name)).absoluteFilePath() == archive.absoluteFilePath())
            continue;
        if (request.itemProgress)
            request.itemProgress(name);
        const QString target = QDir(staging.path()).filePath(name);
        std::optional<QString> failure;
        if (!isDictionary(name)) {
            failure = copyAsIs(source.filePath(name), target);
        } else {
            failure = CopyDatabaseConsistently(source.filePath(name), target);
            if (failure && request.databaseAsFound) {
                log.line(QStringLiteral("Taken as found: %1: %2").arg(name, *failure));
                failure = copyAsIs(source.filePath(name), target);
            }
        }
        if (failure) {
            outcome.failedItems << name;
            log.line(QStringLiteral("Failed: %1: %2").arg(name, *failure));
        } else {
            staged << name;
            log.line(QStringLiteral("Added: %1").arg(name));
        }
    }
    if (request.requireDatabase && !std::any_of(staged.begin(), staged.end(), isDictionary))
        return fail(QStringLiteral("The database %1 could not be copied.").arg(QString::fromLatin1(DataDictionaryFileName)));
    if (staged.isEmpty())
        return fail(QStringLiteral("No files to back up were found in %1.").arg(request.sourceFolder));

    qel::zip::ZipCallbacks callbacks;
    callbacks.itemFailure = [&](const QString& name, const QString& reason) {
        outcome.failedItems << name;
        log.line(QStringLiteral("Failed: %1: %2").arg(name, reason));
    };
    const qel::zip::ZipResult zipped = qel::zip::ZipArchive::addFiles(request.archivePath, staging.path(), staged,
                                                                      qel::zip::ZipArchive::Mode::Replace, callbacks);
    if (!zipped.ok())
        return fail(zipped.error);

    // Made only when the archive on disk reads back with the database in it.
    QString listError;
    const QList<qel::zip::ZipEntry> entries = qel::zip::ZipArchive::list(request.archivePath, &listError);
    if (!listError.isEmpty())
        return fail(listError);
    const bool holdsDatabase = std::any_of(entries.begin(), entries.end(),
                                           [](const qel::zip::ZipEntry& e) { return isDictionary(e.name); });
    if (request.requireDatabase && !holdsDatabase)
        return fail(QStringLiteral("The archive does not hold the database."));
    outcome.made = !entries.isEmpty();
    if (!outcome.made)
        return fail(QStringLiteral("The archive holds no files."));
    log.line(QStringLiteral("Finished: %1 items.").arg(entries.size()));
    return outcome;
}
