#pragma once

// Every row of every table of a set's database as text, to compare a set before and after, on either engine.

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "support/DataSetFixture.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>

namespace backuptest {

// Every table of the catalogue the set holds, its fields in row order.
inline std::map<QString, QStringList> SnapshotOf(const qel::test::DataSetFixture& set)
{
    std::map<QString, QStringList> tables;
    qel::db::Connection db;
    set.open(db, qel::db::OpenMode::ReadOnly);
    for (const auto* defs : {&qel::core::schema::dataSetTables(), &qel::core::schema::dictionaryTableDefs()})
        for (const qel::db::TableDef& table : *defs) {
            if (!db.tableExists(table.name))
                continue;
            QStringList fields;
            for (const auto& field : table.fields)
                fields << qel::db::Dialect::quote(field.name);
            QSqlQuery rows = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                         .arg(fields.join(QStringLiteral(", ")), qel::db::Dialect::quote(table.name),
                                              db.dialect().rowIdColumn));
            QStringList& out = tables[table.name];
            while (rows.next()) {
                QStringList values;
                for (int i = 0; i < fields.size(); ++i)
                    // Blank and null are one to the program (a server's null would read as 0).
                    values << (rows.isNull(i) ? QString() : rows.value(i).toString());
                out << values.join(QLatin1Char('|'));
            }
        }
    return tables;
}

inline int TotalRows(const std::map<QString, QStringList>& snapshot)
{
    int n = 0;
    for (const auto& [table, rows] : snapshot)
        n += int(rows.size());
    return n;
}

} // namespace backuptest
