#pragma once

// Shared or exclusive use of one table across connections and processes. For a local set it is an
// flock on "<table>.lck" in the data folder; for a server set a session advisory lock, taken
// through the set's own functions (ServerTableLocks.h), so that no login picks the key. Either way
// the operating system or the server releases it when the holder dies, so a crash never leaves a
// table blocked.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qel::db {

class Connection;

enum class LockMode { Shared, Exclusive };

// Whether a lock another holder excludes is refused at once (a window opening, a clean-up that
// may be left for later) or looked for again until the bound of the set's statements (a server's
// Connection::LockWaitMs, a local set's SqliteBusyTimeoutMs): whole-table work (a restore, a
// pack, a clear) waits for a holder that is about to let go, as a statement would.
enum class LockWait { None, Bounded };

class TableLock {
public:
    virtual ~TableLock() = default;

    // Takes the lock without waiting; throws LockError when another holder excludes it (a refused
    // sole use names the holders, as `holders` finds them).
    static std::unique_ptr<TableLock> acquire(const Connection& connection, const QString& table, LockMode mode,
                                              LockWait wait = LockWait::None);
    // The lock file of `table` in `dataFolder` (local sets).
    static QString lockFilePath(const QString& dataFolder, const QString& table);
    // The lock of a local set's table by its data folder, without a connection: held while the
    // set's database is closed (a restore replaces it). Lock files are made usable by every user
    // who can reach the data folder, whoever made them first.
    static std::unique_ptr<TableLock> acquireInFolder(const QString& dataFolder, const QString& table, LockMode mode,
                                                      LockWait wait = LockWait::None);
    // The other sessions that hold `table`: on a server by their logins and the labels their
    // programs gave them (sessionHolderName). A lock file does not tell who holds it: for a
    // local set these are the other programs that have the set open, by their session files (see
    // SessionFiles.h).
    static QStringList holders(const Connection& connection, const QString& table);
    // A local set's folder its user may only read takes no lock file: a shared lock there holds
    // nothing and the table is read all the same (the engine refuses that user's writes anyway),
    // while an exclusive one is refused. Once a table was read so, this gives the message that
    // says so, once per folder; nothing otherwise.
    static std::optional<QString> readOnlyFolderNotice(const QString& dataFolder);
};

} // namespace qel::db
