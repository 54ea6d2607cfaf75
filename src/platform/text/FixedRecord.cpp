#include "platform/text/FixedRecord.h"

#include "platform/text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::text {

FixedRecord::FixedRecord(int size) : bytes_(size, '\0') {}

bool FixedRecord::setBytes(const QByteArray& bytes)
{
    if (bytes.size() != bytes_.size())
        return false;
    bytes_ = bytes;
    return true;
}

void FixedRecord::clear()
{
    bytes_.fill('\0');
}

void FixedRecord::check(int offset, int width) const
{
    // A field outside the record is a layout mistake in the code, never a matter of the data.
    if (offset < 0 || width < 0 || offset + width > bytes_.size())
        throw std::out_of_range("field outside the record");
}

QString FixedRecord::text(int offset, int capacity) const
{
    check(offset, capacity + 1);
    const int length = std::min<int>(static_cast<quint8>(bytes_[offset]), capacity);
    return fromAnsi(QByteArrayView(bytes_.constData() + offset + 1, length));
}

void FixedRecord::setText(int offset, int capacity, const QString& value)
{
    check(offset, capacity + 1);
    const QByteArray encoded = toAnsi(value).left(capacity);
    char* field = bytes_.data() + offset;
    field[0] = static_cast<char>(encoded.size());
    std::memset(field + 1, 0, capacity);
    std::memcpy(field + 1, encoded.constData(), encoded.size());
}

bool FixedRecord::flag(int offset) const
{
    return byte(offset) != 0;
}

void FixedRecord::setFlag(int offset, bool value)
{
    setByte(offset, value ? 1 : 0);
}

quint8 FixedRecord::byte(int offset) const
{
    check(offset, 1);
    return static_cast<quint8>(bytes_[offset]);
}

void FixedRecord::setByte(int offset, quint8 value)
{
    check(offset, 1);
    bytes_[offset] = static_cast<char>(value);
}

qint16 FixedRecord::int16(int offset) const
{
    check(offset, 2);
    return qFromLittleEndian<qint16>(bytes_.constData() + offset);
}

void FixedRecord::setInt16(int offset, qint16 value)
{
    check(offset, 2);
    qToLittleEndian(value, bytes_.data() + offset);
}

qint32 FixedRecord::int32(int offset) const
{
    check(offset, 4);
    return qFromLittleEndian<qint32>(bytes_.constData() + offset);
}

void FixedRecord::setInt32(int offset, qint32 value)
{
    check(offset, 4);
    qToLittleEndian(value, bytes_.data() + offset);
}

double FixedRecord::real(int offset) const
{
    check(offset, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes_.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void FixedRecord::setReal(int offset, double value)
{
    check(offset, 8);
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes_.data() + offset);
}

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A descriptor closed when the scope ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to `size` bytes from the start; false on a read error.
bool readUpTo(int fd, qint64 size, QByteArray& out)
{
    out.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, size_t(size - done));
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

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The temporary file of a save by this program on this machine.
QString temporaryName(const QString& path)
{
    return QStringLiteral("%1.%2-%3.tmp").arg(path, QSysInfo::machineHostName()).arg(::getpid());
}

// Temporary files of saves of `path` on this machine whose program died before renaming them.
void removeAbandonedTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.') + QSysInfo::machineHostName() + QLatin1Char('-');
    for (const QString& name : info.dir().entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).chopped(4).toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.dir().filePath(name));
    }
}

} // namespace

RecordLoad FixedRecord::load(const QString& path)
{
    // Without waiting: something that is not a regular file (a FIFO) at the path is reported, not
    // read from.
    Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return errno == ENOENT ? RecordLoad::Missing : RecordLoad::Unreadable;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return RecordLoad::Unreadable;
    QByteArray read;
    if (!readUpTo(file.fd, bytes_.size(), read))
        return RecordLoad::Unreadable;
    if (read.size() < bytes_.size())
        return RecordLoad::TooShort;
    bytes_ = read;
    return RecordLoad::Loaded;
}

RecordSave FixedRecord::save(const QString& path) const
{
    const auto failed = [&path](const QString& why) {
        return RecordSave{false, QStringLiteral("Cannot write \"%1\": %2").arg(path, why)};
    };
    const QByteArray native = QFile::encodeName(path);

    // The old file: what follows the record in a longer file is kept.
    QByteArray contents = bytes_;
    Descriptor old{::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (old.fd < 0 && errno != ENOENT)
        return failed(errnoText());
    if (old.fd >= 0) {
        struct stat st {};
        if (::fstat(old.fd, &st) != 0)
            return failed(errnoText());
        if (!S_ISREG(st.st_mode))
            return failed(QStringLiteral("it is not a regular file"));
        if (st.st_size > bytes_.size()) {
            QByteArray whole;
            if (!readUpTo(old.fd, st.st_size, whole))
                return failed(errnoText());
            contents += whole.mid(bytes_.size());
        }
    }

    // A whole new file renamed over the old one: a reader finds the old record or the new one.
    removeAbandonedTemporaries(path);
    const QString temporary = temporaryName(path);
    const QByteArray temporaryNative = QFile::encodeName(temporary);
    Descriptor fresh{::open(temporaryNative.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (fresh.fd >= 0) {
        if (old.fd >= 0) {
            struct stat st {};
            if (::fstat(old.fd, &st) == 0)
                ::fchmod(fresh.fd, st.st_mode & 07777); // the file keeps who may use it
        }
        const bool written = writeAll(fresh.fd, contents) && ::fsync(fresh.fd) == 0;
        const QString why = errnoText();
        ::close(fresh.fd);
        fresh.fd = -1;
        if (!written || ::rename(temporaryNative.constData(), native.constData()) != 0) {
            const QString renameWhy = errnoText();
            ::unlink(temporaryNative.constData());
            return failed(written ? renameWhy : why);
        }
        return {};
    }

    // A shared folder may let a user rewrite the file without making new ones: the record is
    // written over the old one in place, in one write and never truncated, so the file is never
    // empty or short, and its tail stays.
    if (old.fd < 0)
        return failed(errnoText());
    Descriptor inPlace{::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)};
    if (inPlace.fd < 0)
        return failed(errnoText());
    if (::pwrite(inPlace.fd, bytes_.constData(), size_t(bytes_.size()), 0) != bytes_.size() || ::fsync(inPlace.fd) != 0)
        return failed(errnoText());
    return {};
}

} // namespace qel::text
