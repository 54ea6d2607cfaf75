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
