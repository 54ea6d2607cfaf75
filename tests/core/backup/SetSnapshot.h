#pragma once

// Every row of every table of a set's database as text, to compare a set before and after.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <map>

namespace backuptest {

inline std::map<QString, QStringList> SnapshotOf(const QString& databaseFile)
{
    std::map<QString, QStringList> tables;
    const QString name = QStringLiteral("backuptest.snapshot");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery names(db);
            names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            QStringList tableNames;
            while (names.next())
                tableNames << names.value(0).toString();
            for (const QString& table : tableNames) {
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
                QStringList& out = tables[table];
                while (rows.next()) {
                    QStringList values;
                    for (int i = 0; i < rows.record().count(); ++i)
                        values << rows.value(i).toString();
                    out << values.join(QLatin1Char('|'));
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
