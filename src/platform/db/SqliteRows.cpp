/*
 * Reads a query's rows straight through the SQLite engine. open() prepares the statement or
 * borrows it from a StatementCache, refuses one that could write, binds the values, and wraps the
 * statement in a Release that either gives it back to the cache with the generation read at
 * wrapping or finalizes it. next() steps the statement and turns busy or locked into a LockError.
 * The column readers ask the storage class first and read the value in that class.
 */
#include "platform/db/SqliteRows.h"

#include "platform/db/Error.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/SqliteBusyWait.h"
#include "platform/db/SqliteHandle.h"
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace qel::db {

// Runs when the owning unique_ptr lets go, so a borrowed statement goes back under the same sql
// and the generation recorded when these rows were made.
void SqliteRows::Release::operator()(sqlite3_stmt* statement) const
{
    if (kept)
        kept->keepEngine(sql, statement, generation);
    else
        sqlite3_finalize(statement);
}

// With no cache the generation stays 0 and Release finalizes the statement.
SqliteRows::SqliteRows(sqlite3* db, sqlite3_stmt* statement, const QString& sql, StatementCache* kept)
    : db_(db), statement_(statement, Release{kept, sql, kept ? kept->generation() : 0}), sql_(sql)
{
}

std::optional<SqliteRows> SqliteRows::open(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                                           StatementCache* kept, std::function<QStringList()> whoHolds)
{
    sqlite3* db = sqliteHandle(database);
    if (!db)
        return std::nullopt;
    // A statement lent by the cache skips both preparing and the read-only check below.
    sqlite3_stmt* statement = kept ? kept->lendEngine(sql) : nullptr;
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        // The persistent flag is asked only for a statement that will be kept, as the engine's
        // hint that it lives long.
        if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), kept ? SQLITE_PREPARE_PERSISTENT : 0, &statement,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw DatabaseError(QStringLiteral("A database statement could not be prepared."),
                                QString::fromUtf8(sqlite3_errmsg(db)), sql);
        }
        // Rows are read this way, never written: the connection's checks of writes are not on this road.
        if (!sqlite3_stmt_readonly(statement)) {
            sqlite3_finalize(statement);
            throw UsageError(QStringLiteral("Only a statement that reads rows can be read straight from the engine."));
        }
    }
    // Made before binding so that a failed bind, which throws in fail(), still releases the
    // statement through the destructor.
    SqliteRows rows(db, statement, sql, kept);
    rows.whoHolds_ = std::move(whoHolds);
    // Bound as the driver binds them, so that a value compares the same either way.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int bound = SQLITE_OK;
        if (value.isNull()) {
            bound = sqlite3_bind_null(statement, i + 1);
        } else {
            switch (value.typeId()) {
            // Bool and every integer type bind as a 64-bit integer, so true binds as 1.
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                bound = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                bound = sqlite3_bind_double(statement, i + 1, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes the engine copy the bytes, as `bytes` dies at the end of
                // this case.
                bound = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString string = value.toString();
                // Text binds as UTF-16 in host byte order with its length in bytes: a string of 3
                // QChars passes 6.
                bound = sqlite3_bind_text16(statement, i + 1, string.utf16(), int(string.size() * sizeof(QChar)),
                                            SQLITE_TRANSIENT);
            }
            }
        }
        if (bound != SQLITE_OK)
            rows.fail(QStringLiteral("A database statement failed."));
    }
    return rows;
}

bool SqliteRows::next()
{
    const int step = sqlite3_step(statement_.get());
    if (step == SQLITE_ROW)
        return true;
    if (step == SQLITE_DONE)
        return false;
    // Extended codes keep the primary code in the low byte, so masking turns, for example,
    // SQLITE_BUSY_SNAPSHOT into SQLITE_BUSY.
    const int code = sqlite3_errcode(db_) & 0xff;
    // whoHolds is called only on a busy or locked step; without it the message names no holder.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw LockError(lockWaitMessage(SqliteBusyTimeoutMs, whoHolds_ ? whoHolds_() : QStringList()),
                        QString::fromUtf8(sqlite3_errmsg(db_)), sql_);
    fail(QStringLiteral("A database statement failed."));
}

qint64 SqliteRows::integer(int column) const
{
    return sqlite3_column_int64(statement_.get(), column);
}

std::optional<QByteArrayView> SqliteRows::text(int column) const
{
    sqlite3_stmt* statement = statement_.get();
    // NULL, numbers and blobs give nothing rather than converted text, because the type is checked
    // before sqlite3_column_text could convert.
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
}

SqliteRows::StorageClass SqliteRows::storageClass(int column) const
{
    switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_INTEGER: return StorageClass::Integer;
    case SQLITE_FLOAT: return StorageClass::Real;
    case SQLITE_BLOB: return StorageClass::Blob;
    case SQLITE_NULL: return StorageClass::Null;
    default: return StorageClass::Text;
    }
}

double SqliteRows::real(int column) const
{
    return sqlite3_column_double(statement_.get(), column);
}

QByteArrayView SqliteRows::bytes(int column) const
{
    sqlite3_stmt* statement = statement_.get();
    // The bytes are asked for after the type: the engine converts nothing then.
    const void* data = storageClass(column) == StorageClass::Blob ? sqlite3_column_blob(statement, column)
                                                                    : sqlite3_column_text(statement, column);
    return QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(statement, column));
}

QVariant SqliteRows::valueOf(StorageClass kind, qint64 integer, double real, QByteArrayView bytes)
{
    switch (kind) {
    case StorageClass::Integer: return QVariant(qlonglong(integer));
    case StorageClass::Real: return QVariant(real);
    case StorageClass::Blob: return QVariant(bytes.toByteArray());
    case StorageClass::Null: return QVariant();
    case StorageClass::Text: return QVariant(QString::fromUtf8(bytes));
    }
    return {};
}

QVariant SqliteRows::value(int column) const
{
    const StorageClass kind = storageClass(column);
    switch (kind) {
    // Each class passes only its own value; valueOf ignores the zero or empty others.
    case StorageClass::Integer: return valueOf(kind, integer(column), 0, {});
    case StorageClass::Real: return valueOf(kind, 0, real(column), {});
    default: return valueOf(kind, 0, 0, bytes(column));
    }
}

void SqliteRows::fail(const QString& userMessage) const
{
    // Adds the engine's latest message for the connection and the statement text to the user
    // message.
    throw DatabaseError(userMessage, QString::fromUtf8(sqlite3_errmsg(db_)), sql_);
}

} // namespace qel::db
