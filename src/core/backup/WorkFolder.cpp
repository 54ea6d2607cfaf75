/*
 * Makes, locks, adopts and removes the private working folders of backups and restores. The
 * constructor makes a uniquely named folder and takes an exclusive table lock inside it. Abandoned
 * takes the same lock on existing folders whose owner no longer holds it. The destructor removes a
 * folder only while autoRemove_ is set. A folder counts as valid only while it holds its lock, and
 * SyncFolder flushes a folder's entries to disk.
 */
#include "WorkFolder.h"

#include "platform/db/Error.h"
#include "platform/db/TableLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace qel::core {

namespace {
// The owner's lock, a table lock of the folder's own.
const QString LockName = QStringLiteral(".owner");
}

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so each call gets a
    // folder no other one has.
    QTemporaryDir dir(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!dir.isValid()) {
        error_ = dir.errorString();
        return;
    }
    // The folder must outlive the QTemporaryDir object; its removal is left to the destructor
    // under autoRemove_.
    dir.setAutoRemove(false);
    path_ = dir.path();
    // A failed lock leaves lock_ null, so isValid() is false and error_ holds the lock's message;
    // path_ stays set.
    if (!lock())
        QDir(path_).removeRecursively();
}

WorkFolder::~WorkFolder()
{
    if (autoRemove_ && !path_.isEmpty())
        QDir(path_).removeRecursively();
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

bool WorkFolder::lock()
{
    try {
        // Exclusive, so a second taker of the same folder's lock fails; that is how Abandoned
        // skips a folder still in use.
        lock_ = qel::db::TableLock::acquireInFolder(path_, LockName, qel::db::LockMode::Exclusive);
    } catch (const qel::db::LockError& e) {
        qel::db::logError(e);
        error_ = e.userMessage();
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<WorkFolder>> WorkFolder::Abandoned(const QString& parent, const QString& prefix)
{
    std::vector<std::unique_ptr<WorkFolder>> found;
    if (parent.isEmpty())
        return found;
    const QDir dir(parent);
    // QDir::Hidden also finds folders whose prefix starts with a dot.
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        std::unique_ptr<WorkFolder> folder(new WorkFolder);
        folder->path_ = dir.filePath(name);
        // An adopted folder stays unless the caller calls setAutoRemove(true).
        folder->autoRemove_ = false;
        // A refused lock means a running program still owns the folder; it is skipped, with its
        // error logged by lock().
        if (folder->lock())
            found.push_back(std::move(folder));
    }
    return found;
}

void SyncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail for anything but a folder; a folder that cannot be opened is
    // left unsynced without notice.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace qel::core
