#include "SchemaUpgrade.h"

#include "NewDataSet.h"
#include "SchemaCatalogue.h"

#include "platform/db/Connection.h"
#include "platform/db/Ddl.h"
#include "platform/db/Transaction.h"

#include <QSqlRecord>

using qel::db::Ddl;
using qel::db::Dialect;

namespace {

void upgradeTable(qel::db::Connection& connection, const qel::db::TableDef& table)
{
    if (!connection.tableExists(table.name)) {
        connection.createTable(table);
        return;
    }
    const QSqlRecord stored = connection.database().record(Dialect::quote(table.name));
    for (const qel::db::FieldDef& field : table.fields)
        if (!stored.contains(field.name))
            connection.exec(Ddl::addColumn(table, field, connection.dialect()));
    for (const QString& statement : Ddl::createIndexes(table, connection.dialect(), true))
        connection.exec(statement);
}

} // namespace

bool UpgradeDataSet(qel::db::Connection& connection)
{
    const auto stored = ReadSchemaVersion(connection);
    if (!stored || stored->version >= schema::SchemaVersion)
        return false;
    qel::db::Transaction work(connection);
    for (const auto& table : schema::dataSetTables())
        if (schema::isTemplateTable(table))
            upgradeTable(connection, table);
    connection.exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                        .arg(Dialect::quote(QString::fromLatin1(schema::SchemaInfoTable)),
                             Dialect::quote(QStringLiteral("Schema Version"))),
                    {schema::SchemaVersion});
    work.commit();
    return true;
}

std::optional<QString> PrepareDataSetForUse(qel::db::Connection& connection, bool mayWrite)
{
    if (std::optional<QString> refusal = SchemaRefusal(connection))
        return refusal;
    if (mayWrite) {
        UpgradeDataSet(connection);
        return std::nullopt;
    }
    const std::optional<StoredSchemaVersion> stored = ReadSchemaVersion(connection);
    if (stored && stored->version < schema::SchemaVersion)
        return QStringLiteral("This data-file set was written by an earlier version of QEL.\r"
                              "Open it once in QEL 2009 to bring it up to date, then start this program again.");
    return std::nullopt;
}
