/*
 * Extracts an archive into a temporary folder and opens its database read-only through Qt's SQLite
 * driver under one fixed connection name. Query helpers return rows, a single value or whether a
 * table exists. The destructor drops the connection. Because the connection name is fixed, two
 * instances must not be alive at once.
 */
#pragma once

// The electronic directory's database read back from its archive, as a viewer would.

#include "printing/outputs/EDirectoryExport.h"

#include "platform/zip/ZipArchive.h"

#include "support/TempFolder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// The database of an archive, opened read-only by SQLite alone, as a viewer would.
class ArchiveDatabase {
public:
    explicit ArchiveDatabase(const QString& archive)
    {
        const qel::zip::ZipResult r = qel::zip::ZipArchive::extract(archive, folder.path());
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(folder.file(qel::printing::EDirDatabaseName));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open());
        }
    }
    // This runs before the members are destroyed, so the connection is closed before the temporary
    // folder goes away.
    ~ArchiveDatabase() { QSqlDatabase::removeDatabase(name); }

    // A failed query records a test failure and returns an empty list.
    QList<QVariantList> rows(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(name));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QList<QVariantList> result;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            result << row;
        }
        return result;
    }
    QVariant value(const QString& sql) const
    {
        const QList<QVariantList> r = rows(sql);
        // The first column of the first row, or a null QVariant when there are no rows.
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    bool hasTable(const QString& table) const
    {
        return value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table))
                   .toInt()
               == 1;
    }

    qel::test::TempFolder folder;
    const QString name = QStringLiteral("eDirArchiveCheck");
};
