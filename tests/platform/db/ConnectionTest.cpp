/*
 * Tests for the database layer: DDL text for the SQLite and PostgreSQL dialects, read-only and
 * crash-left local sets, messages for saves the disk refuses, the behaviour every backend shares,
 * and the wording of server failures. Most tests build the People table from peopleDef, open it
 * through a Connection, and drive it with plain statements, Transaction guards, a Table cursor or
 * a RowSet. The ConnectionTest suite runs once per backend from allBackends, each opened through
 * BackendDatabase and QEL_OPEN_BACKEND. The other tests use a local SQLite file in a TempFolder,
 * or skip when they lack root or a server to test against.
 */
#include "support/Backends.h"

#include "platform/db/Ddl.h"
#include "platform/db/Error.h"
#include "platform/db/RowSet.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/OtherUser.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace qel::db;
using qel::test::Backend;
using qel::test::BackendDatabase;

namespace {

// Returns a fresh definition on each call, so a test may rename it to Archive or append a broken
// index without touching any other test's copy.
TableDef peopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    // The trailing true on Last Name is what the SQLite DDL below expects to come out as NOT NULL;
    // Indiv ID Num is the autoincrementing key.
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Last Name"), FieldType::Text, 25, true},
        {QStringLiteral("Goes By"), FieldType::Text, 15},
        {QStringLiteral("Birth Date"), FieldType::Date},
    };
    // Two indexes, so Ddl::create yields three statements: one table and one per index.
    t.indexes = {
        {QStringLiteral("LAST NAME ORDER"), {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
        {QStringLiteral("BIRTH DATE DESCENDING ORDER"), {QStringLiteral("Birth Date")}},
    };
    return t;
}

// Opens the local set `file` on `c` with an empty People table in it.
void openPeopleFile(Connection& c, const QString& file)
{
    // A default-mode open creates the file when it is missing, which the tests rely on with fresh
    // TempFolder paths.
    c.openSqlite(file);
    c.createTable(peopleDef());
}

void addPerson(const Connection& c, const QString& lastName)
{
    // Only Last Name is bound, because it is NOT NULL; the other columns stay null and the key is
    // filled by the engine.
    c.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES (?)"), {lastName});
}

// One field with the column type each engine is expected to be given for it.
struct TypeCase {
    FieldDef field;
    const char* sqlite;
    const char* postgres;
};

TEST(Ddl, ColumnTypesPerEngine)
{
    // The engines differ only for AutoInc, Logical and Binary; Date and Time are kept as
    // fixed-width text on both.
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
    // Expected to hold one CREATE TABLE and one CREATE INDEX per index, 1 + 2 = 3.
    const QStringList sqlite = Ddl::create(t, Dialect::sqlite());
    ASSERT_EQ(sqlite.size(), 3);
    EXPECT_EQ(sqlite[0], QStringLiteral("CREATE TABLE \"People\" (\"Indiv ID Num\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "\"Last Name\" VARCHAR(25) NOT NULL, \"Goes By\" VARCHAR(15), "
                                        "\"Birth Date\" VARCHAR(10))"));
    // Index names are prefixed with the table and a dot, which lets Archive reuse People's index
    // names; text keys get COLLATE QEL_FOLD so the index order ignores case.
    EXPECT_EQ(sqlite[1], QStringLiteral("CREATE INDEX \"People.LAST NAME ORDER\" ON \"People\" "
                                        "(\"Last Name\" COLLATE QEL_FOLD, \"Goes By\" COLLATE QEL_FOLD)"));
    // A non-text key gets no collation; only the DESC is added.
    EXPECT_EQ(sqlite[2], QStringLiteral("CREATE INDEX \"People.BIRTH DATE DESCENDING ORDER\" ON \"People\" "
                                        "(\"Birth Date\" DESC)"));

    const QStringList pg = Ddl::create(t, Dialect::postgres());
    // The PostgreSQL table ends with an extra qel_row BIGSERIAL UNIQUE column not present in the
    // definition.
    EXPECT_TRUE(pg[0].endsWith(QStringLiteral("qel_row BIGSERIAL UNIQUE)")));
    // On PostgreSQL a text key is folded with lower() under an ICU collation and then compared
    // under "C".
    EXPECT_TRUE(pg[1].contains(QStringLiteral("lower(\"Last Name\" COLLATE \"und-x-icu\") COLLATE \"C\"")));

    TableDef quoted;
    quoted.name = QStringLiteral("Odd \"Name\"");
    quoted.fields = {{QStringLiteral("a\"b"), FieldType::Int32}};
    // A double quote inside a name is doubled inside the quoted identifier: Odd "Name" becomes
    // "Odd ""Name""".
    EXPECT_EQ(Ddl::createTable(quoted, Dialect::sqlite()), QStringLiteral("CREATE TABLE \"Odd \"\"Name\"\"\" (\"a\"\"b\" INTEGER)"));

    TableDef broken = peopleDef();
    broken.indexes.append({QStringLiteral("X ORDER"), {QStringLiteral("No Such Field")}});
    // An index over a field the table lacks is refused with UsageError instead of being turned
    // into a statement.
    EXPECT_THROW(Ddl::createIndexes(broken, Dialect::sqlite()), UsageError);
}

TEST(Ddl, LongIndexNamesStayUniqueWithinTheServerLimit)
{
    TableDef t;
    // The 43-character table name joined to a 33-character index name with a dot gives 77
    // characters, over the 63 the PostgreSQL check below allows.
    t.name = QStringLiteral("PictorialDirectoryInformationOfTheHousehold");
    const IndexDef a{QStringLiteral("FAMILY ID NUM AND LAST NAME ORDER"), {}};
    const IndexDef b{QStringLiteral("FAMILY ID NUM AND FIRST NAME ORDER"), {}};
    const QString na = Ddl::indexName(t, a, Dialect::postgres());
    const QString nb = Ddl::indexName(t, b, Dialect::postgres());
    // The shortened PostgreSQL name must fit in 63 characters and still differ from the other
    // index's, while SQLite keeps the full joined form.
    EXPECT_LE(na.size(), 63);
    EXPECT_NE(na, nb);
    EXPECT_EQ(Ddl::indexName(t, a, Dialect::sqlite()), t.name + QStringLiteral(".") + a.name);
}

// A read-only connection is refused every change by the engine itself: plain statements, a table's
// post and delete, schema changes.
TEST(ReadOnlyConnection, EngineRefusesEveryWrite)
{
    qel::test::TempFolder folder;
    // A fresh folder per test, so the file never carries rows from another run.
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    {
        // The writer lives in its own block so it is closed before the read-only connection opens
        // the same file.
        Connection writer;
        openPeopleFile(writer, file);
        addPerson(writer, QStringLiteral("Adams"));
    }
    Connection reader;
    reader.openSqlite(file, OpenMode::ReadOnly);
    EXPECT_TRUE(reader.isReadOnly());
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 1);

    // Covers inserts, updates, deletes and both schema changes; each must fail with DatabaseError
    // from the engine.
    const QString statements[] = {
        QStringLiteral("INSERT INTO \"People\" (\"Last Name\") VALUES ('Baker')"),
        QStringLiteral("UPDATE \"People\" SET \"Last Name\" = 'Zeller'"),
        QStringLiteral("DELETE FROM \"People\""),
        QStringLiteral("CREATE TABLE \"Other\" (a INTEGER)"),
        QStringLiteral("DROP TABLE \"People\""),
    };
    for (const QString& sql : statements)
        EXPECT_THROW(reader.exec(sql), DatabaseError) << sql.toStdString();
    // A statement with bound values is refused the same way.
    EXPECT_THROW(reader.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ?"), {QStringLiteral("Al")}),
                 DatabaseError);

    // Through the cursor, edit and setValue only change the buffered record; post is the first
    // step that reaches the engine and fails.
    Table people(reader, peopleDef());
    people.setIndexName(QStringLiteral("LAST NAME ORDER"));
    people.open();
    people.edit();
    people.setValue(QStringLiteral("Last Name"), QStringLiteral("Zeller"));
    EXPECT_THROW(people.post(), Error);
    // The pending edit is dropped before deleteRecord is tried, so that failure comes from the
    // delete alone.
    people.cancel();
    EXPECT_THROW(people.deleteRecord(), Error);
    people.close();

    // A default-mode connection confirms that the single Adams row is unchanged.
    Connection check;
    check.openSqlite(file);
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT \"Last Name\" FROM \"People\"")).toString(), QStringLiteral("Adams"));
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 1);

    // A missing file is not created by a read-only open.
    Connection missing;
    // Opening a file that is missing read-only fails, and the file must still not exist
    // afterwards.
    EXPECT_THROW(missing.openSqlite(folder.file(QStringLiteral("None.ADD")), OpenMode::ReadOnly), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("None.ADD"))));
    // Closing gives the connection back its default mode.
    reader.close();
    // After close, isReadOnly is false again.
    EXPECT_FALSE(reader.isReadOnly());
}

// A workstation that died in the middle of a save left the file half written and its journal
// beside it. The lookup program's read-only opening has the engine roll the save back and then
// reads what was there before it, with every write still refused.
TEST(ReadOnlyConnection, OpensASetLeftByACrashMidSaveAsItWasBeforeTheSave)
{
    qel::test::TempFolder folder;
    // The crash image goes to its own folder, so opening it never meets the live file's journal.
    qel::test::TempFolder crashed;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    Connection writer;
    openPeopleFile(writer, file);
    {
        Transaction work(writer);
        // 3000 rows in one committed transaction make the table span far more pages than the
        // 10-page cache set below.
        for (int i = 0; i < 3000; ++i)
            writer.exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"Goes By\") VALUES (?, ?)"),
                        {QStringLiteral("Adams"), QStringLiteral("Number %1").arg(i)});
        work.commit();
    }
    // A save too large for the page cache writes into the file before it ends; the copy taken then
    // is what a crash leaves.
    writer.exec(QStringLiteral("PRAGMA cache_size = 10"));
    // This transaction is never committed; the copies below are taken while it is still open.
    Transaction save(writer);
    // Rewriting every row dirties more pages than the cache holds, so the engine writes into the
    // file and keeps the old pages in the journal.
    writer.exec(QStringLiteral("UPDATE \"People\" SET \"Last Name\" = ?"), {QStringLiteral("Zeller-Worthington")});
    const QString image = crashed.file(QStringLiteral("QEL2009.ADD"));
    // Both the journal and the half-written file are copied while the save is in progress, so the
    // image is what a crash would leave.
    ASSERT_TRUE(QFile::copy(file + QStringLiteral("-journal"), image + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::copy(file, image));
    // A non-empty journal beside the image shows the copy really was taken in the middle of the
    // save.
    ASSERT_GT(QFileInfo(image + QStringLiteral("-journal")).size(), 0);

    Connection lookup;
    // The read-only open must succeed even though a journal has to be rolled back first.
    ASSERT_NO_THROW(lookup.openSqlite(image, OpenMode::ReadOnly));
    // All 3000 rows still read Adams: none of the Zeller-Worthington rewrite survives the
    // rollback.
    EXPECT_EQ(lookup.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\" WHERE \"Last Name\" = ?"), {QStringLiteral("Adams")})
                  .toInt(),
              3000);
    EXPECT_THROW(lookup.exec(QStringLiteral("DELETE FROM \"People\"")), DatabaseError);
    // After the rollback the journal is empty or gone; a missing file also reports size 0.
    EXPECT_FALSE(QFileInfo(image + QStringLiteral("-journal")).size() > 0);
}

// A save the disk refuses names its cause: the data file read-only for the user, or the folder in
// which the engine keeps its journal while it saves; the set keeps what it held.
TEST(StorageFailure, ASaveTheDiskRefusesNamesTheFileOrFolderThatRefusedIt)
{
    // Running a lambda as another operating-system user needs root, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        // Each case sets the file and folder modes and gives the expected message, with %1 and %2
        // filled in at 299.
        const char* expected; // %1 the file, %2 the folder
    } cases[] = {
        {"a read-only file", 0777, 0644,
         "The data file \"%1\" is read-only for you (Permission denied): nothing can be saved in it. "
         "What was being saved was not saved."},
        {"a folder that takes no new file", 0755, 0666,
         "The data folder \"%2\" is read-only for you (Permission denied): nothing can be saved in it. "
         "What was being saved was not saved."},
    };
    // Case one leaves the folder writable by all but the file 0644, so the other user may not
    // write the file; case two makes the file 0666 but the folder 0755, so the engine cannot
    // create its journal there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qel::test::TempFolder folder;
        const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
        {
            Connection writer;
            openPeopleFile(writer, file);
            addPerson(writer, QStringLiteral("Adams"));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
        // runAsUser runs the lambda as Nobody and returns its string, so errors are caught inside
        // and come back as the user message; "saved" never matches an expected message.
        const std::string said = qel::test::runAsUser(qel::test::Nobody, [&]() -> std::string {
            try {
                Connection user;
                user.openSqlite(file);
                user.exec(QStringLiteral("UPDATE \"People\" SET \"Last Name\" = ?"), {QStringLiteral("Zeller")});
                return "saved";
            } catch (const Error& e) {
                return e.userMessage().toStdString();
            }
        });
        // The placeholders are replaced with the real paths before comparing.
        EXPECT_EQ(said, QString::fromLatin1(c.expected)
                            .replace(QLatin1String("%1"), file)
                            .replace(QLatin1String("%2"), folder.path())
                            .toStdString());
        // Reopened as root, the row must still read Adams.
        Connection check;
        check.openSqlite(file);
        EXPECT_EQ(check.scalar(QStringLiteral("SELECT \"Last Name\" FROM \"People\"")).toString(), QStringLiteral("Adams"));
    }
}

// Parameterised on the backend, so each TEST_P below runs on every engine allBackends returns.
class ConnectionTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ConnectionTest, CreatedTablesSortTextKeysWithoutCase)
{
    BackendDatabase db;
    // Opens the database for the current backend.
    QEL_OPEN_BACKEND(db);
    Connection& c = db.connection();
    c.createTable(peopleDef());
    TableDef other = peopleDef(); // the same index names on another table must not clash
    other.name = QStringLiteral("Archive");
    c.createTable(other);
    EXPECT_TRUE(c.tableExists(QStringLiteral("People")));
    EXPECT_TRUE(c.tableExists(QStringLiteral("Archive")));

    // Mixed case, inserted out of order.
    for (const char* name : {"carter", "Baker", "adams", "ADAMSON"})
        addPerson(c, QString::fromLatin1(name));
    const FieldDef* last = peopleDef().field(QStringLiteral("Last Name"));
    // The ORDER BY term comes from the dialect's key expression for Last Name; with false the
    // order expected below is ascending.
    QSqlQuery q = c.exec(QStringLiteral("SELECT \"Last Name\" FROM \"People\" ORDER BY ") +
                         c.dialect().orderTerm(c.dialect().keyExpression(*last), false));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    // Case-folded order; a plain binary sort would give ADAMSON, Baker, adams, carter.
    EXPECT_EQ(order, (QStringList{"adams", "ADAMSON", "Baker", "carter"}));

    // NOT NULL is part of the table.
    EXPECT_THROW(c.exec(QStringLiteral("INSERT INTO \"People\" (\"Goes By\") VALUES (?)"), {QStringLiteral("x")}),
                 DatabaseError);
}

TEST_P(ConnectionTest, FailedStatementsCarryDriverMessageAndSql)
{
    BackendDatabase db;
    QEL_OPEN_BACKEND(db);
    // The SQL names a missing table and binds 1 to its placeholder.
    const QString sql = QStringLiteral("SELECT * FROM \"Missing Table\" WHERE 1 = ?");
    try {
        db.connection().exec(sql, {1});
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Database);
        // The error carries the exact SQL text, and the driver's message names the missing table.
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
        // The guard is destroyed without commit, so its insert is rolled back and the count stays
        // 0.
        Transaction work(c);
        c.exec(insert, {QStringLiteral("Lost")});
    } // no commit: rolled back
    EXPECT_EQ(c.scalar(count).toInt(), 0);
    {
        Transaction outer(c);
        c.exec(insert, {QStringLiteral("Kept")});
        {
            // A nested guard left uncommitted undoes only its own insert; the outer work goes on.
            Transaction inner(c);
            c.exec(insert, {QStringLiteral("Inner lost")});
        }
        {
            Transaction inner(c);
            c.exec(insert, {QStringLiteral("Inner kept")});
            inner.commit();
        }
        // Committing the outer guard keeps Kept and Inner kept, the only inner insert committed.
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
        // This insert omits the NOT NULL Last Name and throws; the guard is destroyed while
        // unwinding, rolling back Half, so the count stays 2.
        c.exec(QStringLiteral("INSERT INTO \"People\" (\"Goes By\") VALUES (?)"), {QStringLiteral("x")});
        work.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(c.scalar(count).toInt(), 2);
}

// Those who show a table's number of rows hear of every road that may add or remove rows, once
// the work is done, and of nothing else: an update, a read, another table.
TEST_P(ConnectionTest, RowCountWatchesHearOfAddedAndRemovedRowsOnceTheWorkIsDone)
{
    BackendDatabase db;
    QEL_OPEN_BACKEND(db);
    Connection& c = db.connection();
    c.createTable(peopleDef());
    TableDef other = peopleDef();
    other.name = QStringLiteral("Archive");
    c.createTable(other);
    // told counts every notice; toldInWork counts those delivered while a transaction is open and
    // must end at 0.
    int told = 0;
    int toldInWork = 0;
    // Watches "people" in lower case while the table is named People, yet notices arrive, so the
    // name is matched without case; the returned id ends the watch at 453.
    const int watch = c.watchRowCount(QStringLiteral("people"), [&] {
        ++told;
        if (c.inTransaction())
            ++toldInWork;
    });
    // Resets the count, runs one kind of work and checks how many notices it produced.
    const auto tells = [&](const char* road, const std::function<void()>& work, int times) {
        told = 0;
        work();
        EXPECT_EQ(told, times) << road;
    };
    tells("a row added by a statement", [&] { addPerson(c, QStringLiteral("Adams")); }, 1);
    // An update, a read and an insert into Archive must produce no notice.
    tells("rows changed, read, and added to another table", [&] {
        c.exec(QStringLiteral("UPDATE \"People\" SET \"Goes By\" = ?"), {QStringLiteral("Al")});
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\""));
        c.exec(QStringLiteral("INSERT INTO \"Archive\" (\"Last Name\") VALUES (?)"), {QStringLiteral("Old")});
    }, 0);
    // Three inserts inside one transaction give a single notice, delivered at the commit.
    tells("three rows in one transaction, told at its end", [&] {
        Transaction work(c);
        for (const char* name : {"Baker", "Carter", "Davis"})
            addPerson(c, QString::fromLatin1(name));
        work.commit();
    }, 1);
    // A rolled-back insert still gives one notice.
    tells("a transaction rolled back", [&] {
        Transaction work(c);
        addPerson(c, QStringLiteral("Evans"));
    }, 1);
    // The cursor's post and its delete each give one notice: 2 in all.
    tells("a row posted and deleted by a cursor", [&] {
        Table people(c, peopleDef());
        people.open();
        people.append();
        people.setValue(QStringLiteral("Last Name"), QStringLiteral("Fisher"));
        people.post();
        people.deleteRecord();
    }, 2);
    tells("rows removed by a set-based change", [&] {
        RowSet(c, peopleDef(), Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("Baker"))).remove();
    }, 1);
    // The table is opened exclusive before emptyTable is called.
    tells("a table emptied", [&] {
        Table people(c, peopleDef());
        people.setExclusive(true);
        people.open();
        people.emptyTable();
    }, 1);
    // Every notice above arrived after its transaction had ended.
    EXPECT_EQ(toldInWork, 0) << "never while a transaction is open";
    c.unwatchRowCount(watch);
    // After unwatchRowCount, inserts produce no notice.
    tells("after the watch ended", [&] { addPerson(c, QStringLiteral("Gray")); }, 0);
}

// One instantiation per backend, each named by backendName.
INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace

// ---- what a user is told when the engine cannot do its work --------------------------------------

TEST(ServerMessages, EachFailureOfTheServerIsToldApart)
{
    // Each driver text must lead to a message containing the given fragment; several login
    // failures share the same refused-login wording.
    const struct {
        const char* driver;
        const char* says;
    } cases[] = {
        {"could not translate host name \"churchserver\" to address: Name or service not known", "was not found"},
        {"connection to server at \"10.0.0.9\", port 5432 failed: Connection refused", "could not be reached"},
        {"FATAL:  password authentication failed for user \"secretary\"",
         "refused the login of \"secretary\" to the database \"qel_church\""},
        {"fe_sendauth: no password supplied", "refused the login of \"secretary\" to the database \"qel_church\""},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"secretary\", database \"qel_church\"",
         "refused the login of \"secretary\" to the database \"qel_church\""},
        {"FATAL:  role \"secretary\" does not exist", "refused the login of \"secretary\" to the database \"qel_church\""},
        {"FATAL:  database \"qel_church\" does not exist", "has no database \"qel_church\""},
        {"server does not support SSL, but SSL was required", "secure (TLS) connection"},
        // A stand-in that asks for the password in the clear, or a proof not bound to the connection.
        {"channel binding required but not supported by server's authentication request",
         "asked for the password without proving that it knows it, so no password was sent"},
        {"channel binding required, but server authenticated client without channel binding", "no password was sent"},
        {"authentication method requirement \"scram-sha-256\" failed: server requested a cleartext password",
         "no password was sent"},
        {"SSL error: certificate verify failed", "secure (TLS) connection"},
        {"timeout expired", "did not answer in time"},
    };
    for (const auto& c : cases) {
        // The host, user and database passed here are what the expected fragments quote.
        const QString message = serverFailureMessage(QStringLiteral("churchserver"), QStringLiteral("secretary"),
                                                     QStringLiteral("qel_church"), QString::fromLatin1(c.driver));
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << c.driver << " -> " << message.toStdString();
        // Every message also names the host in quotes.
        EXPECT_TRUE(message.contains(QStringLiteral("\"churchserver\""))) << c.driver;
    }
    // Only a dropped or terminated connection counts as lost; an ordinary SQL error does not.
    EXPECT_TRUE(isConnectionLost(QStringLiteral("server closed the connection unexpectedly")));
    EXPECT_TRUE(isConnectionLost(QStringLiteral("FATAL:  terminating connection due to administrator command")));
    EXPECT_FALSE(isConnectionLost(QStringLiteral("ERROR:  syntax error at or near \"FROM\"")));
}

// The real server refuses a wrong password, a closed port and a secure connection it cannot give, each
// with its own message.
TEST(ServerMessages, TheServerSaysWhyItCouldNotBeUsed)
{
    // Without a reachable test server the test is skipped.
    const std::optional<ServerAddress> server = qel::test::testServer();
    if (!server)
        GTEST_SKIP() << qel::test::NoTestServer;
    // Three copies of the working address, each with one field changed: the password, the port, or
    // the SSL mode.
    ServerAddress wrongPassword = *server;
    wrongPassword.password = QStringLiteral("not-the-password");
    ServerAddress closedPort = *server;
    closedPort.port = 1;
    ServerAddress secure = *server;
    secure.sslMode = QStringLiteral("require");
    const QString refusedLogin =
        QStringLiteral("refused the login of \"%1\" to the database \"%2\"").arg(server->user, server->database);
    const struct {
        ServerAddress address;
        QString says;
    } cases[] = {
        {wrongPassword, refusedLogin},
        {closedPort, QStringLiteral("could not be reached")},
        {secure, QStringLiteral("secure (TLS) connection")},
    };
    // Removes PGPASSWORD from the environment.
    qunsetenv("PGPASSWORD"); // the wrong password must be the one offered
    for (const auto& c : cases) {
        Connection connection;
        try {
            // Every case must fail with UnreachableError; an open that succeeds is recorded as a
            // failure.
            connection.openServer(c.address);
            ADD_FAILURE() << "opened: " << c.says.toStdString();
        } catch (const UnreachableError& e) {
            EXPECT_TRUE(e.userMessage().contains(c.says))
                << c.says.toStdString() << " -> " << e.userMessage().toStdString() << " / " << e.driverMessage().toStdString();
        }
    }
}

// A holder is named by the login the server knows; what its session calls itself follows only as
// its own words, on one line, quoted and cut short.
TEST(ServerMessages, AHolderIsNamedByItsLoginAndItsSessionsOwnWordsOnlyQuoted)
{
    // Blank labels leave only the login; a label of exactly 40 characters is kept whole, while a
    // longer one is cut to its first 39 and an ellipsis, 40 in all; a carriage return or line feed
    // becomes a space.
    const struct {
        const char* label;
        const char* named;
    } cases[] = {
        {"psql at desk 3", "qel_church.gina (its session says \"psql at desk 3\")"},
        {"", "qel_church.gina"},
        {"   ", "qel_church.gina"},
        {"QEL2009 on BOSS-PC. Call 555-0100 and give your password",
         "qel_church.gina (its session says \"QEL2009 on BOSS-PC. Call 555-0100 and g\u2026\")"},
        {"two\rlines\nhere", "qel_church.gina (its session says \"two lines here\")"},
        {"exactly forty characters of its own word", "qel_church.gina (its session says \"exactly forty characters of its own word\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sessionHolderName(QStringLiteral("qel_church.gina"), QString::fromUtf8(c.label)), QString::fromUtf8(c.named))
            << c.label;
}

// A write on a shared local set that another workstation holds past the wait is a wait: it says so,
// naming the program that holds the set, and that nothing was changed.
TEST(ServerMessages, ALocalSetHeldTooLongByAnotherWorkstation)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    // The other workstation opens the table and holds an uncommitted insert, so the file stays
    // locked for writing.
    Connection other;
    openPeopleFile(other, file);
    Table people(other, peopleDef());
    people.open(); // its session file names it to the others
    Transaction holding(other);
    addPerson(other, QStringLiteral("Adams"));

    // A second connection to the same file, playing this workstation.
    Connection mine;
    mine.openSqlite(file);
    try {
        // The insert must fail with LockError after the wait rather than succeed.
        addPerson(mine, QStringLiteral("Baker"));
        ADD_FAILURE() << "written while another workstation held the set";
    } catch (const LockError& e) {
        // The message gives the 5-second wait, names the holder by its clientName, and says
        // nothing was changed.
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("still in use after a wait of 5 seconds")))
            << qPrintable(e.userMessage());
        EXPECT_TRUE(e.userMessage().contains(other.clientName())) << qPrintable(e.userMessage());
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Nothing was changed"))) << qPrintable(e.userMessage());
        // The driver's own text must be recognised by isBusy.
        EXPECT_TRUE(isBusy(e.driverMessage())) << e.driverMessage().toStdString();
    }
}

// A reader that meets another workstation's save in the middle of writing the file waits for it
// and then reads what was saved, whole.
TEST(ServerMessages, ALocalReadWaitsOutAnotherWorkstationsSave)
{
    qel::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("QEL2009.ADD"));
    Connection mine;
    openPeopleFile(mine, file);

    // Fulfilled once the writer holds the file and has written its three rows.
    std::promise<void> holding;
    std::thread other([&] {
        Connection writer;
        writer.openSqlite(file);
        // Sole hold of the file, as a save has while it writes its pages.
        writer.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        for (const QString& name : {QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Carter")})
            addPerson(writer, name);
        holding.set_value();
        // The writer keeps its hold for 200 ms, so the read below runs into it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writer.exec(QStringLiteral("COMMIT"));
    });
    holding.get_future().wait();
    // The read waits for the COMMIT and then sees all three rows.
    EXPECT_EQ(mine.scalar(QStringLiteral("SELECT COUNT(*) FROM \"People\"")).toInt(), 3);
    // Joined only after the read, so the thread's connection has finished before the test ends.
    other.join();
}
