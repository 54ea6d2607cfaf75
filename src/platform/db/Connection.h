#pragma once

// One open database of a data-file set. Every statement goes through exec() with bound values;
// failures throw DatabaseError carrying the driver's message and the statement.
//
// A server connection that breaks (the server stopped, the network went) throws UnreachableError
// once with what happened; every later statement first tries to connect again (at most every
// ReconnectPause) and throws UnreachableError while the server stays away. The server rolled back
// whatever transaction was open; the session's settings and locks are taken again on reconnect.
//
// The statements the dataset layer runs again and again go through run(), which keeps them
// prepared (see StatementCache.h). The kept statements are dropped whenever what they were
// prepared on may be gone: a schema statement through exec() (CREATE, DROP, ALTER), a rollback,
// close(), reopen() and a lost server connection.
//
// The engine decides what a statement reads and writes, whatever its spelling. On a local set the
// engine names, as it prepares a statement, every table and column the statement reads or writes, and
// each is put to the rights hook (see SqliteAuthorizer.h). On a server the server keeps the rights of
// the login a session went in with: a user's own login holds the rights of the user's group (see
// ServerRoles.h), and the set's owner login is an administrator's.
//
// Ownership: the Connection owns its Qt SQL connection; Tables and Queries hold a reference and
// must be closed or destroyed before the Connection. Transactions nest (savepoints inside).

#include "platform/db/AccessPolicy.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerAddress.h"
#include "platform/db/SqliteAuthorizer.h"
#include "platform/db/StatementCache.h"
#include "platform/db/WriteRules.h"

#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace qel::db {

class Dataset;
class SqliteRows;

// How a connection may use its database. ReadOnly is enforced by the engine itself (SQLite opens
// the file read-only and refuses writes as query-only; the server runs every transaction of the
// session read-only), so no statement of any caller can change a row. Immutable (SQLite only) is
// for a file handed in from elsewhere that nothing may change, not even beside it: read as it
// stands, without locks, without rolling back a journal found beside it and without making files
// of its own there.
enum class OpenMode { ReadWrite, ReadOnly, Immutable };

// The program and the workstation, as a connection names its session: "QEL2009 on desk-2", with
// what the session is there for when `doing` is given: "QEL2009 on desk-2 (making a backup)".
QString programOnWorkstation(const QString& doing = {});

// Who writes on a local set: asked as each unit of work that writes begins (a server keeps its own
// logins). `sql` reads one value, past the rights hook; `refusal` says from it why nothing may be
// written (the user was removed or moved at another desk), or nothing when the work goes on.
struct WriterCheck {
    QString sql;
    QVariantList values;
    std::function<std::optional<QString>(const QVariant& read)> refusal;
};

// What a connection was opened on, to open the same database again later (after a restore).
struct OpenedOn {
    QString databaseFile;                 // a SQLite file, or
    std::optional<ServerAddress> server;  // a server
    OpenMode mode = OpenMode::ReadWrite;
};

class Connection {
public:
    Connection();
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    // Opens (creating when missing) a SQLite database file. Its folder is the data folder that
    // holds the tables' lock files.
    // A read-only open never creates the file.
    void openSqlite(const QString& databaseFile, OpenMode mode = OpenMode::ReadWrite);
    void openServer(const ServerAddress& address, OpenMode mode = OpenMode::ReadWrite);
    // Opens again what `openedOn()` described; throws UsageError when that was nothing.
    void reopen(const OpenedOn& target);
    // What the connection is (or was last) opened on.
    const OpenedOn& openedOn() const { return openedOn_; }
    void close();
    bool isOpen() const;
    // The server connection broke and has not been made again yet.
    bool isLost() const { return lost_; }
    static constexpr int ReconnectPauseMs = 2000;
    // How long a statement on a server waits for a table or row that another session holds: then
    // it is refused with a message naming who holds it (so that a restore, a pack or a delete of
    // an administrator never waits on a session that does not finish its work).
    static constexpr int LockWaitMs = 10000;
    // How often a server session of a program that sits idle says it is still there, well within
    // the idle limit of a restricted login (IdleSessionLimit of ServerRoles.h): a session the
    // server ends for idling is one whose program is gone or stuck, and its holds go with it.
    static constexpr int KeepAliveMs = 45000;
    bool isReadOnly() const { return mode_ != OpenMode::ReadWrite; }

    // The login of a server connection has a new password (its user chose it): every later connect
    // goes in with it. The session opened with the old one ends now, and the next statement
    // connects again. Not inside work.
    void usePassword(const QString& password);

    // The program and the workstation as the connection was opened by them ("QEL2009 on desk-2"):
    // a server lists the session so, and a local set's session file names it so.
    const QString& clientName() const { return clientName_; }
    // Adds to that name what the session is there for, for the others who find it holding a table
    // ("QEL2009 on desk-2 (making a backup)").
    void describeSession(const QString& doing);

    const Dialect& dialect() const { return *dialect_; }
    QString dataFolder() const { return dataFolder_; }
    QString databaseFile() const { return databaseFile_; }
    QSqlDatabase database() const;

    // Prepares, binds `values` in order and executes; throws DatabaseError on any failure. What the
    // statement writes is put to the rights hook, as a post or a delete is: RightsError when the
    // group may not make the change.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // The same with a statement kept prepared by its text: a data statement (SELECT, INSERT,
    // UPDATE, DELETE) that runs again. Read its rows before the CachedQuery ends.
    CachedQuery run(const QString& sql, const QVariantList& values = {}) const;
    // The rows of a SELECT read straight from a local engine, its statement kept prepared as
    // run() keeps its own; nothing on a server (see SqliteRows.h).
    std::optional<SqliteRows> readDirect(const QString& sql, const QVariantList& values) const;
    // First column of the first row (through run()), or a null QVariant when no row comes back.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // How many statements are kept prepared.
    int cachedStatements() const { return statements_.size(); }

    bool tableExists(const QString& table) const;
    // The server login the set is reached by when it may do anything on the server (read its files,
    // change its configuration); nothing for any other login and for a local set. Asked past the
    // rights hook.
    std::optional<QString> superuserLogin() const;
    // CREATE TABLE and its indexes, in one transaction.
    void createTable(const TableDef& table);

    // The catalogue the queries take their column types from. Every Table declares its own table
    // when made; the data module declares the whole set. A later declaration of a name replaces
    // the earlier one.
    void declareTable(const TableDef& table);
    void declareTables(const QList<TableDef>& tables);
    // The checks every row posted on this connection passes (see WriteRules.h); none by default.
    void setWriteRules(std::shared_ptr<const WriteRules> rules) { writeRules_ = std::move(rules); }
    const WriteRules* writeRules() const { return writeRules_.get(); }
    // On a local engine every unit of work that writes begins with `check`, asked once the work
    // holds the write lock, so that no other desk changes what it read before the work ends: work
    // begun (Transaction) asks it as it begins, and a statement of exec() or run() that writes
    // outside any work gets work of its own around it. A refusal ends the work with nothing
    // written, as a RightsError. None by default.
    void setWriterCheck(std::optional<WriterCheck> check) { writerCheck_ = std::move(check); }

    // A declared table by name, without regard to case; nullptr when unknown.
    const TableDef* catalogueTable(const QString& name) const;
    const QList<TableDef>& catalogue() const { return catalogue_; }
    // The declared fields of a table by name; none when it is not declared.
    QStringList fieldNames(const QString& table) const;

    // The open datasets of this connection. A rollback puts every one of them back in step with
    // the stored rows; storedRowsChanged() does so for the datasets that read `table` (after a
    // set-based change). Datasets register themselves on open and leave on close.
    void registerDataset(Dataset* dataset);
    void unregisterDataset(Dataset* dataset);
    void storedRowsChanged(const QString& table);
    bool inTransaction() const { return transactionDepth_ > 0; }
    // Calls `ended` once the work open on this connection ends, with whether it committed (it did
    // not when the connection closed or the server was lost meanwhile); at once, as committed, when
    // no work is open. `ended` throws nothing.
    void afterWork(std::function<void(bool committed)> ended) const;

    // Calls `moved` whenever rows of `table` may have been added or removed on this connection,
    // by any road (a post or delete of any cursor, a statement, a set-based change), once the work
    // that did it has ended: after a statement on its own, at the end of the outermost
    // transaction otherwise. A statement beginning INSERT, REPLACE, DELETE or TRUNCATE that does not
    // plainly name its table counts for every table; one beginning otherwise (a read, an UPDATE)
    // for none. The returned id ends the watch.
    int watchRowCount(const QString& table, std::function<void()> moved);
    void unwatchRowCount(int id);
    // What adds or removes rows of `table` through a prepared statement of its own, past exec()
    // and run(), says so here.
    void rowCountMoved(const QString& table) const;

    // A session-level lock of the server, taken again after a reconnect by `retake` with `values`
    // bound (a statement whose one value says whether it was taken); the returned id drops it from
    // the list.
    int addSessionLock(QString retake, QVariantList values) const;
    void removeSessionLock(int id) const;

    // The rights hook; null means everything is allowed. It takes hold of statements prepared
    // before as well.
    void setAccessPolicy(std::shared_ptr<const AccessPolicy> policy);
    const AccessPolicy* accessPolicy() const { return policy_.get(); }

    // Runs a statement of the dialect that moves a table's key counter (keySequenceReset,
    // keySequenceRaise). A counter is no row of the set: the layer moves it for a group that may
    // change the table, while a statement of a caller's own that names a counter is refused.
    void moveKeyCounter(const QString& sql, const QVariantList& values) const;

    // Throws what exec() throws for the failure of `query` running `sql`.
    [[noreturn]] void throwFailure(const QSqlQuery& query, const QString& sql, const QString& userMessage) const;

private:
    friend class Transaction;
    // Each other session that holds a lock on a table of the set on the server, named as an office
    // knows it: by its login, then the program and workstation its label says it came from
    // (sessionHolderName). Asked on a connection of its own, since this session may be in work
    // the server refuses to go on with; empty when none does any longer or the server cannot be asked.
    QStringList sessionsHoldingTables() const;
    void beginLevel();
    void commitLevel();
    void rollbackLevel();
    void resyncDatasets(const QString& table);
    // Puts the next statement to the rights hook of a local engine, which judges it as it is
    // prepared (a refusal surfaces as a RightsError when it runs).
    void checkStatement() const;
    // Notes the table whose rows `sql`, which has run, may have added or removed.
    void noteRowCountOf(const QString& sql) const;
    void tellRowCountWatches() const;
    // Puts the rights hook in charge of a local engine's connection (see SqliteAuthorizer.h).
    void installAuthorizer();
    // A statement of the connection's own (transaction steps), which no rights hook judges.
    void execOwn(const QString& sql) const;
    // Says every KeepAliveMs, while no transaction is open, that the server session is still in
    // use; only on a thread whose event loop runs it.
    void keepSessionAlive();
    // The server session's transactions are read-only: for a read-only opening.
    bool sessionReadOnly() const;
    // Sets the server session's transaction mode to what sessionReadOnly() says, and its statement
    // time limit to the rights hook's.
    void applySessionMode() const;
    // The server connection broke: the transaction is gone with it.
    [[noreturn]] void throwLost(const QString& driverText, const QString& sql) const;
    // Connects the broken server connection again; throws UnreachableError while it cannot.
    void reconnect() const;
    // Runs `statement`; when it found that the server had ended the session before it could be
    // done (a restart while the program sat idle), connects again at once and runs it once more,
    // outside a transaction only. An update still checks the row is as the edit began.
    template <class Statement>
    auto againAfterLoss(const Statement& statement) const -> decltype(statement());
    // `checked`: a statement of a caller, which the writer check covers.
    QSqlQuery execOnce(const QString& sql, const QVariantList& values, bool checked = false) const;
    CachedQuery runOnce(const QString& sql, const QVariantList& values) const;
    // Runs the prepared `query` of a caller: one that writes outside any work, with a writer check
    // installed, in work of its own that begins with the check.
    bool runChecked(QSqlQuery& query, const QVariantList& values) const;
    // Asks the writer check in the work just begun; a refusal rolls the work back and is thrown.
    void askWriterCheck() const;
    // Rolls back the work that runChecked() or askWriterCheck() began, nothing written in it.
    void endWork() const;
    // The open work is gone: rolled back, or lost with its session.
    void workGone() const;
    void tellWorkEnded(bool committed) const;

    const Dialect* dialect_;
    QString connectionName_;
    QString dataFolder_;
    QString databaseFile_;
    QString clientName_;
    std::shared_ptr<const AccessPolicy> policy_;
    std::shared_ptr<const WriteRules> writeRules_;
    std::optional<WriterCheck> writerCheck_;
    mutable QList<std::function<void(bool committed)>> workEnded_;
    OpenMode mode_ = OpenMode::ReadWrite;
    OpenedOn openedOn_;
    mutable int transactionDepth_ = 0;
    mutable bool readOnlySession_ = false; // what the server session was last set to
    mutable std::chrono::milliseconds sessionTimeLimit_{0}; // the same of its statement time limit; 0: none
    mutable bool lost_ = false;
    mutable qint64 lastReconnectTry_ = 0; // msecs since the epoch
    mutable bool reconnectRefused_ = false; // the last try's login was refused
    struct SessionLock {
        int id;
        QString retake;
        QVariantList values;
    };
    mutable QList<SessionLock> sessionLocks_;
    mutable int nextSessionLock_ = 0;
    QList<TableDef> catalogue_;
    QList<QPointer<Dataset>> datasets_;
    struct RowCountWatch {
        int id;
        QString table;
        std::function<void()> moved;
    };
    QList<RowCountWatch> rowCountWatches_;
    int nextRowCountWatch_ = 0;
    mutable QStringList rowCountsMoved_; // tables noted in the open work; an empty name for any
    mutable StatementCache statements_;
    std::unique_ptr<QTimer> keepAlive_;
    mutable SqliteAuthorizer authorizer_;
};

} // namespace qel::db
