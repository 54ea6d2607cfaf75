#include "platform/db/SqliteRows.h"

#include "platform/db/Error.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/SqliteHandle.h"
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace qel::db {

void SqliteRows::Release::operator()(sqlite3_stmt* statement) const
{
    if (kept)
        kept->keepEngine(sql, statement, generation);
    else
        sqlite3_finalize(statement);
}

SqliteRows::SqliteRows(sqlite3* db, sqlite3_stmt* statement, const QString& sql, StatementCache* kept)
    : db_(db), statement_(statement, Release{kept, sql, kept ? kept->generation() : 0}), sql_(sql)
{
}

std::optional<SqliteRows> SqliteRows::open(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                                           StatementCache* kept)
{
    sqlite3* db = sqliteHandle(database);
    if (!db)
        return std::nullopt;
    sqlite3_stmt* statement = kept ? kept->lendEngine(sql) : nullptr;
    if (!statement) {
        const QByteArray text = sql.toUtf8();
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
    SqliteRows rows(db, statement, sql, kept);
    // Bound as the driver binds them, so that a value compares the same either way.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int bound = SQLITE_OK;
        if (value.isNull()) {
            bound = sqlite3_bind_null(statement, i + 1);
        } else {
            switch (value.typeId()) {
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
                bound = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString string = value.toString();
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
    const int code = sqlite3_errcode(db_) & 0xff;
    fail(code == SQLITE_BUSY || code == SQLITE_LOCKED ? BusyMessage : QStringLiteral("A database statement failed."));
}

qint64 SqliteRows::integer(int column) const
{
    return sqlite3_column_int64(statement_.get(), column);
}

std::optional<QByteArrayView> SqliteRows::text(int column) const
{
    sqlite3_stmt* statement = statement_.get();
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
}

QVariant SqliteRows::value(int column) const
{
    sqlite3_stmt* statement = statement_.get();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

void SqliteRows::fail(const QString& userMessage) const
{
    throw DatabaseError(userMessage, QString::fromUtf8(sqlite3_errmsg(db_)), sql_);
}

} // namespace qel::db
