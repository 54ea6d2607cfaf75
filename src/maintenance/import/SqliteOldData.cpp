#include "maintenance/import/SqliteOldData.h"

#include "maintenance/import/ValueCheck.h"

#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteRows.h"
#include "platform/text/GuardedFile.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlRecord>

#include <functional>

namespace qel::maintenance {

using qel::db::Dialect;

namespace {

// Each field comes with its length in the source, measured before the value is read: a value
// larger than any field takes stays in the file (NULL in its place) and is handed on as an
// OversizedOldValue. A walk with a key field also reads each row's key as a whole number, last.
// The rows are read straight from the engine: the driver's copy of each value was most of a read.
class QueryRows : public OldRows {
public:
    // `keyed`: the walk has a key field. `inKeyOrder` is told when the walk ends after rows whose
    // keys all came in ascending order.
    QueryRows(qel::db::SqliteRows rows, const QStringList& fields, bool keyed, std::function<void()> inKeyOrder)
        : rows_(std::move(rows)), count_(int(fields.size())), keyed_(keyed), inKeyOrder_(std::move(inKeyOrder))
    {
        for (int i = 0; i < count_; ++i)
            positions_.insert(fields.at(i).toLower(), i);
    }
    bool next() override
    {
        if (ended_)
            return false;
        if (!rows_.next()) {
            ended_ = true;
            if (keyed_ && ascending_ && inKeyOrder_)
                inKeyOrder_();
            return false;
        }
        ++number_;
        if (keyed_) {
            const qint64 key = rows_.integer(2 * count_);
            ascending_ = ascending_ && (number_ == 1 || key > key_);
            key_ = key;
        }
        return true;
    }
    qint64 order() const override { return keyed_ ? key_ : number_; }
    int indexOf(const QString& oldField) const override { return positions_.value(oldField.toLower(), -1); }
    QVariant at(int position) const override
    {
        const qint64 length = rows_.integer(count_ + position);
        if (length > LargestOldValue)
            return QVariant::fromValue(OversizedOldValue{length});
        return rows_.value(position);
    }

    // The fields of `table`, each field's value only when it is no larger than any field takes,
    // then each field's length, then the row's key as a whole number when `key` is given.
    static QString select(const QString& table, const QStringList& fields, const QString& key)
    {
        QStringList values;
        QStringList lengths;
        for (const QString& field : fields) {
            const QString quoted = Dialect::quote(field);
            values << QStringLiteral("CASE WHEN length(%1) > %2 THEN NULL ELSE %1 END").arg(quoted).arg(LargestOldValue);
            lengths << QStringLiteral("length(%1)").arg(quoted);
        }
        if (!key.isEmpty())
            lengths << keyNumber(key);
        return QStringLiteral("SELECT %1, %2 FROM %3")
            .arg(values.join(QStringLiteral(", ")), lengths.join(QStringLiteral(", ")), Dialect::quote(table));
    }

    // Keys are compared as the whole numbers they are, whether stored as numbers or as text.
    static QString keyNumber(const QString& key) { return QStringLiteral("CAST(%1 AS INTEGER)").arg(Dialect::quote(key)); }

private:
    qel::db::SqliteRows rows_;
    int count_;
    bool keyed_;
    std::function<void()> inKeyOrder_;
    QHash<QString, int> positions_;
    qint64 number_ = 0;
    qint64 key_ = 0;
    bool ascending_ = true;
    bool ended_ = false;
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

std::unique_ptr<OldRows> SqliteOldData::rows(const QString& table, const QString& keyField, RowOrder order) const
{
    const QStringList names = fields(table);
    const QString key = keyField.isEmpty() ? QString() : fieldName(table, keyField);
    QString sql = QueryRows::select(tableName(table), names, key);
    // A table whose stored rows were seen in the order of this key is read so again, unsorted: the
    // file cannot change while it is open, and the same statement walks it the same way.
    const QString walk = table.toLower() + QLatin1Char('\n') + key.toLower();
    const bool sorted = !key.isEmpty() && order == RowOrder::Key && !inKeyOrder_.contains(walk);
    if (sorted)
        sql += QStringLiteral(" ORDER BY ") + QueryRows::keyNumber(key);
    std::optional<qel::db::SqliteRows> rows = connection_.readDirect(sql, {});
    if (!rows)
        throw qel::db::UsageError(QStringLiteral("The converted data is not a local file."));
    std::function<void()> inKeyOrder;
    if (!sorted)
        inKeyOrder = [this, walk] { inKeyOrder_.insert(walk); };
    return std::make_unique<QueryRows>(std::move(*rows), names, !key.isEmpty(), std::move(inKeyOrder));
}

std::optional<QString> SqliteOldData::repeatedKey(const QString& table, const QString& keyField) const
{
    const QString key = QueryRows::keyNumber(fieldName(table, keyField));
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
