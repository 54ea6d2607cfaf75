#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/setmaint/NewDataSetDatabase.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "platform/db/Ddl.h"
#include "platform/db/IndexOrder.h"

#include "support/DataSetFixture.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace qel::core;
using qel::db::Connection;
using qel::db::Dialect;

namespace {

// One non-comment line of the layout file: the first '|'-separated part is the kind, and the rest
// are kept as parts, the first of which is the table name.
struct LayoutLine {
    QString kind; // "table" or "index"
    QStringList parts;
};

QList<LayoutLine> readLayout()
{
    QList<LayoutLine> lines;
    QFile file(qel::test::testSourceDir() + QStringLiteral("/core/schema/TemplateLayout.txt"));
    // An unreadable file gives an empty list; the first test asserts the list is not empty, so
    // this shows up as a failure rather than a test that passes with nothing to check.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with '#' are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // For example, "index|T|NAME|A|B" gives kind "index" and parts {T, NAME, A, B}: the table,
        // the index name, then its key fields in order. A table line holds the table followed by
        // its columns.
        QStringList parts = line.split(QLatin1Char('|'));
        const QString kind = parts.takeFirst();
        lines.append({kind, parts});
    }
    return lines;
}

QStringList columnsOf(Connection& db, const QString& table)
{
    QStringList names;
    QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// The key columns of one physical index, in key order, each paired with whether it sorts
// descending.
struct IndexKey {
    QStringList fields;
    QList<bool> descending;
};

IndexKey keyOf(Connection& db, const QString& indexName)
{
    IndexKey key;
    QSqlQuery q = db.exec(QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                          {indexName});
    while (q.next()) {
        key.fields << q.value(0).toString();
        key.descending << q.value(1).toBool();
    }
    return key;
}

} // namespace

TEST(TemplateSchemaTest, HoldsEveryTableAndIndexWithTheExactFieldNames)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    Connection db;
    db.openSqlite(set.dictionaryPath());

    const auto layout = readLayout();
    ASSERT_FALSE(layout.isEmpty());
    int tables = 0;
    for (const auto& line : layout) {
        const QString table = line.parts.first();
        if (line.kind == QLatin1String("table")) {
            ++tables;
            const QStringList expected = line.parts.mid(1);
            const QStringList actual = columnsOf(db, table);
            ASSERT_EQ(actual.size(), expected.size()) << table.toStdString();
            // A "*" in the layout file matches any column name at that position; for those columns
            // only the count is checked.
            for (int i = 0; i < expected.size(); ++i)
                if (expected.at(i) != QLatin1String("*")) {
                    EXPECT_EQ(actual.at(i).toStdString(), expected.at(i).toStdString()) << table.toStdString();
                }
        } else {
            const QString indexName = line.parts.at(1);
            const auto* def = schema::findTable(table);
            ASSERT_NE(def, nullptr) << table.toStdString();
            ASSERT_NE(def->index(indexName), nullptr) << table.toStdString() << " " << indexName.toStdString();
            // The physical name comes from Ddl::indexName, so the file's index must carry the
            // exact name the program would give it.
            const IndexKey key = keyOf(db, qel::db::Ddl::indexName(*def, *def->index(indexName), db.dialect()));
            EXPECT_EQ(key.fields.join(QLatin1Char('|')).toStdString(), line.parts.mid(2).join(QLatin1Char('|')).toStdString())
                << table.toStdString() << " " << indexName.toStdString();
            // "DESCENDING", "REVERSE" and the word "DESC" ("EXPERIENCE DATE DESC ORDER") sort the other way.
            const bool descending = qel::db::sortsDescending(*def->index(indexName));
            // Every key column must sort the same way, in the direction that sortsDescending
            // derives from the index definition.
            for (bool d : key.descending)
                EXPECT_EQ(d, descending) << indexName.toStdString();
        }
    }
    // Counts the table lines of the layout file, so the file must list exactly 44 tables.
    EXPECT_EQ(tables, 44);

    // The export's work tables are made by the export, not shipped.
    for (const auto& def : schema::dataSetTables())
        EXPECT_EQ(db.tableExists(def.name), schema::isTemplateTable(def)) << def.name.toStdString();
}

TEST(TemplateSchemaTest, HoldsTheOneRowTablesGroupsAndDefaultUser)
{
    qel::test::DataSetFixture set;
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    Connection db;
    db.openSqlite(set.dictionaryPath());

    // These tables hold exactly one row each in a fresh template.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"PickLists\"")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"BackupInfo\"")).toInt(), 1);
    // Entries of the pick list are separated by carriage returns, and the stored text starts with
    // these first entries.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT \"MemStatPickList\" FROM \"PickLists\""))
                    .toString()
                    .startsWith(QStringLiteral("Unknown/Undefined\r\rActive Member\r")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"Current Session Talley\" FROM \"BackupInfo\"")).toInt(), 0);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT \"Last Internal Backup Date\" FROM \"BackupInfo\"")).isNull());

    DataSetUsers users(db);
    EXPECT_TRUE(users.loginRequired());
    EXPECT_TRUE(users.verifyAccessRights());
    const QStringList groups = users.groups();
    // Fifteen groups, with the first and last checked to pin down the order groups() returns them
    // in.
    ASSERT_EQ(groups.size(), 15);
    EXPECT_EQ(groups.first(), QStringLiteral("Administrative"));
    EXPECT_EQ(groups.last(), QStringLiteral("ZzHead"));
    EXPECT_FALSE(users.groupComment(QStringLiteral("General Access")).isEmpty());
    EXPECT_EQ(users.users(), QStringList{QStringLiteral("admin")});
    // "ADMIN" finds user "admin", so the lookup by user name ignores case.
    EXPECT_EQ(users.groupOfUser(QStringLiteral("ADMIN")), QStringLiteral("Administrative"));
    const QString hash = db.scalar(QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\"")).toString();
    // The password is stored as an Argon2id encoded hash string, never as plain text.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();

    EXPECT_EQ(SchemaRefusal(db), std::nullopt);
    EXPECT_EQ(ReadSchemaVersion(db)->version, schema::SchemaVersion);
}

TEST(SchemaCatalogueTest, FindsTablesIndexesAndCalculatedFieldsWithoutRegardToCase)
{
    struct Case {
        const char* table;
        const char* expected; // nullptr: no such table
    };
    // Names with ".ADT" or ".adt" suffixes, in any letter case, find the table, and the expected
    // value is the catalogue's own spelling: "learning.adt" finds "Learning". "Families" names no
    // table and must give nullptr.
    const Case tables[] = {
        {"Organizations.ADT", "ORGANIZATIONS"}, {"learning.adt", "Learning"}, {"VisitorAttendance", "VISITORATTENDANCE"},
        {"HotList", "HotList"}, {"eDirUser2", "eDirUser2"}, {"DictUsers", "DictUsers"}, {"Families", nullptr},
    };
    for (const auto& c : tables) {
        const auto* def = schema::findTable(QString::fromLatin1(c.table));
        if (!c.expected)
            EXPECT_EQ(def, nullptr) << c.table;
        else
            EXPECT_TRUE(def && def->name == QLatin1String(c.expected)) << c.table;
    }

    const auto* people = schema::findTable(QStringLiteral("Individuals"));
    ASSERT_NE(people, nullptr);
    // Both spellings must return the same pointer, so index lookup ignores case.
    EXPECT_EQ(people->index(QStringLiteral("Indiv ID Num Order")), people->index(QStringLiteral("INDIV ID NUM ORDER")));
    EXPECT_NE(people->index(QStringLiteral("Last Name and Goes By Order")), nullptr);
    ASSERT_TRUE(people->master.has_value());
    EXPECT_EQ(people->master->masterTable, QStringLiteral("FamilyRecords"));

    QStringList calculated;
    for (const auto& f : schema::calculatedFields(QStringLiteral("hotlist")))
        calculated << f.name;
    // "hotlist" is matched regardless of case and yields the table's two calculated fields in this
    // order; Individuals has none.
    EXPECT_EQ(calculated, (QStringList{"AllPhones", "Cats"}));
    EXPECT_TRUE(schema::calculatedFields(QStringLiteral("Individuals")).isEmpty());

    // Every key field a link or index names is a field of its table.
    for (const auto& def : schema::dataSetTables()) {
        for (const auto& index : def.indexes)
            for (const auto& f : index.fields)
                EXPECT_NE(def.field(f), nullptr) << def.name.toStdString() << " " << index.name.toStdString();
        // A master link must name an existing table and a field that exists both in that table and
        // in this one.
        if (def.master) {
            const auto* master = schema::findTable(def.master->masterTable);
            ASSERT_NE(master, nullptr) << def.name.toStdString();
            EXPECT_NE(master->field(def.master->field), nullptr) << def.name.toStdString();
            EXPECT_NE(def.field(def.master->field), nullptr) << def.name.toStdString();
        }
        if (!def.openIndex.isEmpty()) {
            EXPECT_NE(def.index(def.openIndex), nullptr) << def.name.toStdString();
        }
    }
}

TEST(NewDataSetTest, RefusesSetsThatThisProgramMayNotOpen)
{
    qel::test::TempFolder folder;
    Connection db;
    db.openSqlite(folder.file(QStringLiteral("QEL2009.ADD")));
    CreateDataSetDatabase(db, QStringLiteral("Secret"));
    EXPECT_EQ(DataSetUsers(db).verifyLogin(QStringLiteral("admin"), QStringLiteral("secret")),
              QStringLiteral("Administrative"));
    EXPECT_EQ(SchemaRefusal(db), std::nullopt);

    // One past the program's schema version: the set now demands a newer program, so SchemaRefusal
    // returns a message.
    db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Oldest Program Version\" = ?"), {schema::SchemaVersion + 1});
    EXPECT_TRUE(SchemaRefusal(db).has_value());
    // With no DictSchemaInfo row at all, the set is refused as well.
    db.exec(QStringLiteral("DELETE FROM \"DictSchemaInfo\""));
    EXPECT_TRUE(SchemaRefusal(db).has_value());
}
