#include "BackupArchiveReader.h"

#include "BackupArchiveWriter.h"
#include "BackupLog.h"
#include "BackupNames.h"
#include "DatabaseFileCheck.h"
#include "WorkFolder.h"

#include "core/schema/NewDataSet.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>

namespace qel::core {

namespace {

const QString WorkPrefix = QStringLiteral("restore-");
const QString StagedFolder = QStringLiteral("files");
const QString AsideFolder = QStringLiteral("previous");
// Written once every file is checked, before the first live file is touched: from then on an
// interrupted restore is finished at the next start; before it, undone.
const QString ReadyName = QStringLiteral("ready");

const QStringList DictionarySideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

QString dictionaryName()
{
    return QString::fromLatin1(DataDictionaryFileName);
}

bool isDictionary(const QString& name)
{
    return name.compare(dictionaryName(), Qt::CaseInsensitive) == 0;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool renameFile(const QString& from, const QString& to, QString* reason = nullptr)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (reason)
        *reason = systemError();
    return false;
}

// Keeps the live file's contents at `aside` while the live file stays where it is: a second name
// for the same file, or a copy where the folder's file system has no links.
bool keepAside(const QString& live, const QString& aside, QString* reason)
{
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(aside).constData()) == 0)
        return true;
    if (QFile::copy(live, aside))
        return true;
    *reason = QStringLiteral("The file %1 could not be kept aside: %2").arg(live, systemError());
    return false;
}

// The name a restored file takes in `target`: the database's own name, or the name of the file
// there that differs only in letter case, so that the restored file replaces the one the program
// reads instead of landing beside it.
QString liveNameFor(const QDir& target, const QString& name, const QString& dictionaryAs)
{
    if (isDictionary(name))
        return dictionaryAs.isEmpty() ? dictionaryName() : dictionaryAs;
    for (const QString& existing : target.entryList(QDir::Files | QDir::Hidden))
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            return existing;
    return name;
}

// One target folder's share of a restore: its files extracted into a locked working folder inside
// it, so that putting them in place is a rename on the same disk.
struct Stage {
    QString target;
    std::unique_ptr<WorkFolder> work;
    QStringList files;  // staged names
    QString staged(const QString& name) const { return QDir(work->filePath(StagedFolder)).filePath(name); }
    QString aside(const QString& name) const { return QDir(work->filePath(AsideFolder)).filePath(name); }
};

// What one group of the archive extracts into which folder.
struct Portion {
    QString folder;
    QStringList masks;
    std::function<bool(const QString&)> takes;  // by base name
};

// The manifest of a stage: one "staged name<TAB>live name" line per file.
bool writeManifest(const Stage& stage, const QStringList& liveNames)
{
    QFile manifest(stage.work->filePath(ReadyName));
    if (!manifest.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < stage.files.size(); ++i)
        manifest.write((stage.files.at(i) + QLatin1Char('\t') + liveNames.at(i) + QLatin1Char('\n')).toUtf8());
    return manifest.flush() && ::fsync(manifest.handle()) == 0;
}

// Puts back the files kept aside in `asideFolder` over their live names in `target`.
void putBackAside(const QString& asideFolder, const QString& target)
{
    const QDir aside(asideFolder);
    for (const QString& name : aside.entryList(QDir::Files | QDir::Hidden))
        renameFile(aside.filePath(name), QDir(target).filePath(name));
}

// Moves the journals of the database `liveName` aside: they belong to the old file and must never
// be applied to the restored one.
bool moveDictionarySideFiles(const QString& target, const QString& liveName, const QString& asideFolder, QString* reason)
{
    for (const QString& suffix : DictionarySideSuffixes) {
        const QString side = QDir(target).filePath(liveName + suffix);
        if (QFileInfo::exists(side) && !renameFile(side, QDir(asideFolder).filePath(liveName + suffix), reason))
            return false;
    }
    return true;
}

} // namespace

BackupContents ExamineBackupArchive(const QString& archivePath, QString* error)
{
    BackupContents contents;
    const QList<qel::zip::ZipEntry> entries = qel::zip::ZipArchive::list(archivePath, error);
    contents.items = int(entries.size());
    for (const qel::zip::ZipEntry& entry : entries) {
        const QString name = QFileInfo(QDir::fromNativeSeparators(entry.name)).fileName().toUpper();
        if (name == dictionaryName().toUpper())
            contents.data = true;
        else if (name == QStringLiteral("QELPREFERENCES.ZRV"))
            contents.settings = true;
        else if (name.contains(QStringLiteral("JPG")))
            contents.pictures = true;
    }
    return contents;
}

RestoreOutcome RestoreBackupArchive(const RestoreRequest& request)
{
    RestoreOutcome outcome;
    BackupLog log(request.logPath);
    log.line(QStringLiteral("Restore from %1").arg(request.archivePath));
    const auto fail = [&](const QString& item, const QString& reason) {
        outcome.failures.append({item, reason});
        log.line(item.isEmpty() ? QStringLiteral("Failed: %1").arg(reason)
                                : QStringLiteral("Failed: %1: %2").arg(item, reason));
        return outcome;
    };

    const auto any = [](const QString&) { return true; };
    QList<Portion> portions;
    if (request.data)
        portions.append({request.dataFolder, DataRestoreMasks(), any});
    if (request.settings) {
        portions.append({request.dataFolder, SettingsRestoreMasks(),
                         [](const QString& name) { return !IsProgramFolderSettingsFile(name); }});
        if (!request.programFolder.isEmpty())
            portions.append({request.programFolder, SettingsRestoreMasks(), IsProgramFolderSettingsFile});
    }
    if (request.pictures)
        portions.append({request.picturesFolder, PictureMasks(), any});

    // 1. Everything chosen comes out into working folders; nothing live is touched yet.
    std::map<QString, Stage> stages;  // by the target's absolute path
    for (const Portion& portion : portions) {
        if (!QFileInfo(portion.folder).isDir())
            return fail(QString(), QStringLiteral("The folder %1 does not exist.").arg(portion.folder));
        const QString key = QFileInfo(portion.folder).absoluteFilePath();
        Stage& stage = stages[key];
        if (!stage.work) {
            stage.target = key;
            stage.work = std::make_unique<WorkFolder>(key, WorkPrefix);
            if (!stage.work->isValid())
                return fail(QString(), QStringLiteral("No working folder can be made in %1: %2")
                                           .arg(portion.folder, stage.work->errorString()));
        }
        qel::zip::ZipCallbacks callbacks;
        callbacks.itemProgress = [&](const QString& name, int, int) {
            if (request.itemProgress)
                request.itemProgress(name);
        };
        callbacks.itemFailure = [&](const QString& name, const QString& reason) { fail(name, reason); };
        qel::zip::ExtractLimits limits;
        limits.maxTotalBytes = request.maxExtractBytes;
        limits.skip = [&portion](const QString& name) { return IsTransientDataFile(name) || !portion.takes(name); };
        const qel::zip::ZipResult result = qel::zip::ZipArchive::extract(
            request.archivePath, stage.work->filePath(StagedFolder), portion.masks, callbacks, limits);
        if (!result.ok())
            fail(QString(), result.error);
        if (!outcome.failures.isEmpty())
            return outcome;
    }
    for (auto& [key, stage] : stages)
        stage.files = QDir(stage.work->filePath(StagedFolder)).entryList(QDir::Files | QDir::Hidden);

    // 2. What will be installed must be sound: the database read as the very file that goes in
    // place, each settings record of its exact size.
    bool hasDictionary = false;
    for (const auto& [key, stage] : stages) {
        for (const QString& name : stage.files) {
            const QString file = stage.staged(name);
            if (isDictionary(name)) {
                hasDictionary = true;
                if (const auto problem = CheckSetDatabase(file))
                    return fail(name, *problem);
                for (const QString& suffix : DictionarySideSuffixes)
                    QFile::remove(file + suffix);  // the check's own, if the engine left any
            } else if (const std::optional<int> size = SettingsRecordSize(name); size && QFileInfo(file).size() != *size) {
                return fail(name, QStringLiteral("The settings record holds %1 bytes instead of %2.")
                                      .arg(QFileInfo(file).size())
                                      .arg(*size));
            }
        }
    }
    if (request.data && !hasDictionary)
        return fail(dictionaryName(), QStringLiteral("The backup file holds no database."));

    // 3. The plan is written down in every working folder before any live file changes.
    std::map<QString, QStringList> liveNames;
    for (auto& [key, stage] : stages) {
        QStringList names;
        for (const QString& name : stage.files)
            names << liveNameFor(QDir(stage.target), name, request.dictionaryAs);
        liveNames[key] = names;
        if (!QDir().mkpath(stage.work->filePath(AsideFolder)) || !writeManifest(stage, names))
            return fail(QString(), QStringLiteral("The working folder in %1 cannot be written.").arg(stage.target));
    }

    // 4. Into place, each file by one rename over the old one. When a file cannot be put in place,
    // every one before it is put back: the set is never left half restored.
    struct Replaced {
        QString live;
        QString previous;  // empty: there was no file of that name
    };
    QList<Replaced> replaced;
    QStringList asideFolders;
    const auto undo = [&] {
        for (auto& [key, stage] : stages)
            QFile::remove(stage.work->filePath(ReadyName));
        for (auto it = replaced.crbegin(); it != replaced.crend(); ++it) {
            if (it->previous.isEmpty())
                QFile::remove(it->live);
            else if (!renameFile(it->previous, it->live))
                log.line(QStringLiteral("Not put back: %1").arg(it->live));
        }
        for (auto& [key, stage] : stages) {
            putBackAside(stage.work->filePath(AsideFolder), stage.target);  // the journals moved aside
            SyncFolder(stage.target);
        }
    };
    for (auto& [key, stage] : stages) {
        const QDir target(stage.target);
        for (int i = 0; i < stage.files.size(); ++i) {
            const QString& name = stage.files.at(i);
            const QString& liveName = liveNames[key].at(i);
            Replaced entry{target.filePath(liveName), QString()};
            QString reason;
            const QFileInfo live(entry.live);
            bool ok = true;
            if (live.exists() && (!live.isFile() || live.isSymLink())) {
                reason = QStringLiteral("%1 is not a plain file.").arg(entry.live);
                ok = false;
            } else if (live.exists()) {
                entry.previous = stage.aside(liveName);
                ok = keepAside(entry.live, entry.previous, &reason);
            }
            if (ok && isDictionary(name))
                ok = moveDictionarySideFiles(stage.target, liveName, stage.work->filePath(AsideFolder), &reason);
            if (ok && request.betweenRenames)
                request.betweenRenames(entry.live);
            if (ok)
                ok = renameFile(stage.staged(name), entry.live, &reason);
            if (!ok) {
                if (!entry.previous.isEmpty())
                    QFile::remove(entry.previous);
                undo();
                return fail(name, reason);
            }
            replaced << entry;
            log.line(QStringLiteral("Restored: %1").arg(liveName));
        }
        SyncFolder(stage.target);
    }
    outcome.filesReplaced = int(replaced.size());
    outcome.restored = true;
    log.line(QStringLiteral("Finished: %1 files.").arg(outcome.filesReplaced));
    return outcome;
}

QStringList RecoverInterruptedRestores(const QString& folder)
{
    QStringList done;
    for (const std::unique_ptr<WorkFolder>& work : WorkFolder::Abandoned(folder, WorkPrefix)) {
        work->setAutoRemove(true);
        const QString asideFolder = work->filePath(AsideFolder);
        QFile manifest(work->filePath(ReadyName));
        if (!manifest.open(QIODevice::ReadOnly)) {
            // Cut short before the plan was complete, or while being undone: the old files go back.
            putBackAside(asideFolder, folder);
            done << QStringLiteral("An interrupted restore in %1 was undone.").arg(folder);
            continue;
        }
        const QDir staged(work->filePath(StagedFolder));
        bool finished = true;
        for (const QByteArray& line : manifest.readAll().split('\n')) {
            const QStringList names = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (names.size() != 2 || !QFileInfo::exists(staged.filePath(names.at(0))))
                continue;  // already in place
            const QString live = QDir(folder).filePath(names.at(1));
            if (isDictionary(names.at(0))) {
                for (const QString& suffix : DictionarySideSuffixes)
                    QFile::remove(live + suffix);
            }
            finished = renameFile(staged.filePath(names.at(0)), live) && finished;
        }
        SyncFolder(folder);
        if (!finished) {
            work->setAutoRemove(false);  // kept for the next try rather than lost
            done << QStringLiteral("An interrupted restore in %1 could not be finished.").arg(folder);
        } else {
            done << QStringLiteral("An interrupted restore in %1 was finished.").arg(folder);
        }
    }
    return done;
}

} // namespace qel::core
