#include "support/Backends.h"

#include "platform/db/Ddl.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

TableDef peopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Last Name"), FieldType::Text, 25, true},
        {QStringLiteral("Goes By"), FieldType::Text, 15},
        {QStringLiteral("Birth Date"), FieldType::Date},
    };
    t.indexes = {
        {QStringLiteral("LAST NAME ORDER"), {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
        {QStringLiteral("BIRTH DATE DESCENDING ORDER"), {QStringLiteral("Birth Date")}},
    };
    return t;
}

struct TypeCase {
    FieldDef field;
    const char* sqlite;
    const char* postgres;
};

TEST(Ddl, ColumnTypesPerEngine)
{
    const TypeCase cases[] = {
        {{QStringLiteral("k"), FieldType::AutoInc}, "INTEGER PRIMARY KEY AUTOINCREMENT", "SERIAL PRIMARY KEY"},
        {{QStringLiteral("n"), FieldType::Int16}, "SMALLINT", "SMALLINT"},
        {{QStringLiteral("n"), FieldType::Int32}, "INTEGER", "INTEGER"},
        {{QStringLiteral("d"), FieldType::Double}, "DOUBLE PRECISION", "DOUBLE PRECISION"},
        {{QStringLiteral("m"), FieldType::Money}, "BIGINT", "BIGINT"},
        {{QStringLiteral("b"), FieldType::Logical}, "INTEGER", "SMALLINT"},
        {{QStringLiteral("d"), FieldType::Date}, "VARCHAR(10)", "VARCHAR(10)"},
        {{QStringLiteral("t"), FieldType::Time}, "VARCHAR(8)", "VARCHAR(8)"},
        {{QStringLiteral("s"), FieldType::Text, 25}, "VARCHAR(25)", "VARCHAR(25)"},
        {{QStringLiteral("m"), FieldType::Memo}, "TEXT", "TEXT"},
        {{QStringLiteral("p"), FieldType::Binary}, "BLOB", "BYTEA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dialect::sqlite().columnType(c.field), QLatin1String(c.sqlite));
        EXPECT_EQ(Dialect::postgres().columnType(c.field), QLatin1String(c.postgres));
    }
}

TEST(Ddl, StatementsQuoteNamesAndFoldTextKeys)
{
    const TableDef t = peopleDef();
    const QStringList sqlite = Ddl::create(t, Dialect::sqlite());
    ASSERT_EQ(sqlite.size(), 3);
    EXPECT_EQ(sqlite[0], QStringLiteral("CREATE TABLE \"People\" (\"Indiv ID Num\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "\"Last Name\" VARCHAR(25) NOT NULL, \"Goes By\" VARCHAR(15), "
                                        "\"Birth Date\" VARCHAR(10))"));
    EXPECT_EQ(sqlite[1], QStringLiteral("CREATE INDEX \"People.LAST NAME ORDER\" ON \"People\" "
                                        "(\"Last Name\" COLLATE QEL_FOLD, \"Goes By\" COLLATE QEL_FOLD)"));
    EXPECT_EQ(sqlite[2], QStringLiteral("CREATE INDEX \"People.BIRTH DATE DESCENDING ORDER\" ON \"People\" "
                                        "(\"Birth Date\" DESC)"));

    const QStringList pg = Ddl::create(t, Dialect::postgres());
    EXPECT_TRUE(pg[0].endsWith(QStringLiteral("qel_row BIGSERIAL UNIQUE)")));
    EXPECT_TRUE(pg[1].contains(QStringLiteral("lower(\"Last Name\" COLLATE \"und-x-icu\") COLLATE \"C\"")));

    TableDef quoted;
    quoted.name = QStringLiteral("Odd \"Name\"");
    quoted.fields = {{QStringLiteral("a\"b"), FieldType::Int32}};
    EXPECT_EQ(Ddl::createTable(quoted, Dialect::sqlite()), QStringLiteral("CREATE TABLE \"Odd \"\"Name\"\"\" (\"a\"\"b\" INTEGER)"));

    TableDef broken = peopleDef();
    broken.indexes.append({QStringLiteral("X ORDER"), {QStringLiteral("No Such Field")}});
    EXPECT_THROW(Ddl::createIndexes(broken, Dialect::sqlite()), UsageError);
}

TEST(Ddl, LongIndexNamesStayUniqueWithinTheServerLimit)
{
    TableDef t;
    t.name = QStringLiteral("PictorialDirectoryInformationOfTheHousehold");
    const IndexDef a{QStringLiteral("FAMILY ID NUM AND LAST NAME ORDER"), {}};
    const IndexDef b{QStringLiteral("FAMILY ID NUM AND FIRST NAME ORDER"), {}};
    const QString na = Ddl::indexName(t, a, Dialect::postgres());
    const QString nb = Ddl::indexName(t, b, Dialect::postgres());
    EXPECT_LE(na.size(), 63);
    EXPECT_NE(na, nb);
    EXPECT_EQ(Ddl::indexName(t, a, Dialect::sqlite()), t.name + QStringLiteral(".") + a.name);
}

// A read-only connection is refused every change by the engine itself: plain statements, a table's
// post and delete, schema changes.
TEST(ReadOnlyConnection, EngineRefusesEveryWrite)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    {
        Connection writer;
        writer.openSqlite(file);
        writer.createTable(peopleDef());
        writer.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES (?)"), {QStringLiteral("Adams")});
    }
    Connection reader;
    reader.openSqlite(file, OpenMode::ReadOnly);
    EXPECT_TRUE(reader.isReadOnly());
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 1);

    const QString statements[] = {
        QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES ('Baker')"),
        QStringLiteral("UPDATE \"People\" SET \"Last Name\" = 'Zeller'"),
        QStringLiteral("DELETE FROM \"People\""),
        QStringLiteral("CREATE TABLE \"Other\" (a INTEGER)"),
        QStringLiteral("DROP TABLE \"People\""),
    };
    for (const QString& sql : statements)
        EXPECT_THROW(reader.exec(sql), DatabaseError) << sql.toStdString();
    EXPECT_THROW(reader.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ?"), {QStringLiteral("Al")}),
                 DatabaseError);

    Table people(reader, peopleDef());
    people.setIndexName(QStringLiteral("LAST NAME ORDER"));
    people.open();
    people.edit();
    people.setValue(QStringLiteral("Last Name"), QStringLiteral("Zeller"));
    EXPECT_THROW(people.post(), Error);
    people.cancel();
    EXPECT_THROW(people.deleteRecord(), Error);
    people.close();

    Connection check;
    check.openSqlite(file);
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT \"Last Name\" FROM \"People\"")).toString(), QStringLiteral("Adams"));
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 1);

    // A missing file is not created by a read-only open.
    Connection missing;
    EXPECT_THROW(missing.openSqlite(folder.file(QStringLiteral("None.ADD")), OpenMode::ReadOnly), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("None.ADD"))));
    // Closing gives the connection back its default mode.
    reader.close();
    EXPECT_FALSE(reader.isReadOnly());
}

class ConnectionTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ConnectionTest, CreatedTablesSortTextKeysWithoutCase)
{
    BackendDatabase db;
    QEL_OPEN_BACKEND(db);
    Connection& c = db.connection();
    c.createTable(peopleDef());
    TableDef other = peopleDef(); // the same index names on another table must not clash
    other.name = QStringLiteral("Archive");
    c.createTable(other);
    EXPECT_TRUE(c.tableExists(QStringLiteral("People")));
    EXPECT_TRUE(c.tableExists(QStringLiteral("Archive")));

    for (const char* name : {"carter", "Baker", "adams", "ADAMSON"})
        c.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES (?)"), {QString::fromLatin1(name)});
    const FieldDef* last = peopleDef().field(QStringLiteral("Last Name"));
    QSqlQuery q = c.exec(QStringLiteral("SELECT \"Last Name\" FROM \"People\" ORDER BY ") +
                         c.dialect().orderTerm(c.dialect().keyExpression(*last), false));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{"adams", "ADAMSON", "Baker", "carter"}));

    // NOT NULL is part of the table.
    EXPECT_THROW(c.exec(QStringLiteral("INSERT INTO \"People\" (\"Goes By\") VALUES (?)"), {QStringLiteral("x")}),
                 DatabaseError);
}

TEST_P(ConnectionTest, FailedStatementsCarryDriverMessageAndSql)
{
    BackendDatabase db;
    QEL_OPEN_BACKEND(db);
    const QString sql = QStringLiteral("SELECT * FROM \"Missing Table\" WHERE 1 = ?");
    try {
        db.connection().exec(sql, {1});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Database);
        EXPECT_EQ(e.sql(), sql);
        EXPECT_TRUE(e.driverMessage().contains(QStringLiteral("Missing Table"))) << e.driverMessage().toStdString();
    }
}

TEST_P(ConnectionTest, TransactionsRollBackUnlessCommittedAndNest)
{
    BackendDatabase db;
    QEL_OPEN_BACKEND(db);
    Connection& c = db.connection();
    c.createTable(peopleDef());
    const QString insert = QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM \"People\"");
    {
        Transaction work(c);
        c.exec(insert, {QStringLiteral("Lost")});
    } // no commit: rolled back
    EXPECT_EQ(c.scalar(count).toInt(), 0);
    {
        Transaction outer(c);
        c.exec(insert, {QStringLiteral("Kept")});
        {
            Transaction inner(c);
            c.exec(insert, {QStringLiteral("Inner lost")});
        }
        {
            Transaction inner(c);
            c.exec(insert, {QStringLiteral("Inner kept")});
            inner.commit();
        }
        outer.commit();
    }
    QSqlQuery q = c.exec(QStringLiteral("SELECT \"Last Name\" FROM \"People\" ORDER BY \"Last Name\""));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{"Inner kept", "Kept"}));
    // A failure inside the guard leaves nothing behind.
    try {
        Transaction work(c);
        c.exec(insert, {QStringLiteral("Half")});
        c.exec(QStringLiteral("INSERT INTO \"People\" (\"Goes By\") VALUES (?)"), {QStringLiteral("x")});
        work.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(c.scalar(count).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
