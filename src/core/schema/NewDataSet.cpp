/*
 * Reads the schema-version row that a data-file set keeps, and decides from it whether this
 * program may open the set. ReadSchemaVersion returns nothing when the info table is missing or
 * has no row. SchemaRefusal turns that case, or a set whose oldest allowed program version is
 * above this program's schema version, into a message.
 */
#include "NewDataSet.h"

#include "SchemaCatalogue.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"

#include <QSqlQuery>

namespace qel::core {

using qel::db::Dialect;

std::optional<StoredSchemaVersion> ReadSchemaVersion(qel::db::Connection& connection)
{
    if (!connection.tableExists(QString::fromLatin1(schema::SchemaInfoTable)))
        return std::nullopt;
    const QString schemaVersionField = QStringLiteral("Schema Version");
    const QString oldestProgramField = QStringLiteral("Oldest Program Version");
    QSqlQuery row = connection.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                                        .arg(Dialect::quote(schemaVersionField), Dialect::quote(oldestProgramField),
                                             Dialect::quote(QString::fromLatin1(schema::SchemaInfoTable))));
    if (!row.next())
        return std::nullopt;
    // Only the first row is read. Each value is taken from the column whose name matches, so the
    // column's position in the result does not matter.
    return StoredSchemaVersion{row.value(qel::db::resultColumn(row, schemaVersionField)).toInt(),
                               row.value(qel::db::resultColumn(row, oldestProgramField)).toInt()};
}

std::optional<QString> SchemaRefusal(qel::db::Connection& connection)
{
    const auto stored = ReadSchemaVersion(connection);
    if (!stored)
        return QStringLiteral("These data files carry no version and cannot be opened.");
    // Example: a set that needs program version 5 is refused by a program whose SchemaVersion is
    // 4. Equal values are accepted.
    if (stored->oldestProgramVersion > schema::SchemaVersion)
        return QStringLiteral("These data files were written by a newer version of QEL and cannot be opened "
                              "by this version.");
    return std::nullopt;
}

} // namespace qel::core
