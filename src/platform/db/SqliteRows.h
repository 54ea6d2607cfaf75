#pragma once

// The rows of one query read straight from a local SQLite file, for reads of many rows at once
// (the keys of a whole table). Qt's driver first copies every value of a row into a variant of
// its own row cache, and converts text twice on the way; that is most of the cost of such a read.
// Values come back as the driver would give them: whole numbers as qlonglong, text as QString,
// blobs as QByteArray, NULL as a null QVariant.

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace qel::db {

class StatementCache;

class SqliteRows {
public:
    // Prepares `sql` (or takes it prepared from `kept`, which gets it back at the end) and binds
    // `values` in order; nothing when `database` is not a SQLite connection. Throws DatabaseError
    // when the statement cannot be prepared. `whoHolds` names the other programs that hold the set
    // when a read waited for them in vain.
    static std::optional<SqliteRows> open(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                                          StatementCache* kept = nullptr,
                                          std::function<QStringList()> whoHolds = {});

    // How the engine holds a value.
    enum class StorageClass : quint8 { Null, Integer, Real, Text, Blob };

    // The next row; false after the last. Throws DatabaseError when the engine fails, LockError when
    // another workstation held the file past the wait.
    bool next();
    QVariant value(int column) const;
    StorageClass storageClass(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // A text as UTF-8 or a blob's bytes, valid until the next row.
    QByteArrayView bytes(int column) const;
    // The value value() gives for a value held so: `integer`, `real` or `bytes` by its class.
    static QVariant valueOf(StorageClass kind, qint64 integer, double real, QByteArrayView bytes);
    // A value stored as text, as UTF-8 (valid until the next row); nothing for any other value.
    std::optional<QByteArrayView> text(int column) const;

private:
    // Gives the statement back to the cache it came from, or finalizes it.
    struct Release {
        StatementCache* kept = nullptr;
        QString sql;
        quint64 generation = 0;
        void operator()(sqlite3_stmt* statement) const;
    };
    SqliteRows(sqlite3* db, sqlite3_stmt* statement, const QString& sql, StatementCache* kept);
    [[noreturn]] void fail(const QString& userMessage) const;

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Release> statement_;
    QString sql_;
    std::function<QStringList()> whoHolds_;
};

} // namespace qel::db
