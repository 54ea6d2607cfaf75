#pragma once

// A fresh data-file set on one engine with households and people added by each test, on an open
// connection; it is the set in use, and SystemDir points at a folder of the test so that
// workstation settings stay there.

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Connection.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

class MembersSet {
public:
    explicit MembersSet(qel::test::Backend backend = qel::test::Backend::SQLite) : set(backend)
    {
        if (!set.isValid()) {
            // The engine's test skips (QEL_REQUIRE_BACKEND) when it is not configured here.
            EXPECT_TRUE(backend == qel::test::Backend::PostgreSQL && !qel::test::testServer())
                << set.error().toStdString();
            return;
        }
        set.open(db);
        set.makeCurrent();
        qel::core::Program().SystemDir = systemFolder.path() + QLatin1Char('/');
        qel::core::Program().PicturesFolder = QString();
        qel::core::Program().UserGroup = QString();
        qel::core::Program().LookupIndivID = -1;
        qel::core::Program().LookupFamilyID = -1;
        qel::core::Program().LookupRankOrder = 0;
        qel::core::Program().GlobalLocalPreferences.setLookupByGoesBy(true);
    }

    qint32 addFamily(const QString& name, QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("Family Name"), name);
        return insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"), fields);
    }

    qint32 addPerson(qint32 family, int rank, const QString& last, const QString& first, const QString& goesBy,
                     QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("Family ID Num"), family);
        fields.insert(QStringLiteral("Family Rank Order"), rank);
        fields.insert(QStringLiteral("Last Name"), last);
        fields.insert(QStringLiteral("First Name"), first);
        fields.insert(QStringLiteral("Goes By"), goesBy);
        return insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), fields);
    }

    // A row of any table; its new key (the highest of `key`).
    qint32 addRow(const QString& table, const QString& key, const QVariantMap& fields) { return insert(table, key, fields); }

    QVariant value(const QString& table, const QString& field, const QString& key, qint32 id) const
    {
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(field, table, key), {id});
    }

    qel::test::DataSetFixture set;
    qel::test::TempFolder systemFolder;
    qel::db::Connection db;

private:
    qint32 insert(const QString& table, const QString& key, const QVariantMap& fields)
    {
        QStringList names;
        QVariantList values;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << qel::db::Dialect::quote(it.key());
            // Yes/no fields hold 0 or 1 on every engine.
            values << (it.value().typeId() == QMetaType::Bool ? QVariant(int(it.value().toBool())) : it.value());
        }
        db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
        return db.scalar(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table)).toInt();
    }
};
