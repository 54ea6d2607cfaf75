/*
 * Recreates a table on the target connection and copies every source row into it. The target's
 * table of that name is dropped if present and built again from the definition. Source columns are
 * matched by name to the defined fields, and each value goes through the field type's read and
 * write conversions. On the server dialect, each auto-increment counter is then moved past the
 * highest key copied.
 */
#include "platform/db/TableCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qel::db {

void copyTable(const Connection& from, Connection& to, const TableDef& table)
{
    const QString quoted = Dialect::quote(table.name);
    if (to.tableExists(table.name))
        to.exec(QStringLiteral("DROP TABLE ") + quoted);
    to.createTable(table);

    QSqlQuery rows = from.exec(QStringLiteral("SELECT * FROM ") + quoted);
    QList<const FieldDef*> fields;
    QList<int> columns;
    const QSqlRecord record = rows.record();
    for (const FieldDef& field : table.fields) {
        // A defined field the source lacks is left out of the insert, so the target gives it its
        // column default.
        const int column = record.indexOf(field.name);
        if (column >= 0) {
            fields << &field;
            columns << column;
        }
    }
    QStringList names;
    for (const FieldDef* field : fields)
        names << field->name;
    // Prepared once for all the rows.
    const QString insert = Dialect::insertStatement(table.name, names);
    QVariantList values;
    while (rows.next()) {
        values.clear();
        for (qsizetype i = 0; i < fields.size(); ++i)
            values << FieldValue::toDatabase(*fields[i], FieldValue::fromDatabase(*fields[i], rows.value(columns[i])));
        to.run(insert, values);
    }

    // A server's key counter does not see keys given explicitly.
    if (&to.dialect() == &Dialect::postgres()) {
        for (const FieldDef* field : fields)
            if (field->type == FieldType::AutoInc)
                to.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) "
                                       "FROM %2")
                            .arg(Dialect::quote(field->name), quoted),
                        {quoted, field->name});
    }
}

} // namespace qel::db
