#include "DatabaseFileCheck.h"

#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Ddl.h"
#include "platform/db/SqliteBusyWait.h"
#include "platform/db/UnicodeFold.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qel::core {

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
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(qel::db::SqliteBusyTimeoutMs));
        if (!db.open()) {
            error_ = db.lastError().text();
            return;
        }
        // The integrity check reads the set's case-folded indexes, which name this collation.
        if (!qel::db::installUnicodeFold(db)) {
            error_ = QStringLiteral("The case-folding collation could not be registered.");
            return;
        }
        // Nothing stored in the file may run the engine's functions on the program's behalf.
        QSqlQuery trust(db);
        if (!trust.exec(QStringLiteral("PRAGMA trusted_schema = OFF")))
            error_ = trust.lastError().text();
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

// What the program's own catalogue puts into a set's database: its tables (lower case) and, for
// each index, the table it belongs to.
struct KnownSchema {
    QSet<QString> tables;
    QHash<QString, QString> indexTable;
};

const KnownSchema& knownSchema()
{
    static const KnownSchema known = [] {
        KnownSchema k;
        const auto add = [&k](const QList<qel::db::TableDef>& defs) {
            for (const qel::db::TableDef& table : defs) {
                k.tables.insert(table.name.toLower());
                for (const qel::db::IndexDef& index : table.indexes)
                    k.indexTable.insert(qel::db::Ddl::indexName(table, index, qel::db::Dialect::sqlite()).toLower(),
                                        table.name.toLower());
            }
        };
        add(schema::dataSetTables());
        add(schema::dictionaryTableDefs());
        return k;
    }();
    return known;
}

bool isEngineTable(const QString& name)
{
    return name == QLatin1String("sqlite_sequence") || name.startsWith(QLatin1String("sqlite_stat"));
}

// The first object of the database the catalogue does not know: a trigger or view of any name, a
// table or index of a foreign name, or an index on another table than its own.
std::optional<QString> foreignObject(const QSqlDatabase& db)
{
    const KnownSchema& known = knownSchema();
    QSqlQuery objects(db);
    if (!objects.exec(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master")))
        return objects.lastError().text();
    const int typeColumn = qel::db::resultColumn(objects, QStringLiteral("type"));
    const int nameColumn = qel::db::resultColumn(objects, QStringLiteral("name"));
    const int tableColumn = qel::db::resultColumn(objects, QStringLiteral("tbl_name"));
    while (objects.next()) {
        const QString type = objects.value(typeColumn).toString();
        const QString name = objects.value(nameColumn).toString();
        const QString lowerName = name.toLower();
        const QString table = objects.value(tableColumn).toString().toLower();
        bool knownObject = false;
        if (type == QLatin1String("table"))
            knownObject = known.tables.contains(lowerName) || isEngineTable(lowerName);
        else if (type == QLatin1String("index"))
            knownObject = lowerName.startsWith(QLatin1String("sqlite_autoindex_"))
                              ? known.tables.contains(table)
                              : known.indexTable.value(lowerName) == table && !table.isEmpty();
        if (!knownObject)
            return QStringLiteral("The database holds %1 \"%2\" that is not part of a QEL data file.")
                .arg(type == QLatin1String("index") ? QStringLiteral("an index") : QStringLiteral("a ") + type, name);
    }
    return std::nullopt;
}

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
    if (const auto foreign = foreignObject(db.database()))
        return foreign;
    // A set this program may not open would shut the church out of its data once in place.
    try {
        qel::db::Connection set;
        set.openSqlite(file);
        return SchemaRefusal(set);
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        return e.userMessage();
    }
}

} // namespace qel::core
