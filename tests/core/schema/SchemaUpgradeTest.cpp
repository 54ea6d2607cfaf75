#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/setmaint/NewDataSetDatabase.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/backup/DatabaseFileCheck.h"
#include "platform/db/Ddl.h"
#include "platform/db/Connection.h"

#include "support/Backends.h"
#include "support/EngineStatements.h"
#include "support/TempFolder.h"

#include <QSqlRecord>

#include <algorithm>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Connection;

namespace {

// A set as the first layout wrote it: Archive without "Indiv ID Num" and its index, version 1; a
// table missing altogether stands for any table a later version adds.
void makeFirstLayoutSet(Connection& db)
{
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    qel::db::TableDef archive = *schema::findTable(QStringLiteral("Archive"));
    archive.fields.removeIf([](const qel::db::FieldDef& f) { return f.name == QStringLiteral("Indiv ID Num"); });
    archive.indexes.removeIf([](const qel::db::IndexDef& i) { return i.name == QStringLiteral("INDIV ID NUM ORDER"); });
    db.exec(QStringLiteral("DROP TABLE \"Archive\""));
    db.createTable(archive);
    db.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Last Name\", \"Goes By\", \"Archive Date\") VALUES (?, ?, ?)"),
            {QStringLiteral("Hendricks"), QStringLiteral("Ann"), QStringLiteral("2008-05-04")});
    db.exec(QStringLiteral("DROP TABLE \"QuickList\""));
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 1"));
}

} // namespace

class SchemaUpgradeTest : public qel::test::BackendTest {};

TEST_P(SchemaUpgradeTest, OlderSetGainsWhatItLacksAndKeepsItsRows)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    makeFirstLayoutSet(db);

    EXPECT_TRUE(UpgradeDataSet(db));

    const QSqlRecord archive = db.database().record(QStringLiteral("\"Archive\""));
    for (const auto& field : schema::findTable(QStringLiteral("Archive"))->fields)
        EXPECT_TRUE(archive.contains(field.name)) << field.name.toStdString();
    EXPECT_TRUE(db.tableExists(QStringLiteral("QuickList")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Last Name\" FROM \"Archive\"")).toString(), QStringLiteral("Hendricks"));
    const qel::db::TableDef& archiveDef = *schema::findTable(QStringLiteral("Archive"));
    const auto index = std::find_if(archiveDef.indexes.begin(), archiveDef.indexes.end(),
                                    [](const auto& i) { return i.name == QStringLiteral("INDIV ID NUM ORDER"); });
    ASSERT_NE(index, archiveDef.indexes.end());
    EXPECT_TRUE(qel::test::indexExists(db, qel::db::Ddl::indexName(archiveDef, *index, db.dialect())));
    EXPECT_EQ(ReadSchemaVersion(db)->version, schema::SchemaVersion);
    EXPECT_EQ(SchemaRefusal(db), std::nullopt);

    // A current set is left alone.
    EXPECT_FALSE(UpgradeDataSet(db));
}

TEST(SchemaUpgradeTest, OlderIndexesFoldingOnlyAToZAreMadeAgain)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    Connection db;
    db.openSqlite(file);
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // As version 2 wrote them: the engine's own fold of A to Z.
    const qel::db::TableDef people = *schema::findTable(QStringLiteral("Individuals"));
    for (const qel::db::IndexDef& index : people.indexes) {
        const QString name = qel::db::Ddl::indexName(people, index, db.dialect());
        QStringList keys;
        for (const QString& field : index.fields)
            keys << qel::db::Dialect::quote(field)
                        + (qel::db::isTextType(people.field(field)->type) ? QStringLiteral(" COLLATE NOCASE") : QString());
        db.exec(QStringLiteral("DROP INDEX %1").arg(qel::db::Dialect::quote(name)));
        db.exec(QStringLiteral("CREATE INDEX %1 ON \"Individuals\" (%2)")
                    .arg(qel::db::Dialect::quote(name), keys.join(QStringLiteral(", "))));
    }
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 2, \"Oldest Program Version\" = 1"));

    EXPECT_TRUE(UpgradeDataSet(db));

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE ?"),
                        {QStringLiteral("%NOCASE%")})
                  .toInt(),
              0);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                       "AND sql LIKE ?"),
                        {QStringLiteral("Individuals"), QStringLiteral("%QEL_FOLD%")})
                  .toInt(),
              0);
    const auto stored = ReadSchemaVersion(db);
    EXPECT_EQ(stored->version, schema::SchemaVersion);
    EXPECT_EQ(stored->oldestProgramVersion, schema::OldestProgramVersion);
    db.close();
    // The restore check opens the file on a connection of its own: it still reads the new indexes.
    EXPECT_EQ(CheckSetDatabase(file), std::nullopt);
}

// A set of version 4: "Office" of OfficesHistory and NomComOffices holds 20 characters.
static void makeNarrowOfficeSet(Connection& db)
{
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    for (const char* name : {"OfficesHistory", "NomComOffices"}) {
        qel::db::TableDef table = *schema::findTable(QString::fromLatin1(name));
        for (qel::db::FieldDef& field : table.fields)
            if (field.name == QStringLiteral("Office"))
                field.width = 20;
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table.name));
        db.createTable(table);
    }
    db.exec(QStringLiteral("INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\") VALUES (1, 'Elder')"));
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 4"));
}

TEST_P(SchemaUpgradeTest, OfficeNamesOfHistoryAndCommitteesWidenToThirty)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    makeNarrowOfficeSet(db);
    const QString office = QStringLiteral("Christian Education Committee!");
    ASSERT_EQ(office.size(), 30);

    EXPECT_TRUE(UpgradeDataSet(db));
    // Run again, as after an interrupted start: the step changes nothing more.
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 4"));
    EXPECT_TRUE(UpgradeDataSet(db));

    db.exec(QStringLiteral("INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\") VALUES (2, ?)"), {office});
    db.exec(QStringLiteral("INSERT INTO \"NomComOffices\" (\"Comm ID Num\", \"Office\") VALUES (1, ?)"), {office});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"OfficesHistory\" WHERE \"Indiv ID Num\" = 2")).toString(), office);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"NomComOffices\"")).toString(), office);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"OfficesHistory\" WHERE \"Indiv ID Num\" = 1")).toString(),
              QStringLiteral("Elder"));
}

QEL_ON_EVERY_BACKEND(SchemaUpgradeTest);
