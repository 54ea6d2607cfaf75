/*
 * Checks on each backend that UpgradeDataSet brings a set written by an older layout up to the
 * current schema. Each test first builds a current set with CreateDataSetDatabase, then reshapes
 * it by hand to look older: it drops a column, table, index or function, or narrows fields. It
 * then writes the older number into "Schema Version" of DictSchemaInfo and runs the upgrade.
 * Afterwards it checks that the catalogue's fields, tables and indexes exist, that rows written
 * before the upgrade survive, and that the stored version equals schema::SchemaVersion.
 */
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/setmaint/NewDataSetDatabase.h"
#include "core/schema/SchemaUpgrade.h"
#include "core/backup/DatabaseFileCheck.h"
#include "platform/db/Ddl.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/TableLock.h"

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
    // The current layout is laid down first. Archive is then rebuilt from a copy of its catalogue
    // definition with one field and its index taken out, so the table differs from the current one
    // only there.
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // Dereferencing copies the TableDef into a local value, so the removals below change this copy
    // and not the catalogue that the upgrade and the assertions read.
    qel::db::TableDef archive = *schema::findTable(QStringLiteral("Archive"));
    archive.fields.removeIf([](const qel::db::FieldDef& f) { return f.name == QStringLiteral("Indiv ID Num"); });
    archive.indexes.removeIf([](const qel::db::IndexDef& i) { return i.name == QStringLiteral("INDIV ID NUM ORDER"); });
    // The current Archive already exists with the full layout, so it is dropped before createTable
    // makes the narrower one.
    db.exec(QStringLiteral("DROP TABLE \"Archive\""));
    db.createTable(archive);
    // One row written before the upgrade; the test later reads its "Last Name" back to show the
    // upgrade kept the rows already there.
    db.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Last Name\", \"Goes By\", \"Archive Date\") VALUES (?, ?, ?)"),
            {QStringLiteral("Hendricks"), QStringLiteral("Ann"), QStringLiteral("2008-05-04")});
    // A whole table is removed to stand for one added by a later version; the test expects the
    // upgrade to create it again.
    db.exec(QStringLiteral("DROP TABLE \"QuickList\""));
    // The version is written last, once the tables already match the older layout it claims.
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 1"));
}

} // namespace

// BackendTest supplies the backend parameter; QEL_ON_EVERY_BACKEND at the end runs each TEST_P of
// this fixture on every backend.
class SchemaUpgradeTest : public qel::test::BackendTest {};

TEST_P(SchemaUpgradeTest, OlderSetGainsWhatItLacksAndKeepsItsRows)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    makeFirstLayoutSet(db);

    // True means the upgrade had work to do; the second call at the end expects false on a set
    // that is already current.
    EXPECT_TRUE(UpgradeDataSet(db));

    const QSqlRecord archive = db.database().record(QStringLiteral("\"Archive\""));
    // Every field the catalogue lists for Archive must now be a column, including "Indiv ID Num",
    // which the helper left out. The streamed name identifies any missing field in the failure.
    for (const auto& field : schema::findTable(QStringLiteral("Archive"))->fields)
        EXPECT_TRUE(archive.contains(field.name)) << field.name.toStdString();
    EXPECT_TRUE(db.tableExists(QStringLiteral("QuickList")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Last Name\" FROM \"Archive\"")).toString(), QStringLiteral("Hendricks"));
    const qel::db::TableDef& archiveDef = *schema::findTable(QStringLiteral("Archive"));
    // The index is found in the catalogue definition so that Ddl::indexName derives the physical
    // name the current layout gives it in this dialect.
    const auto index = std::find_if(archiveDef.indexes.begin(), archiveDef.indexes.end(),
                                    [](const auto& i) { return i.name == QStringLiteral("INDIV ID NUM ORDER"); });
    // ASSERT rather than EXPECT, because dereferencing end() on the next line would be undefined
    // behaviour.
    ASSERT_NE(index, archiveDef.indexes.end());
    EXPECT_TRUE(qel::test::indexExists(db, qel::db::Ddl::indexName(archiveDef, *index, db.dialect())));
    EXPECT_EQ(ReadSchemaVersion(db)->version, schema::SchemaVersion);
    EXPECT_EQ(SchemaRefusal(db), std::nullopt);

    // A current set is left alone.
    EXPECT_FALSE(UpgradeDataSet(db));
}

// A plain TEST rather than TEST_P: it opens an SQLite file directly and reads sqlite_master, so it
// runs on that engine only.
TEST(SchemaUpgradeTest, OlderIndexesFoldingOnlyAToZAreMadeAgain)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    Connection db;
    db.openSqlite(file);
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // As version 2 wrote them: the engine's own fold of A to Z.
    const qel::db::TableDef people = *schema::findTable(QStringLiteral("Individuals"));
    // Each index of Individuals is dropped and recreated under the same physical name, but with
    // its text keys under SQLite's built-in NOCASE collation.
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
    // Both stored numbers are lowered, so after the upgrade each can be compared with the
    // program's own constant.
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 2, \"Oldest Program Version\" = 1"));

    EXPECT_TRUE(UpgradeDataSet(db));

    // After the upgrade, no index in the whole file may still mention NOCASE in its SQL.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE ?"),
                        {QStringLiteral("%NOCASE%")})
                  .toInt(),
              0);
    // At least one index on Individuals must now carry QEL_FOLD in its SQL.
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                       "AND sql LIKE ?"),
                        {QStringLiteral("Individuals"), QStringLiteral("%QEL_FOLD%")})
                  .toInt(),
              0);
    const auto stored = ReadSchemaVersion(db);
    EXPECT_EQ(stored->version, schema::SchemaVersion);
    EXPECT_EQ(stored->oldestProgramVersion, schema::OldestProgramVersion);
    // Closing first leaves only the file on disk for CheckSetDatabase to read.
    db.close();
    // The restore check opens the file on a connection of its own: it still reads the new indexes.
    EXPECT_EQ(CheckSetDatabase(file), std::nullopt);
}

// A set of version 4: "Office" of OfficesHistory and NomComOffices holds 20 characters.
static void makeNarrowOfficeSet(Connection& db)
{
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // For each of the two tables, the catalogue definition is copied, its "Office" field narrowed
    // to 20, and the table dropped and recreated from that copy.
    for (const char* name : {"OfficesHistory", "NomComOffices"}) {
        qel::db::TableDef table = *schema::findTable(QString::fromLatin1(name));
        for (qel::db::FieldDef& field : table.fields)
            if (field.name == QStringLiteral("Office"))
                field.width = 20;
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table.name));
        db.createTable(table);
    }
    // A short value that fits the old width; it is read back at the end to show the widening kept
    // existing rows.
    db.exec(QStringLiteral("INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\") VALUES (1, 'Elder')"));
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 4"));
}

TEST_P(SchemaUpgradeTest, OfficeNamesOfHistoryAndCommitteesWidenToThirty)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    makeNarrowOfficeSet(db);
    // Exactly 30 characters, the new width; the ASSERT guards the literal, so an edit that changes
    // its length stops the test instead of weakening it.
    const QString office = QStringLiteral("Christian Education Committee!");
    ASSERT_EQ(office.size(), 30);

    EXPECT_TRUE(UpgradeDataSet(db));
    // Run again, as after an interrupted start: the step changes nothing more.
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 4"));
    EXPECT_TRUE(UpgradeDataSet(db));

    // Both tables take the 30-character value after the upgrade, and each reads it back whole.
    db.exec(QStringLiteral("INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\") VALUES (2, ?)"), {office});
    db.exec(QStringLiteral("INSERT INTO \"NomComOffices\" (\"Comm ID Num\", \"Office\") VALUES (1, ?)"), {office});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"OfficesHistory\" WHERE \"Indiv ID Num\" = 2")).toString(), office);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"NomComOffices\"")).toString(), office);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Office\" FROM \"OfficesHistory\" WHERE \"Indiv ID Num\" = 1")).toString(),
              QStringLiteral("Elder"));
}

// A set of version 5: every phone that held 12 characters, each table with one row.
constexpr std::pair<const char*, const char*> NarrowPhones[] = {
    {"FamilyRecords", "Home Phone"},        {"FamilyRecords", "alt Home Phone"},
    {"Archive", "Home Phone"},              {"AddressChanges", "Home Phone"},
    {"ChildRegistry", "School Phone"},      {"Schools", "School Phone"},
    {"WorshipEventElements", "Home Phone"}, {"WorshipGroups", "Group Leader Home Phone"},
    {"WorshipPraise", "Home Phone"},        {"WorshipTemplateElements", "Home Phone"},
    {"PlacesReservations", "Attendant Phone"}, {"PlacesReservations", "Contact Phone"},
};

// Gathers the distinct table names from NarrowPhones, then rebuilds each table once with every
// listed phone field of that table narrowed to 12.
static void makeNarrowPhoneSet(Connection& db)
{
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // FamilyRecords and PlacesReservations appear twice in NarrowPhones; collecting distinct names
    // means each is dropped and recreated once, with both of its phones narrowed.
    QStringList tables;
    for (const auto& [name, field] : NarrowPhones)
        if (!tables.contains(QLatin1String(name)))
            tables << QLatin1String(name);
    for (const QString& name : tables) {
        qel::db::TableDef table = *schema::findTable(name);
        for (qel::db::FieldDef& field : table.fields)
            for (const auto& [narrowTable, narrowField] : NarrowPhones)
                if (name == QLatin1String(narrowTable) && field.name == QLatin1String(narrowField))
                    field.width = 12;
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table.name));
        db.createTable(table);
    }
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 5"));
}

TEST_P(SchemaUpgradeTest, PhonesOfTwelveWidenToTwentyAndKeepWhatTheyHeld)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    makeNarrowPhoneSet(db);
    // A 12-character number that fits the old width; it must survive the widening unchanged.
    db.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"Home Phone\") VALUES (?, ?)"),
            {QStringLiteral("Ames"), QStringLiteral("217-555-1234")});

    EXPECT_TRUE(UpgradeDataSet(db));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Home Phone\" FROM \"FamilyRecords\"")).toString(),
              QStringLiteral("217-555-1234"));

    // Twenty characters, the new width; the ASSERT keeps the literal honest.
    const QString abroad = QStringLiteral("+44 20 7946 0958 x12");
    ASSERT_EQ(abroad.size(), 20);
    for (const auto& [table, field] : NarrowPhones) {
        SCOPED_TRACE(std::string(table) + "." + field);
        // Each table is emptied first, so the scalar SELECT below reads back the one row just
        // inserted.
        db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
        db.exec(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(QLatin1String(table), QLatin1String(field)),
                {abroad});
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"%2\" FROM \"%1\"").arg(QLatin1String(table), QLatin1String(field)))
                      .toString(),
                  abroad);
        // The catalogue itself must also declare 20, so this list and the catalogue cannot drift
        // apart unnoticed.
        EXPECT_EQ(schema::findTable(QLatin1String(table))->field(QLatin1String(field))->width, 20);
    }
}

TEST_P(SchemaUpgradeTest, ASetOfTheSixthLayoutLocksThroughItsOwnFunctionsOnceUpgraded)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& db = database.connection();
    CreateDataSetDatabase(db, QStringLiteral("secret"));
    // Only PostgreSQL has these three lock functions. They are dropped to imitate a version-6 set
    // made without them; on the other backends only the version is lowered.
    if (GetParam() == qel::test::Backend::PostgreSQL)
        for (const char* function : {"qel_try_table_lock(text, boolean)", "qel_table_unlock(text, boolean)",
                                     "qel_table_lock_key(text)"})
            db.exec(QStringLiteral("DROP FUNCTION %1").arg(QLatin1String(function)));
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 6"));

    EXPECT_TRUE(UpgradeDataSet(db));
    for (const QString& name : {QStringLiteral("FamilyRecords"), QStringLiteral("ContribEntry")}) {
        // The exclusive lock is held in `sole` until the end of the loop body, so the shared
        // request on the same table must throw LockError. That shows the upgraded set locks again.
        auto sole = qel::db::TableLock::acquire(db, name, qel::db::LockMode::Exclusive);
        EXPECT_THROW(qel::db::TableLock::acquire(db, name, qel::db::LockMode::Shared), qel::db::LockError);
    }
}

// A set of an earlier layout lacks the indexes a later one added (version 11: the households' stored
// ZIPs; version 12: the gifts' dates with their deposits); the upgrade makes them over the rows
// already there, and a later write keeps them up.
TEST_P(SchemaUpgradeTest, ASetOfAnEarlierLayoutGainsTheIndexesOfTheLaterOnes)
{
    // Each case gives the version just below the one that added the indexes, the table, and the
    // index key kind that picks them out of the catalogue. It also gives their expected physical
    // names and a row to insert before the upgrade, so the indexes are built over existing data.
    const struct {
        int version;
        const char* table;
        qel::db::IndexKey key;
        QStringList indexes;
        QString insert;
        QVariantList values;
    } cases[] = {
        {10, "FamilyRecords", qel::db::IndexKey::Stored,
         {QStringLiteral("FamilyRecords.RES ZIP MATCH"), QStringLiteral("FamilyRecords.MAIL ZIP MATCH")},
         QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"resZip\", \"mailZip\") VALUES (?, ?, ?)"),
         {QStringLiteral("Ames"), QStringLiteral("62704"), QStringLiteral("62701-1234")}},
        {11, "ContribRecords", qel::db::IndexKey::Column, {QStringLiteral("ContribRecords.DEPOSITS BY DATE")},
         QStringLiteral("INSERT INTO \"ContribRecords\" (\"Deposit\", \"Con Date\") VALUES (?, ?)"),
         {QStringLiteral("6/7 #1"), QStringLiteral("2009-06-07")}},
    };
    // Each case gets its own fresh database, since the first case's upgrade would otherwise leave
    // a current set behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        qel::test::BackendDatabase database;
        QEL_OPEN_BACKEND(database);
        Connection& db = database.connection();
        CreateDataSetDatabase(db, QStringLiteral("secret"));
        const qel::db::TableDef& table = *schema::findTable(QString::fromLatin1(c.table));
        QStringList added;
        // Collects the physical names of the table's indexes of the case's key kind. The ASSERT_EQ
        // that follows checks the catalogue holds exactly the expected ones, in order, before they
        // are dropped.
        for (const qel::db::IndexDef& index : table.indexes)
            if (index.key == c.key)
                added << qel::db::Ddl::indexName(table, index, db.dialect());
        ASSERT_EQ(added, c.indexes);
        for (const QString& name : added)
            db.exec(QStringLiteral("DROP INDEX %1").arg(qel::db::Dialect::quote(name)));
        db.exec(c.insert, c.values);
        // The version is bound as a parameter, taken from the case.
        db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = ?"), {c.version});

        EXPECT_TRUE(UpgradeDataSet(db));
        for (const QString& name : added)
            EXPECT_TRUE(qel::test::indexExists(db, name)) << name.toStdString();
        EXPECT_EQ(ReadSchemaVersion(db)->version, schema::SchemaVersion);
    }
}

// Instantiates every TEST_P of SchemaUpgradeTest once per backend.
QEL_ON_EVERY_BACKEND(SchemaUpgradeTest);
