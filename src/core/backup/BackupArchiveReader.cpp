#include "BackupArchiveReader.h"

#include "BackupArchiveWriter.h"
#include "BackupLog.h"
#include "BackupNames.h"
#include "DatabaseFileCheck.h"

#include "core/schema/NewDataSet.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// One group's files extracted into a working folder inside the folder they are meant for, so that
// putting them in place is a rename on the same disk.
struct StagedGroup {
    QString targetFolder;
    std::unique_ptr<QTemporaryDir> work;
    QStringList files;
};

// Moves a staged file over the live one in one step: the old file stays whole until it is replaced.
bool replaceFile(const QString& staged, const QString& target, QString* reason)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(staged).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec && reason)
        *reason = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

// The name a restored file takes in `target`: the database's own name, or the name of the file
// there that differs only in letter case, so that the restored file replaces the one the program
// reads instead of landing beside it.
QString liveNameFor(const QDir& target, const QString& name, const QString& dictionaryName)
{
    if (name.compare(dictionaryName, Qt::CaseInsensitive) == 0)
        return dictionaryName;
    for (const QString& existing : target.entryList(QDir::Files | QDir::Hidden))
        if (existing.compare(name, Qt::CaseInsensitive) == 0)
            return existing;
    return name;
}

} // namespace

BackupContents ExamineBackupArchive(const QString& archivePath, QString* error)
{
    BackupContents contents;
    const QList<qel::zip::ZipEntry> entries = qel::zip::ZipArchive::list(archivePath, error);
    contents.items = int(entries.size());
    for (const qel::zip::ZipEntry& entry : entries) {
        const QString name = QFileInfo(QDir::fromNativeSeparators(entry.name)).fileName().toUpper();
        if (name == QString::fromLatin1(DataDictionaryFileName).toUpper())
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
    };

    struct Group {
        bool chosen;
        QString folder;
        QStringList masks;
    };
    const QList<Group> groups = {
        {request.data, request.dataFolder, DataRestoreMasks()},
        {request.settings, request.dataFolder, SettingsRestoreMasks()},
        {request.pictures, request.picturesFolder, PictureMasks()},
    };

    // 1. Everything chosen comes out into working folders; nothing live is touched yet.
    std::vector<StagedGroup> staged;
    for (const Group& group : groups) {
        if (!group.chosen)
            continue;
        if (!QFileInfo(group.folder).isDir()) {
            fail(QString(), QStringLiteral("The folder %1 does not exist.").arg(group.folder));
            return outcome;
        }
        StagedGroup stage;
        stage.targetFolder = group.folder;
        stage.work = std::make_unique<QTemporaryDir>(QDir(group.folder).filePath(QStringLiteral("restore-XXXXXX")));
        if (!stage.work->isValid()) {
            fail(QString(), QStringLiteral("No working folder can be made in %1: %2")
                                .arg(group.folder, stage.work->errorString()));
            return outcome;
        }
        qel::zip::ZipCallbacks callbacks;
        callbacks.itemProgress = [&](const QString& name, int, int) {
            if (request.itemProgress)
                request.itemProgress(name);
        };
        callbacks.itemFailure = [&](const QString& name, const QString& reason) { fail(name, reason); };
        const qel::zip::ZipResult result =
            qel::zip::ZipArchive::extract(request.archivePath, stage.work->path(), group.masks, callbacks);
        if (!result.ok())
            fail(QString(), result.error);
        if (!outcome.failures.isEmpty())
            return outcome;
        for (const QString& name : QDir(stage.work->path()).entryList(QDir::Files | QDir::Hidden))
            if (!IsTransientDataFile(name))
                stage.files << name;
        staged.push_back(std::move(stage));
    }

    // 2. The database must be sound before it may replace the live one.
    const QString dictionaryName = QString::fromLatin1(DataDictionaryFileName);
    for (const StagedGroup& stage : staged) {
        for (const QString& name : stage.files) {
            if (name.compare(dictionaryName, Qt::CaseInsensitive) != 0)
                continue;
            if (const auto problem = CheckSetDatabase(QDir(stage.work->path()).filePath(name))) {
                fail(name, *problem);
                return outcome;
            }
        }
    }
    if (request.data) {
        const bool hasDictionary = std::any_of(staged.front().files.begin(), staged.front().files.end(),
                                               [&](const QString& n) { return n.compare(dictionaryName, Qt::CaseInsensitive) == 0; });
        if (!hasDictionary) {
            fail(dictionaryName, QStringLiteral("The backup file holds no database."));
            return outcome;
        }
    }

    // 3. Into place. Each live file is first moved aside into the working folder, so that when a
    // file cannot be put in place every one before it is put back: the set is never left half
    // restored. The old database's journals belong to the old file and must not be applied to the
    // restored one.
    struct Replaced {
        QString live;
        QString previous;  // empty: there was no file of that name
    };
    QList<Replaced> replaced;
    const auto putBack = [&] {
        for (auto it = replaced.crbegin(); it != replaced.crend(); ++it) {
            QFile::remove(it->live);
            if (!it->previous.isEmpty() && !replaceFile(it->previous, it->live, nullptr))
                log.line(QStringLiteral("Not put back: %1").arg(it->live));
        }
    };
    for (const StagedGroup& stage : staged) {
        const QDir target(stage.targetFolder);
        const QDir work(stage.work->path());
        const QString aside = work.filePath(QStringLiteral("previous"));
        if (!QDir().mkpath(aside)) {
            fail(QString(), QStringLiteral("No working folder can be made in %1").arg(stage.targetFolder));
            putBack();
            return outcome;
        }
        for (const QString& name : stage.files) {
            const QString liveName = liveNameFor(target, name, dictionaryName);
            if (liveName == dictionaryName) {
                for (const char* suffix : {"-journal", "-wal", "-shm"})
                    QFile::remove(target.filePath(liveName + QLatin1String(suffix)));
            }
            Replaced entry{target.filePath(liveName), QString()};
            QString reason;
            bool ok = true;
            if (QFileInfo(entry.live).isFile()) {
                entry.previous = QDir(aside).filePath(liveName);
                ok = replaceFile(entry.live, entry.previous, &reason);
            }
            if (ok && !replaceFile(work.filePath(name), entry.live, &reason)) {
                ok = false;
                if (!entry.previous.isEmpty())
                    replaceFile(entry.previous, entry.live, nullptr);
            }
            if (!ok) {
                fail(name, reason);
                putBack();
                return outcome;
            }
            replaced << entry;
            log.line(QStringLiteral("Restored: %1").arg(liveName));
        }
    }
    outcome.filesReplaced = int(replaced.size());
    outcome.restored = true;
    log.line(QStringLiteral("Finished: %1 files.").arg(outcome.filesReplaced));
    return outcome;
}
