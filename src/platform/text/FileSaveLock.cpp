#include "platform/text/FileSaveLock.h"

#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::text {

namespace {

bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Opens the lock file, made open to every user of the folder; one another user made is opened
// for reading (an flock needs no more). A link at its name is refused, never followed. -1 with
// errno ENOENT: the folder takes no new file and there is none.
int openLockFile(const QByteArray& native)
{
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & 0666) != 0666 && st.st_uid == ::geteuid())
            ::fchmod(fd, 0666); // the umask must not shut out the next user
        return fd;
    }
    if (folderRefuses(errno))
        fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

} // namespace

QString FileSaveLock::lockPathOf(const QString& path)
{
    return path + QStringLiteral(".lock");
}

FileSaveLock::FileSaveLock(const QString& path, std::chrono::milliseconds patience)
{
    const QString lockPath = lockPathOf(path);
    fd_ = openLockFile(QFile::encodeName(lockPath));
    if (fd_ < 0 && errno == ENOENT) {
        // No lock file can be made here: a save can only write the file over in place, so the
        // file itself is what the savers share.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT)
            return; // nothing to hold: the save cannot make the file either, and says so
    }
    if (fd_ < 0) {
        const int error = errno;
        error_ = QStringLiteral("The lock file \"%1\" could not be opened, so nothing was saved: %2")
                     .arg(QDir::toNativeSeparators(lockPath), errnoText(error));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (const int error = errno; error != EWOULDBLOCK && error != EINTR) {
            error_ = QStringLiteral("The file \"%1\" could not be locked, so nothing was saved: %2")
                         .arg(QDir::toNativeSeparators(path), errnoText(error));
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = QStringLiteral("The file \"%1\" is being saved at another workstation and stayed locked, so "
                                    "nothing was saved. Try again.")
                         .arg(QDir::toNativeSeparators(path));
            return;
        }
        QThread::msleep(10);
    }
}

FileSaveLock::~FileSaveLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor drops the flock
}

} // namespace qel::text
