#pragma once

// Every household and person of a set as text, in key order, to compare a set with its copy.

#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qel::test {

// "F|id|name|city" a household, "P|id|household|rank|first|last|status" a person.
inline QStringList householdRows(db::Connection& db)
{
    QStringList rows;
    const auto read = [&](const QString& prefix, const QString& sql) {
        QSqlQuery query = db.exec(sql);
        while (query.next()) {
            QStringList fields{prefix};
            for (int i = 0; i < query.record().count(); ++i)
                fields << (query.isNull(i) ? QString() : query.value(i).toString()); // a server's null reads as 0
            rows << fields.join(QLatin1Char('|'));
        }
    };
    read(QStringLiteral("F"), QStringLiteral("SELECT \"Family ID Num\", \"Family Name\", \"resCity\" FROM \"FamilyRecords\" "
                                             "ORDER BY \"Family ID Num\""));
    read(QStringLiteral("P"), QStringLiteral("SELECT \"Indiv ID Num\", \"Family ID Num\", \"Family Rank Order\", "
                                             "\"First Name\", \"Last Name\", \"Family Status\" FROM \"Individuals\" "
                                             "ORDER BY \"Indiv ID Num\""));
    return rows;
}

} // namespace qel::test
