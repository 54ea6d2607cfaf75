#pragma once

// A statement's result read by column name. The column's place is found once per statement (a
// QSqlQuery looks a name up again on every read), and a name the result lacks is a UsageError,
// never a silent empty value:
//
//     QSqlQuery rows = connection.exec(sql, values);
//     const int id = resultColumn(rows, IndivIdField);
//     while (rows.next())
//         ids << rows.value(id).toInt();

#include <QSqlQuery>
#include <QString>

namespace qel::db {

int resultColumn(const QSqlQuery& rows, const QString& name);

} // namespace qel::db
