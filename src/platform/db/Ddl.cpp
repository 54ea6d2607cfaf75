/*
 * Builds SQL text for creating or updating a table from its TableDef and a Dialect; nothing is run
 * here, the caller executes the strings. Each column pairs the quoted field name with the
 * dialect's column type. createTable joins these columns, and createIndexes emits one CREATE INDEX
 * per declared index, named by indexName. create puts the table statement before its index
 * statements, so the table exists when the indexes are built.
 */
#include "platform/db/Ddl.h"
#include "platform/db/IndexOrder.h"

#include "platform/db/Error.h"

#include <QCryptographicHash>

namespace qel::db {

namespace {

QString columnDefinition(const FieldDef& field, const Dialect& dialect)
{
    return Dialect::quote(field.name) + QLatin1Char(' ') + dialect.columnType(field);
}

} // namespace

QString Ddl::createTable(const TableDef& table, const Dialect& dialect)
{
    QStringList columns;
    for (const FieldDef& field : table.fields) {
        QString column = columnDefinition(field, dialect);
        // An AutoInc field gets no NOT NULL, since the dialect's auto-increment spelling is the
        // whole column definition.
        if (field.required && field.type != FieldType::AutoInc)
            column += QLatin1String(" NOT NULL");
        columns << column;
    }
    // PostgreSQL appends its qel_row column here, last. SQLite's definition is empty, so nothing
    // is added there.
    if (!dialect.rowIdDefinition.isEmpty())
        columns << dialect.rowIdDefinition;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Dialect::quote(table.name), columns.join(QLatin1String(", ")));
}

QString Ddl::indexName(const TableDef& table, const IndexDef& index, const Dialect& dialect)
{
    QString name = table.name + QLatin1Char('.') + index.name;
    if (dialect.maxIdentifierLength > 0 && name.size() > dialect.maxIdentifierLength) {
        // Keep the start readable and the whole name unique.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
        // Worked example with limit 63 and a 70-character name: the first 54 characters, then '~',
        // then 8 hex digits of the SHA-1, giving exactly 63.
        name = name.left(dialect.maxIdentifierLength - 9) + QLatin1Char('~') + hash;
    }
    return name;
}

QString Ddl::addColumn(const TableDef& table, const FieldDef& field, const Dialect& dialect)
{
    // Required fields get no NOT NULL here, unlike in createTable.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Dialect::quote(table.name), columnDefinition(field, dialect));
}

QString Ddl::widenColumn(const TableDef& table, const FieldDef& field, const Dialect& dialect)
{
    // An empty string means there is nothing to run.
    if (dialect.alterColumnType.isEmpty())
        return {};
    return dialect.alterColumnType.arg(Dialect::quote(table.name), Dialect::quote(field.name), dialect.columnType(field));
}

QStringList Ddl::createIndexes(const TableDef& table, const Dialect& dialect, bool ifMissing)
{
    QStringList statements;
    for (const IndexDef& index : table.indexes) {
        QStringList keys;
        for (const QString& fieldName : index.fields) {
            const FieldDef* field = table.field(fieldName);
            // An unknown field throws before any statement is returned, so no index of the table
            // is created.
            if (!field)
                throw UsageError(QStringLiteral("Index \"%1\" of table %2 names the unknown field \"%3\".")
                                     .arg(index.name, table.name, fieldName));
            // When sortsDescending holds for the index, DESC is added to every key of that index.
            keys << dialect.indexKey(*field, index.key) + (sortsDescending(index) ? QLatin1String(" DESC") : QLatin1String(""));
        }
        statements << QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
                          .arg(ifMissing ? QLatin1String("IF NOT EXISTS ") : QLatin1String(""), Dialect::quote(indexName(table, index, dialect)), Dialect::quote(table.name),
                               keys.join(QLatin1String(", ")));
    }
    return statements;
}

QStringList Ddl::create(const TableDef& table, const Dialect& dialect)
{
    return QStringList{createTable(table, dialect)} + createIndexes(table, dialect);
}

} // namespace qel::db
