#pragma once

// One open database of a data-file set. Every statement goes through exec() with bound values;
// failures throw DatabaseError carrying the driver's message and the statement.
//
// Ownership: the Connection owns its Qt SQL connection; Tables and Queries hold a reference and
// must be closed or destroyed before the Connection. Transactions nest (savepoints inside).

#include "platform/db/AccessPolicy.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace qel::db {

// Where a server connection goes; every value comes from the caller's settings.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// How a connection may use its database. ReadOnly is enforced by the engine itself (SQLite opens
// the file read-only and refuses writes as query-only; the server runs every transaction of the
// session read-only), so no statement of any caller can change a row.
enum class OpenMode { ReadWrite, ReadOnly };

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
    void close();
    bool isOpen() const;
    bool isReadOnly() const { return mode_ == OpenMode::ReadOnly; }

    const Dialect& dialect() const { return *dialect_; }
    QString dataFolder() const { return dataFolder_; }
    QString databaseFile() const { return databaseFile_; }
    QSqlDatabase database() const;

    // Prepares, binds `values` in order and executes; throws DatabaseError on any failure.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or a null QVariant when no row comes back.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

    bool tableExists(const QString& table) const;
    // CREATE TABLE and its indexes, in one transaction.
    void createTable(const TableDef& table);

    // The rights hook; null means everything is allowed.
    void setAccessPolicy(std::shared_ptr<const AccessPolicy> policy) { policy_ = std::move(policy); }
    const AccessPolicy* accessPolicy() const { return policy_.get(); }

private:
    friend class Transaction;
    void beginLevel();
    void commitLevel();
    void rollbackLevel();

    const Dialect* dialect_;
    QString connectionName_;
    QString dataFolder_;
    QString databaseFile_;
    std::shared_ptr<const AccessPolicy> policy_;
    OpenMode mode_ = OpenMode::ReadWrite;
    int transactionDepth_ = 0;
};

} // namespace qel::db
