#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString LockName = QStringLiteral(".owner.lck");
}

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
{
    QTemporaryDir dir(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!dir.isValid()) {
        error_ = dir.errorString();
        return;
    }
    dir.setAutoRemove(false);
    path_ = dir.path();
    if (!lock())
        QDir(path_).removeRecursively();
}

WorkFolder::~WorkFolder()
{
    if (autoRemove_ && !path_.isEmpty())
        QDir(path_).removeRecursively();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString WorkFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

bool WorkFolder::lock()
{
    const QByteArray native = QFile::encodeName(filePath(LockName));
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

std::vector<std::unique_ptr<WorkFolder>> WorkFolder::Abandoned(const QString& parent, const QString& prefix)
{
    std::vector<std::unique_ptr<WorkFolder>> found;
    if (parent.isEmpty())
        return found;
    const QDir dir(parent);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        std::unique_ptr<WorkFolder> folder(new WorkFolder);
        folder->path_ = dir.filePath(name);
        folder->autoRemove_ = false;
        if (folder->lock())
            found.push_back(std::move(folder));
    }
    return found;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
