#include "platform/db/SessionFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::db {

class SessionFile {
public:
    SessionFile(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
    // Removed before its flock goes, so that no look takes it for the file of a program that is gone.
    ~SessionFile()
    {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    QString fileName() const { return QFileInfo(path_).fileName(); }

    // Takes the flock again for a new hold, without waiting. False when the file is no longer one
    // to hold: a look found it let go and removed it, or is reading it now and will.
    bool takeBack() const
    {
        struct stat st {};
        return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
    }
    void letGo() const { ::flock(fd_, LOCK_UN); }

    int holds = 0; // under the registry's mutex

private:
    QString path_;
    int fd_;
};

namespace {

// Far more than a program and a workstation take.
constexpr qsizetype MaxNameBytes = 256;
const QString SessionFileMask = QStringLiteral("Session *.lck");

using OwnerKey = std::pair<const void*, QString>;

struct Registry {
    std::mutex mutex;
    std::map<OwnerKey, std::shared_ptr<SessionFile>> files; // kept, held or not, until the owner drops them
};

// Never destroyed: a connection that lives as long as the program closes after it.
Registry& registry()
{
    static Registry* const sessions = new Registry;
    return *sessions;
}

// The workstation as a file name may carry it.
QString workstationInFileName()
{
    QString name = QSysInfo::machineHostName();
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("workstation") : name;
}

// Drawn once for the program's start: two workstations of one name whose programs run under the
// same process number still name their sessions apart.
const QString& startMark()
{
    static const QString mark = QString::number(QRandomGenerator::system()->generate64(), 16);
    return mark;
}

// Unique among the live sessions of every workstation: the workstation, the process, the start and
// a count.
QString newSessionPath(const QString& dataFolder)
{
    static std::atomic<int> made{0};
    return QDir(dataFolder).filePath(QStringLiteral("Session %1 %2-%3-%4.lck")
                                         .arg(workstationInFileName())
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(startMark())
                                         .arg(++made));
}

// Tries so many names before the program goes on without a session file.
constexpr int SessionFileTries = 8;

std::shared_ptr<SessionFile> makeSessionFile(const QString& dataFolder, const QString& program)
{
    const QByteArray name = program.toUtf8().left(MaxNameBytes);
    for (int tries = 0; tries < SessionFileTries; ++tries) {
        const QString path = newSessionPath(dataFolder);
        const QByteArray native = QFile::encodeName(path);
        // A file of the name is another program's, live or left behind: never this one's to take.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        ::fchmod(fd, 0644); // every user of the set reads who holds it
        // Taken before the name is written: a look finds it held, or empty and not yet made. Whoever
        // opened the new file and locked it first keeps it; the start never waits for them.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (taken && ::write(fd, name.constData(), size_t(name.size())) == name.size())
            return std::make_shared<SessionFile>(path, fd);
        ::unlink(native.constData());
        ::close(fd);
        if (taken)
            return nullptr; // the folder takes no more
    }
    return nullptr;
}

// A session file's text as one line of a message, whatever it holds.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char(' ');
    return text.simplified();
}

// The program named by the session file `path` while it holds it; nothing for a file being made or
// left behind, which is removed.
QString heldBy(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat st {};
    QString name;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        char buffer[MaxNameBytes];
        const ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
        const QString written = read > 0 ? oneLine(QString::fromUtf8(buffer, read)) : QString();
        if (!free)
            name = written;
        else if (!written.isEmpty())
            ::unlink(native.constData()); // its program is gone
    }
    ::close(fd);
    return name;
}

} // namespace

SessionHold::~SessionHold()
{
    const std::lock_guard guard(registry().mutex);
    if (--file_->holds == 0)
        file_->letGo();
}

std::unique_ptr<SessionHold> keepSessionFile(const void* owner, const QString& dataFolder, const QString& program)
{
    Registry& sessions = registry();
    const std::lock_guard guard(sessions.mutex);
    const OwnerKey key{owner, QDir::cleanPath(dataFolder)};
    std::shared_ptr<SessionFile>& file = sessions.files[key];
    if (file && file->holds == 0 && !file->takeBack())
        file.reset();
    if (!file)
        file = makeSessionFile(dataFolder, program);
    if (!file) {
        sessions.files.erase(key);
        return nullptr;
    }
    ++file->holds;
    return std::make_unique<SessionHold>(file);
}

void dropSessionFiles(const void* owner)
{
    Registry& sessions = registry();
    const std::lock_guard guard(sessions.mutex);
    std::erase_if(sessions.files, [owner](const auto& entry) { return entry.first.first == owner; });
}

QStringList otherSessions(const void* owner, const QString& dataFolder)
{
    QString own;
    {
        Registry& sessions = registry();
        const std::lock_guard guard(sessions.mutex);
        const auto found = sessions.files.find({owner, QDir::cleanPath(dataFolder)});
        if (found != sessions.files.end() && found->second)
            own = found->second->fileName();
    }
    const QDir folder(dataFolder);
    QStringList names;
    for (const QString& entry : folder.entryList({SessionFileMask}, QDir::Files | QDir::Hidden)) {
        if (entry == own)
            continue;
        const QString name = heldBy(folder.filePath(entry));
        if (!name.isEmpty())
            names << name;
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace qel::db
