#include "platform/db/TableLock.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/LockFunctionNames.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/SqliteBusyWait.h"
#include "platform/text/ProcessState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QSqlQuery>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::db {

namespace {

QString inUseMessage(const QString& table, LockMode mode)
{
    return mode == LockMode::Exclusive
        ? QStringLiteral("The table %1 is in use by another user and cannot be opened for sole use.").arg(table)
        : QStringLiteral("The table %1 is in sole use by another user.").arg(table);
}

class FileLock final : public TableLock {
public:
    FileLock(int fd, std::unique_ptr<SessionHold> session) : fd_(fd), session_(std::move(session)) {}
    ~FileLock() override { ::close(fd_); } // closing the descriptor drops the flock
private:
    int fd_;
    std::unique_ptr<SessionHold> session_; // says who holds the set while a table of it is held
};

// What the sessions of this process hold of each advisory lock, by the lower-cased name it is keyed
// by. A server never lets a session's locks conflict with each other, but two tables of one program
// on one connection must exclude each other as two lock-file handles do; this bookkeeping does that.
struct HeldHere {
    int shared = 0;
    bool exclusive = false;
};
using HeldKey = std::pair<const Connection*, QString>;

std::mutex& heldMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<HeldKey, HeldHere>& heldHere()
{
    static std::map<HeldKey, HeldHere> held;
    return held;
}

// A lock is let go by the end of what holds it, never from outside.
const qel::text::ProcessState advisoryLocksState("db::TableLock (advisory locks held)", nullptr, [] {
    const std::lock_guard guard(heldMutex());
    QStringList tables;
    for (const auto& [key, held] : heldHere())
        tables << key.second;
    if (tables.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(QStringLiteral("still held on ") + tables.join(QStringLiteral(", ")));
});

// The set's own lock functions (ServerTableLocks.h) take the name and whether the use is sole.
const QString TryLock = QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(TryLockFunction));
const QString Unlock = QStringLiteral("SELECT %1(?, ?)").arg(QLatin1String(UnlockFunction));

class AdvisoryLock final : public TableLock {
public:
    AdvisoryLock(const Connection& connection, const QString& table, LockMode mode)
        : connection_(connection), table_(table), mode_(mode),
          sessionLock_(connection.addSessionLock(TryLock, values())) {}
    ~AdvisoryLock() override
    {
        connection_.removeSessionLock(sessionLock_);
        {
            const std::lock_guard guard(heldMutex());
            auto found = heldHere().find({&connection_, table_.toLower()});
            if (found != heldHere().end()) {
                if (mode_ == LockMode::Exclusive)
                    found->second.exclusive = false;
                else
                    --found->second.shared;
                if (!found->second.exclusive && found->second.shared <= 0)
                    heldHere().erase(found);
            }
        }
        try {
            if (connection_.isOpen() && !connection_.isLost())
                connection_.exec(Unlock, values());
        } catch (const Error&) {
            // The session's end releases it anyway.
        }
    }
private:
    QVariantList values() const { return {table_, mode_ == LockMode::Exclusive}; }

    const Connection& connection_;
    QString table_;
    LockMode mode_;
    int sessionLock_;
};

// Opens (making it when missing) a lock file that every user of the data folder can open again.
// A lock needs no write access: a file another user made is opened for reading when it cannot be
// opened for writing. The file is nearly always there already, so it is opened first and made
// only when missing (one call fewer per table opened, a round trip on a shared folder).
int openLockFile(const QByteArray& native)
{
    // Another program may make the file between the two opens: it is opened as it is then.
    for (int tries = 0; tries < 2; ++tries) {
        int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::fchmod(fd, 0666); // the umask must not shut out the next user
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// A shared use of a table in a folder that takes no lock file: nothing is held.
class NoLock final : public TableLock {};

// The data folders where a table was read without its lock file, and whether that was told.
struct UnlockedFolders {
    std::mutex mutex;
    std::map<QString, bool> told;
};

UnlockedFolders& unlockedFolders()
{
    static UnlockedFolders folders;
    return folders;
}

const qel::text::ProcessState unlockedFoldersState("db::TableLock::readOnlyFolderNotice", [] {
    UnlockedFolders& folders = unlockedFolders();
    const std::lock_guard guard(folders.mutex);
    folders.told.clear();
});

// `owner`, the connection taking a shared lock, is named by its session file for as long as it holds one.
std::unique_ptr<TableLock> acquireFile(const QString& dataFolder, const QString& table, LockMode mode,
                                       const Connection* owner)
{
    const QString path = TableLock::lockFilePath(dataFolder, table);
    const QByteArray native = QFile::encodeName(path);
    const int fd = openLockFile(native);
    // A folder its user may only read takes no lock file. A reader reads without one: whatever it
    // would write there the engine refuses anyway, for want of its journal. Sole use is never
    // promised without the lock.
    if (fd < 0 && mode == LockMode::Shared && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        UnlockedFolders& folders = unlockedFolders();
        const std::lock_guard guard(folders.mutex);
        folders.told.try_emplace(QDir::cleanPath(dataFolder), false);
        return std::make_unique<NoLock>();
    }
    if (fd < 0)
        throw LockError(QStringLiteral("The lock file \"%1\" could not be opened: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(fd, (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw LockError(inUseMessage(table, mode));
        throw LockError(QStringLiteral("The table %1 could not be locked: %2")
                            .arg(table, QString::fromLocal8Bit(std::strerror(error))));
    }
    std::unique_ptr<SessionHold> session;
    if (owner && mode == LockMode::Shared)
        session = keepSessionFile(owner, dataFolder, owner->clientName());
    return std::make_unique<FileLock>(fd, std::move(session));
}

std::unique_ptr<TableLock> acquireAdvisory(const Connection& connection, const QString& table, LockMode mode)
{
    const std::lock_guard guard(heldMutex());
    const bool sole = mode == LockMode::Exclusive;
    QSqlQuery taken = connection.exec(TryLock, {table, sole});
    const bool tookIt = taken.next() && taken.value(0).toBool();
    const HeldKey heldKey{&connection, table.toLower()};
    HeldHere& here = heldHere()[heldKey];
    const bool excludedHere = sole ? here.exclusive || here.shared > 0 : here.exclusive;
    if (excludedHere || !tookIt) {
        if (tookIt)
            connection.exec(Unlock, {table, sole});
        if (!here.exclusive && here.shared == 0)
            heldHere().erase(heldKey);
        throw LockError(inUseMessage(table, mode));
    }
    if (sole)
        here.exclusive = true;
    else
        ++here.shared;
    return std::make_unique<AdvisoryLock>(connection, table, mode);
}

// Takes the lock through `take`, looking again for as long as `wait` allows while another holder
// excludes it.
template <class Take>
std::unique_ptr<TableLock> takeWaiting(LockWait wait, std::chrono::milliseconds bound, const Take& take)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return take();
        } catch (const LockError&) {
            if (wait == LockWait::None || waited.elapsed() >= bound.count())
                throw;
        }
        QThread::msleep(100);
    }
}

} // namespace

QString TableLock::lockFilePath(const QString& dataFolder, const QString& table)
{
    return QDir(dataFolder).filePath(table + QStringLiteral(".lck"));
}

std::unique_ptr<TableLock> TableLock::acquire(const Connection& connection, const QString& table, LockMode mode,
                                              LockWait wait)
{
    try {
        switch (connection.dialect().lockStrategy) {
        case LockStrategy::LockFiles:
            return takeWaiting(wait, std::chrono::milliseconds(SqliteBusyTimeoutMs),
                               [&] { return acquireFile(connection.dataFolder(), table, mode, &connection); });
        case LockStrategy::AdvisoryLocks:
            return takeWaiting(wait, std::chrono::milliseconds(Connection::LockWaitMs),
                               [&] { return acquireAdvisory(connection, table, mode); });
        }
    } catch (const LockError& refused) {
        // Sole use waits for the others to leave, and a table in sole use for the one who holds
        // it: the refusal says who they are (and what a sole use is for, as its holder names it).
        QStringList others;
        try {
            others = holders(connection, table);
        } catch (const Error& e) {
            logError(e);
        }
        if (others.isEmpty())
            throw;
        const QString who = mode == LockMode::Exclusive ? QStringLiteral("Connected now:") : QStringLiteral("In sole use by:");
        throw LockError(refused.userMessage() + QStringLiteral("\r\r") + who + QStringLiteral("\r    ")
                        + others.join(QStringLiteral("\r    ")));
    }
    return nullptr;
}

QStringList TableLock::holders(const Connection& connection, const QString& table)
{
    if (connection.dialect().lockStrategy == LockStrategy::LockFiles)
        return otherSessions(&connection, connection.dataFolder());
    // The server lists a 64-bit advisory key in two 32-bit halves, with objsubid 1.
    QSqlQuery found = connection.exec(
        QStringLiteral("SELECT DISTINCT a.usename, a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid, "
                       "(SELECT %1(?) AS k) AS lockKey").arg(QLatin1String(LockKeyFunction))
            + QStringLiteral(" WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 AND l.pid <> pg_backend_pid()"
                             " AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())"
                             " AND l.classid::bigint = ((k >> 32) & 4294967295) AND l.objid::bigint = (k & 4294967295)"
                             " ORDER BY 1, 2"),
        {table});
    QStringList names;
    while (found.next())
        names << sessionHolderName(found.value(0).toString(), found.value(1).toString());
    names.removeDuplicates();
    return names;
}

std::optional<QString> TableLock::readOnlyFolderNotice(const QString& dataFolder)
{
    UnlockedFolders& folders = unlockedFolders();
    const std::lock_guard guard(folders.mutex);
    const auto found = folders.told.find(QDir::cleanPath(dataFolder));
    if (found == folders.told.end() || found->second)
        return std::nullopt;
    found->second = true;
    return QStringLiteral("The data folder\r%1\ris read-only for you. Its lists are shown as they are, but "
                          "nothing can be changed in it.")
        .arg(QDir::toNativeSeparators(dataFolder));
}

std::unique_ptr<TableLock> TableLock::acquireInFolder(const QString& dataFolder, const QString& table, LockMode mode,
                                                      LockWait wait)
{
    return takeWaiting(wait, std::chrono::milliseconds(SqliteBusyTimeoutMs),
                       [&] { return acquireFile(dataFolder, table, mode, nullptr); });
}

} // namespace qel::db
