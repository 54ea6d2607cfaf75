/*
 * Makes a backup archive of a data-file set and cleans up after one cut short. WriteBackupArchive
 * gathers the files the masks take into a private working folder under the temporary path, getting
 * the database by a snapshot callback or a consistent copy. It zips those copies there, moves the
 * archive to its target through installArchive and reads it back before calling it made. The
 * workstation's settings files come from the program folder when that differs from the source.
 * RecoverInterruptedBackups later removes abandoned working folders and the partial copy whose
 * path installArchive noted before writing it.
 */
#include "BackupArchiveWriter.h"

#include "BackupLog.h"
#include "BackupNames.h"
#include "DatabaseFileCheck.h"
#include "WorkFolder.h"

#include "core/schema/NewDataSet.h"
#include "platform/text/GuardedFile.h"
#include "platform/zip/FileMask.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace qel::core {

namespace {

// Compared without regard to case, so any spelling of the database's name in a folder or archive
// counts as the database.
bool writerIsDictionary(const QString& name)
{
    return name.compare(QString::fromLatin1(DataDictionaryFileName), Qt::CaseInsensitive) == 0;
}

// Returns empty on success. On failure it gives only a generic text, since QFile::copy reports no
// reason here.
std::optional<QString> copyAsIs(const QString& from, const QString& to)
{
    if (QFile::copy(from, to))
        return std::nullopt;
    return QStringLiteral("The file cannot be read.");
}

// RecoverInterruptedBackups finds abandoned working folders under the temporary path again by this
// prefix.
const QString WriterWorkPrefix = QStringLiteral("qel-backup-");
const QString WriterStagedFolder = QStringLiteral("files");
const QString ArchiveName = QStringLiteral("archive.zip");
// Names the partial copy of an archive being moved to another disk, for the clean-up.
const QString PartialNoteName = QStringLiteral("partial");

// The names of `folder` that the masks take and `takes` accepts, mask by mask in their order, each
// name once.
QStringList matchingNames(const QString& folder, const QStringList& masks,
                          const std::function<bool(const QString&)>& takes)
{
    // Sorted by name without regard to case, so the files a mask takes always enter in the same
    // order.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    // Mask order decides archive order: with masks "*.ADD" then "*", the database comes first and
    // the rest follow. A file that two masks take is listed once.
    for (const QString& mask : masks)
        for (const QString& file : files)
            if (!names.contains(file) && !IsTransientDataFile(file) && takes(file) && qel::zip::matchesMask(file, mask))
                names << file;
    return names;
}

// Copies the finished archive to `to` and writes it out to that disk; the system's words for what
// failed ("No space left on device", "Permission denied"), as the exports name it.
std::optional<QString> copyArchive(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    constexpr qint64 BlockSize = 1024 * 1024;
    // An empty read ends the loop both at the end of the file and on a read error; the check after
    // the loop tells the two apart.
    for (QByteArray block = in.read(BlockSize); !block.isEmpty(); block = in.read(BlockSize)) {
        // A write cut short by a full disk says nothing; the write of the rest gives the reason.
        for (qint64 done = 0; done < block.size();) {
            const qint64 written = out.write(block.constData() + done, block.size() - done);
            // A zero or negative count stops the copy with Qt's error text for the output file.
            if (written <= 0)
                return out.errorString();
            done += written;
        }
    }
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    if (!out.flush())
        return out.errorString();
    // fsync pushes the copy to the disk before it is renamed over the target. Its failure is
    // reported through the text for errno.
    if (::fsync(out.handle()) != 0)
        return qel::text::errnoText(errno);
    return std::nullopt;
}

QString archiveNotWritten(const QString& target, const QString& why)
{
    return QStringLiteral("The archive cannot be written to %1: %2.").arg(target, why);
}

// Moves the finished archive from the working folder to its place: one rename on the same disk,
// else a copy beside the target that is renamed over it once whole.
std::optional<QString> installArchive(const WorkFolder& work, const QString& target)
{
    const QString made = work.filePath(ArchiveName);
    // The rename fails when the temporary folder and the target are on different disks, and the
    // copy route below is taken instead.
    if (std::rename(QFile::encodeName(made).constData(), QFile::encodeName(target).constData()) == 0) {
        SyncFolder(QFileInfo(target).absolutePath());
        return std::nullopt;
    }
    // The copy is made beside the target so that the last step is a rename within one folder,
    // replacing any old archive in one step.
    const QString partial = target + QStringLiteral(".partial");
    // The partial path is noted in the working folder before the copy starts, so that
    // RecoverInterruptedBackups can remove it after a crash.
    QFile note(work.filePath(PartialNoteName));
    if (!note.open(QIODevice::WriteOnly) || note.write(QFile::encodeName(partial)) < 0 || !note.flush())
        return QStringLiteral("The working folder %1 cannot be written.").arg(work.path());
    note.close();
    // Removes any partial copy left over from an earlier run before the new copy starts.
    QFile::remove(partial);
    if (const std::optional<QString> failure = copyArchive(made, partial)) {
        QFile::remove(partial);
        return archiveNotWritten(target, *failure);
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        QFile::remove(partial);
        return archiveNotWritten(target, qel::text::errnoText(error));
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

} // namespace

// Matches lock files and database journals by suffix, without regard to case: "QEL2009.ADD-wal"
// and "x.LCK" both count, so matchingNames never gathers them.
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

    // Records the reason, logs it and returns the outcome as it stands, with made still false.
    const auto fail = [&](const QString& reason) {
        outcome.error = reason;
        log.line(QStringLiteral("Backup failed: %1").arg(reason));
        return outcome;
    };
    if (!QFileInfo(request.sourceFolder).isDir())
        return fail(QStringLiteral("The folder %1 does not exist.").arg(request.sourceFolder));

    // The files are gathered in a private folder first, so that the archive is made from copies that
    // nobody changes while it is written.
    WorkFolder work(QDir::tempPath(), WriterWorkPrefix);
    // Both the working folder and its staging subfolder must exist before anything is copied.
    if (!work.isValid() || !QDir().mkpath(work.filePath(WriterStagedFolder)))
        return fail(QStringLiteral("No room for the backup's working folder: %1").arg(work.errorString()));
    const QDir staging(work.filePath(WriterStagedFolder));

    // The workstation's settings come from the program folder, everything else from the source.
    const bool ownSettings = !request.programFolder.isEmpty()
                             && QFileInfo(request.programFolder).absoluteFilePath()
                                    != QFileInfo(request.sourceFolder).absoluteFilePath();
    QList<QPair<QString, QString>> sources;  // folder, name
    for (const QString& name : matchingNames(request.sourceFolder, request.masks, [&](const QString& n) {
             return !ownSettings || !IsProgramFolderSettingsFile(n);
         }))
        sources.append({request.sourceFolder, name});
    if (ownSettings)
        for (const QString& name : matchingNames(request.programFolder, request.masks, IsProgramFolderSettingsFile))
            sources.append({request.programFolder, name});

    const QFileInfo archive(request.archivePath);
    QStringList staged;
    // A snapshot callback writes the database straight into the staging folder. The source's own
    // database file is then skipped below so it is not staged twice.
    if (request.databaseSnapshot) {
        const QString name = QString::fromLatin1(DataDictionaryFileName);
        if (request.itemProgress)
            request.itemProgress(name);
        // A failed snapshot is logged and listed but does not stop the run; only requireDatabase
        // makes it fatal.
        if (const std::optional<QString> failure = request.databaseSnapshot(staging.filePath(name))) {
            outcome.failedItems << name;
            log.line(QStringLiteral("Failed: %1: %2").arg(name, *failure));
        } else {
            staged << name;
            log.line(QStringLiteral("Added: %1").arg(name));
        }
    }
    for (const auto& [folder, name] : sources) {
        if (request.databaseSnapshot && writerIsDictionary(name))
            continue;
        const QDir source(folder);
        // An archive written inside the source folder could match a mask, so it is skipped rather
        // than packed into itself.
        if (QFileInfo(source.filePath(name)).absoluteFilePath() == archive.absoluteFilePath())
            continue;
        if (request.itemProgress)
            request.itemProgress(name);
        const QString target = staging.filePath(name);
        std::optional<QString> failure;
        if (!writerIsDictionary(name)) {
            failure = copyAsIs(source.filePath(name), target);
        } else {
            // The database is copied so that its contents are consistent. When that fails and
            // databaseAsFound is set, the raw file is taken instead and the fallback is logged.
            failure = CopyDatabaseConsistently(source.filePath(name), target);
            if (failure && request.databaseAsFound) {
                log.line(QStringLiteral("Taken as found: %1: %2").arg(name, *failure));
                failure = copyAsIs(source.filePath(name), target);
            }
        }
        // Each failed file is recorded and logged, and the rest go on.
        if (failure) {
            outcome.failedItems << name;
            log.line(QStringLiteral("Failed: %1: %2").arg(name, *failure));
        } else {
            staged << name;
            log.line(QStringLiteral("Added: %1").arg(name));
        }
    }
    if (request.filesCopied)
        request.filesCopied();
    // With requireDatabase set, a run that staged no database ends before any archive is made.
    if (request.requireDatabase && !std::any_of(staged.begin(), staged.end(), writerIsDictionary))
        return fail(QStringLiteral("The database %1 could not be copied.").arg(QString::fromLatin1(DataDictionaryFileName)));
    if (staged.isEmpty())
        return fail(QStringLiteral("No files to back up were found in %1.").arg(request.sourceFolder));

    qel::zip::ZipCallbacks callbacks;
    callbacks.itemFailure = [&](const QString& name, const QString& reason) {
        outcome.failedItems << name;
        log.line(QStringLiteral("Failed: %1: %2").arg(name, reason));
    };
    callbacks.writeProgress = request.writeProgress;
    // The archive is built inside the working folder from the staged copies, so the target stays
    // untouched until installArchive.
    const qel::zip::ZipResult zipped = qel::zip::ZipArchive::addFiles(
        work.filePath(ArchiveName), staging.path(), staged, qel::zip::ZipArchive::Mode::Replace, callbacks);
    if (!zipped.ok())
        return fail(zipped.error);
    if (const auto failure = installArchive(work, request.archivePath))
        return fail(*failure);

    // Made only when the archive on disk reads back with the database in it.
    QString listError;
    // Read back from the target path, not the working copy, so the check covers what actually
    // landed there.
    const QList<qel::zip::ZipEntry> entries = qel::zip::ZipArchive::list(request.archivePath, &listError);
    if (!listError.isEmpty())
        return fail(listError);
    const bool holdsDatabase = std::any_of(entries.begin(), entries.end(),
                                           [](const qel::zip::ZipEntry& e) { return writerIsDictionary(e.name); });
    if (request.requireDatabase && !holdsDatabase)
        return fail(QStringLiteral("The archive does not hold the database."));
    // Made means the installed archive lists at least one entry; failedItems may still name files
    // that were left out.
    outcome.made = !entries.isEmpty();
    if (!outcome.made)
        return fail(QStringLiteral("The archive holds no files."));
    log.line(QStringLiteral("Finished: %1 items.").arg(entries.size()));
    return outcome;
}

// Cleans up after backups that were cut short: removes the noted partial archive, then marks each
// working folder for removal. Returns one message per step taken.
QStringList RecoverInterruptedBackups()
{
    QStringList done;
    for (const std::unique_ptr<WorkFolder>& work : WorkFolder::Abandoned(QDir::tempPath(), WriterWorkPrefix)) {
        QFile note(work->filePath(PartialNoteName));
        if (note.open(QIODevice::ReadOnly)) {
            const QString partial = QFile::decodeName(note.readAll());
            // Only a path ending in the suffix installArchive gives is removed, and the message is
            // added only when the removal succeeded.
            if (partial.endsWith(QLatin1String(".partial")) && QFile::remove(partial))
                done << QStringLiteral("The partial backup archive %1 was removed.").arg(partial);
        }
        work->setAutoRemove(true);
        done << QStringLiteral("The working folder of an interrupted backup, %1, was removed.").arg(work->path());
    }
    return done;
}

} // namespace qel::core
