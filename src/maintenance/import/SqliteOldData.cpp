#include "maintenance/import/SqliteOldData.h"

#include "maintenance/import/ValueCheck.h"

#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteRows.h"
#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlRecord>

namespace qel::maintenance {

using qel::db::Dialect;

namespace {

// Each field comes with its length in the source, measured before the value is read: a value
// larger than any field takes stays in the file (NULL in its place) and is handed on as an
// OversizedOldValue. The rows are read straight from the engine: every row of every table is read
// twice (checked, then written), and the driver's copy of each value was most of that read.
class QueryRows : public OldRows {
public:
    QueryRows(qel::db::SqliteRows rows, const QStringList& fields) : rows_(std::move(rows)), count_(int(fields.size()))
    {
        for (int i = 0; i < count_; ++i)
            positions_.insert(fields.at(i).toLower(), i);
    }
    bool next() override { return rows_.next(); }
    int indexOf(const QString& oldField) const override { return positions_.value(oldField.toLower(), -1); }
    QVariant at(int position) const override
    {
        const qint64 length = rows_.integer(count_ + position);
        if (length > LargestOldValue)
            return QVariant::fromValue(OversizedOldValue{length});
        return rows_.value(position);
    }

    // The fields of `table`, each field's value only when it is no larger than any field takes,
    // then each field's length.
    static QString select(const QString& table, const QStringList& fields)
    {
        QStringList values;
        QStringList lengths;
        for (const QString& field : fields) {
            const QString quoted = Dialect::quote(field);
            values << QStringLiteral("CASE WHEN length(%1) > %2 THEN NULL ELSE %1 END").arg(quoted).arg(LargestOldValue);
            lengths << QStringLiteral("length(%1)").arg(quoted);
        }
        return QStringLiteral("SELECT %1, %2 FROM %3")
            .arg(values.join(QStringLiteral(", ")), lengths.join(QStringLiteral(", ")), Dialect::quote(table));
    }

private:
    qel::db::SqliteRows rows_;
    int count_;
    QHash<QString, int> positions_;
};

} // namespace

SqliteOldData::SqliteOldData(const QString& file)
{
    // A link could lead to another set's live database: only the folder's own regular file is read.
    const qel::text::FileRead checked = qel::text::readGuardedFileStart(file, ConvertedFileKind, 0);
    if (!checked)
        throw qel::db::DatabaseError(checked.message, QString());
    // A save left unfinished: what the file holds alone may be half of it. Rolling it back or
    // taking the journal in would write to a folder the import only reads.
    for (const char* suffix : {"-journal", "-wal"}) {
        const QString beside = file + QLatin1String(suffix);
        if (QFileInfo(beside).size() > 0)
            throw qel::db::DatabaseError(
                QStringLiteral("The program that wrote it did not finish: \"%1\" stands beside it. Open the file "
                               "with that program once and close it, or make it again.")
                    .arg(QDir::toNativeSeparators(beside)),
                QString());
    }
    connection_.openSqlite(file, qel::db::OpenMode::Immutable);
    for (const QString& name : connection_.database().tables())
        tables_.insert(name.toLower(), name);
    if (tables_.isEmpty())
        throw qel::db::DatabaseError(QStringLiteral("\"%1\" holds no tables of earlier data.").arg(file), QString());
}

QString SqliteOldData::tableName(const QString& table) const
{
    return tables_.value(table.toLower());
}

bool SqliteOldData::hasTable(const QString& table) const
{
    return tables_.contains(table.toLower());
}

QStringList SqliteOldData::fields(const QString& table) const
{
    const QString key = table.toLower();
    if (!fields_.contains(key)) {
        QStringList names;
        const QSqlRecord record = connection_.database().record(tableName(table));
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        fields_.insert(key, names);
    }
    return fields_.value(key);
}

QString SqliteOldData::fieldName(const QString& table, const QString& field) const
{
    for (const QString& name : fields(table))
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return name;
    return field;
}

qint64 SqliteOldData::rowCount(const QString& table) const
{
    return connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::quote(tableName(table)))).toLongLong();
}

std::unique_ptr<OldRows> SqliteOldData::rows(const QString& table, const QString& keyField) const
{
    const QStringList names = fields(table);
    QString sql = QueryRows::select(tableName(table), names);
    if (!keyField.isEmpty())
        sql += QStringLiteral(" ORDER BY CAST(%1 AS INTEGER)").arg(Dialect::quote(fieldName(table, keyField)));
    std::optional<qel::db::SqliteRows> rows = connection_.readDirect(sql, {});
    if (!rows)
        throw qel::db::UsageError(QStringLiteral("The converted data is not a local file."));
    return std::make_unique<QueryRows>(std::move(*rows), names);
}

std::optional<QString> SqliteOldData::repeatedKey(const QString& table, const QString& keyField) const
{
    // Keys are compared as the whole numbers they are, whether stored as numbers or as text.
    const QString key = QStringLiteral("CAST(%1 AS INTEGER)").arg(Dialect::quote(fieldName(table, keyField)));
    const QString from = Dialect::quote(tableName(table));
    const QString raw = Dialect::quote(fieldName(table, keyField));
    if (connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR TRIM(%2) = ''").arg(from, raw)).toLongLong() > 0)
        return QString();
    const QVariant repeated = connection_.scalar(
        QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1").arg(key, from));
    if (repeated.isNull())
        return std::nullopt;
    return repeated.toString();
}

} // namespace qel::maintenance
