#include "DatabaseFileCheck.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A private read-only connection to one database file, removed when the scope ends.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const QString& file)
    {
        static QAtomicInt counter;
        name_ = QStringLiteral("qel.backup.%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        // Read-only also keeps a missing file from being created.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            error_ = db.lastError().text();
    }
    ~ReadOnlyDatabase()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    const QString& error() const { return error_; }
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    QString error_;
};

} // namespace

std::optional<QString> CopyDatabaseConsistently(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return QStringLiteral("The database %1 does not exist.").arg(source);
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return QStringLiteral("The file %1 cannot be replaced.").arg(target);
    std::optional<QString> failure;
    {
        ReadOnlyDatabase db(source);
        if (!db.error().isEmpty()) {
            failure = db.error();
        } else {
            QSqlQuery query(db.database());
            // One read transaction: the copy is the database as of one moment.
            if (!query.prepare(QStringLiteral("VACUUM INTO ?"))) {
                failure = query.lastError().text();
            } else {
                query.addBindValue(target);
                if (!query.exec())
                    failure = query.lastError().text();
            }
        }
    }
    if (failure)
        QFile::remove(target);
    return failure;
}

std::optional<QString> CheckSetDatabase(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("The database %1 does not exist.").arg(file);
    ReadOnlyDatabase db(file);
    if (!db.error().isEmpty())
        return db.error();
    QSqlQuery query(db.database());
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().text();
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    if (problems != QStringList{QStringLiteral("ok")})
        return problems.isEmpty() ? QStringLiteral("The integrity check gave no answer.") : problems.join(QLatin1Char('\n'));
    QSqlQuery table(db.database());
    if (!table.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?")))
        return table.lastError().text();
    table.addBindValue(QStringLiteral("FamilyRecords"));
    if (!table.exec())
        return table.lastError().text();
    if (!table.next())
        return QStringLiteral("The database holds no QEL data file.");
    return std::nullopt;
}
