#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace qel::text {

namespace {

// A descriptor closed when the scope ends.
struct Descriptor {
    int fd = -1;
    Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// "settings file \"/data/QELPrefs.ZRV\"": the kind's name is lower case, to follow "The".
QString named(const FileKind& kind, const QString& path)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(kind.what), QDir::toNativeSeparators(path));
}

FileRead refused(FileRefusal why, const FileKind& kind, const QString& path, int error = 0)
{
    QString message;
    switch (why) {
    case FileRefusal::Missing:
        message = QStringLiteral("The %1 could not be read: there is no such file.");
        break;
    case FileRefusal::Link:
        message = QStringLiteral("The %1 is a link to another file and was not opened. Put the file itself in "
                                 "its place.");
        break;
    case FileRefusal::NotRegular:
        message = QStringLiteral("The %1 is not a regular file and was not opened.");
        break;
    case FileRefusal::TooLarge:
        message = QStringLiteral("The %1 is larger than such a file can be (%2) and was not opened.");
        break;
    case FileRefusal::Unreadable:
        message = QStringLiteral("The %1 could not be read: %2");
        break;
    }
    message = message.arg(named(kind, path));
    if (why == FileRefusal::TooLarge)
        message = message.arg(sizeText(kind.maxBytes));
    else if (why == FileRefusal::Unreadable)
        message = message.arg(errnoText(error));
    return FileRead{{}, why, message};
}

// Opens the file for reading without following a link and without waiting on a FIFO; the
// descriptor of a regular file, or the refusal.
std::variant<int, FileRead> openRegular(const QString& path, const FileKind& kind, struct stat& st)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT)
            return refused(FileRefusal::Missing, kind, path);
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return refused(FileRefusal::Link, kind, path);
        return refused(FileRefusal::Unreadable, kind, path, error);
    }
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(FileRefusal::Unreadable, kind, path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(FileRefusal::NotRegular, kind, path);
    }
    return fd;
}

// Reads up to `limit` bytes from the start; false (errno set) on a read error.
bool readUpTo(int fd, qint64 limit, QByteArray& out)
{
    out.resize(limit);
    qint64 done = 0;
    while (done < limit) {
        const ssize_t n = ::read(fd, out.data() + done, size_t(limit - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    out.resize(done);
    return true;
}

FileRead readOpened(const QString& path, const FileKind& kind, qint64 limit, bool capped)
{
    struct stat st {};
    auto opened = openRegular(path, kind, st);
    if (auto* refusal = std::get_if<FileRead>(&opened))
        return std::move(*refusal);
    Descriptor file(std::get<int>(opened));
    if (capped && st.st_size > kind.maxBytes)
        return refused(FileRefusal::TooLarge, kind, path);
    // One byte beyond the cap tells a file that grew while it was read; no more than the file
    // holds is set aside for it.
    const qint64 wanted = std::min<qint64>(capped ? kind.maxBytes + 1 : limit, qint64(st.st_size) + 1);
    FileRead read;
    if (!readUpTo(file.fd, wanted, read.bytes))
        return refused(FileRefusal::Unreadable, kind, path, errno);
    if (capped && read.bytes.size() > kind.maxBytes)
        return refused(FileRefusal::TooLarge, kind, path);
    return read;
}

// The temporary file of a save by this program on this machine: "<name>.<machine>-<process>-<n>.tmp",
// so that two saves of one program at once (two of its threads) never share one.
QString temporaryName(const QString& path)
{
    static std::atomic<qint64> saves{0};
    return QStringLiteral("%1.%2-%3-%4.tmp")
        .arg(path, QSysInfo::machineHostName(), QString::number(::getpid()), QString::number(++saves));
}

// Temporary files of saves of `path` on this machine whose program died before renaming them.
void removeAbandonedTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.') + QSysInfo::machineHostName() + QLatin1Char('-');
    for (const QString& name : info.dir().entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).chopped(4).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.dir().filePath(name));
    }
}

// A new file of a shared folder is open to the users of its group, whatever the umask of the one
// who saved it first: read and write for the group beside what the umask left. (A file that
// exists keeps the mode it was given.)
void openToGroup(int fd, mode_t mode)
{
    if ((mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        ::fchmod(fd, (mode & 07777) | S_IRGRP | S_IWGRP);
}

} // namespace

FileRead readGuardedFile(const QString& path, const FileKind& kind)
{
    return readOpened(path, kind, kind.maxBytes, true);
}

FileRead readGuardedFileStart(const QString& path, const FileKind& kind, qint64 bytes)
{
    return readOpened(path, kind, bytes, false);
}

FileReplacement::FileReplacement(const QString& path, const FileKind& kind) : path_(path), kind_(kind)
{
    const QByteArray native = QFile::encodeName(path);
    // What stands at the name now: a regular file keeps who may use it; a link is replaced itself;
    // anything else is no file of ours to replace.
    struct stat old {};
    const bool exists = ::lstat(native.constData(), &old) == 0;
    regular_ = exists && S_ISREG(old.st_mode);
    if (exists && !regular_ && !S_ISLNK(old.st_mode)) {
        error_ = failed(QStringLiteral("it is not a regular file."));
        return;
    }
    removeAbandonedTemporaries(path);
    temporary_ = QFile::encodeName(temporaryName(path));
    ::unlink(temporary_.constData());
    fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        createError_ = errno;
        error_ = failed(errnoText(createError_));
        return;
    }
    struct stat created {};
    if (regular_)
        ::fchmod(fd_, old.st_mode & 07777);
    else if (::fstat(fd_, &created) == 0)
        openToGroup(fd_, created.st_mode);
}

FileReplacement::~FileReplacement()
{
    cancel();
}

QString FileReplacement::failed(const QString& why) const
{
    return QStringLiteral("The %1 could not be written: %2").arg(named(kind_, path_), why);
}

bool FileReplacement::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return false;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = failed(errnoText(n < 0 ? errno : ENOSPC));
            cancel();
            return false;
        }
        done += n;
    }
    return true;
}

bool FileReplacement::commit()
{
    if (fd_ < 0)
        return false;
    const bool synced = ::fsync(fd_) == 0;
    const int syncError = errno;
    ::close(fd_);
    fd_ = -1;
    // rename() replaces the entry at the name, a link included, never what a link points to.
    if (!synced || ::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = failed(errnoText(synced ? errno : syncError));
        ::unlink(temporary_.constData());
        return false;
    }
    return true;
}

void FileReplacement::cancel()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.constData());
}

std::optional<QString> replaceGuardedFile(const QString& path, const QByteArray& bytes, const FileKind& kind,
                                          const std::optional<QByteArray>& inPlace)
{
    FileReplacement replacement(path, kind);
    if (replacement.isOpen()) {
        if (replacement.write(bytes.constData(), bytes.size()) && replacement.commit())
            return std::nullopt;
        return replacement.error();
    }
    // A shared folder may let a user rewrite a file without making new ones.
    if (!inPlace || !replacement.folderTakesNoNewFile())
        return replacement.error();
    Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0)
        return replacement.error();
    if (!S_ISREG(st.st_mode)
        || ::pwrite(file.fd, inPlace->constData(), size_t(inPlace->size()), 0) != inPlace->size()
        || ::fsync(file.fd) != 0)
        return replacement.error();
    return std::nullopt;
}

std::optional<QString> appendToGuardedFile(const QString& path, const QByteArray& bytes, const FileKind& kind)
{
    const auto failed = [&](const QString& why) {
        return QStringLiteral("The %1 could not be written: %2").arg(named(kind, path), why);
    };
    Descriptor file(::open(QFile::encodeName(path).constData(),
                           O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.fd < 0)
        return failed(errno == ELOOP ? QStringLiteral("it is a link to another file.") : errnoText(errno));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return failed(errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return failed(QStringLiteral("it is not a regular file."));
    if (st.st_size == 0 && st.st_uid == ::geteuid())
        openToGroup(file.fd, st.st_mode);
    if (st.st_size + bytes.size() > kind.maxBytes)
        return failed(QStringLiteral("it has grown to its largest size (%1).").arg(sizeText(kind.maxBytes)));
    if (::write(file.fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        return failed(errnoText(errno));
    return std::nullopt;
}

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

void openNewFileToGroup(const QString& path)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.fd >= 0 && ::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode))
        openToGroup(file.fd, st.st_mode);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace qel::text
