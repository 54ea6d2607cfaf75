// Statements that change rows, run through the connection by code that asks no rights itself, meet
// the group's rights as posts and deletes do; reading, and the bookkeeping every session writes,
// go through.
#include "members/MembersDataModule.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/TableLock.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

using namespace qel::core;

namespace {

class ChangeStatementRightsTest : public MembersDataModuleTest {};

TEST_P(ChangeStatementRightsTest, EachChangeMeetsTheRightsOfTheGroupOnItsTableAndFields)
{
    struct Case {
        const char* group;
        const char* sql;
        QVariantList values;
        bool allowed;
    };
    const Case cases[] = {
        {"Read Only Full Access", "DELETE FROM \"Individuals\"", {}, false},
        {"Read Only Full Access", "delete from \"Talents\" where \"Indiv ID Num\" = ?", {2}, false},
        {"Read Only Full Access", "UPDATE \"FamilyRecords\" SET \"Family Name\" = ? WHERE \"Family ID Num\" = ?", {"X", 1}, false},
        {"Read Only Full Access", "INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)", {1, "Organ"}, false},
        {"Read Only Full Access", "SELECT COUNT(*) FROM \"Individuals\"", {}, true},
        // Every session counts itself; a printout stores the totals it computed.
        {"Read Only Full Access", "UPDATE \"BackupInfo\" SET \"Sessions\" = \"Sessions\" + 1", {}, true},
        {"Read Only Full Access", "UPDATE \"GivingBreakdown\" SET \"Total Givers\" = ?, \"Total Given\" = ?, \"Range Display\" = ? WHERE \"GBRec\" = ?",
         {2, 0, "x", 1}, true},
        {"Read Only Full Access", "UPDATE \"GivingBreakdown\" SET \"Total Givers\" = ?, \"FromVal\" = ? WHERE \"GBRec\" = ?", {2, 0, 1}, false},
        {"Attendance Only", "UPDATE \"Individuals\" SET \"Goes By\" = ? WHERE \"Indiv ID Num\" = ?", {"X", 1}, false},
        {"Attendance Only", "DELETE FROM \"Offices\"", {}, false},
        {"Attendance Only", "UPDATE \"Attendance\" SET \"Event\" = ? WHERE \"Indiv ID Num\" = ?", {"Choir", 1}, true},
        {"General Access", "UPDATE \"Individuals\" SET \"Goes By\" = ? WHERE \"Indiv ID Num\" = ?", {"Robbie", 1}, true},
        {"General Access", "UPDATE \"Individuals\" SET \"Goes By\" = ?, \"Comments\" = ? WHERE \"Comments\" IS NULL", {"X", "note"}, false},
        {"General Access", "INSERT INTO \"FamilyRecords\" (\"Family Name\", \"Family Comments\") VALUES (?, ?)", {"Dunn", "note"}, false},
        {"Full Access without Contributions", "DELETE FROM \"ContribSplits\"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + ": " + c.sql);
        InstallGroupRights(db, QString::fromLatin1(c.group));
        // What the refused statements would change, read past the rights.
        const auto watched = [&] {
            qel::db::Connection peer;
            set.open(peer);
            return peer.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Talents\"")).toInt()
                + peer.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE \"Goes By\" = 'X'")).toInt();
        };
        const int before = watched();
        if (c.allowed) {
            EXPECT_NO_THROW(db.exec(QString::fromLatin1(c.sql), c.values));
        } else {
            EXPECT_THROW(db.exec(QString::fromLatin1(c.sql), c.values), qel::db::RightsError);
            EXPECT_THROW(db.run(QString::fromLatin1(c.sql), c.values), qel::db::RightsError);
            EXPECT_EQ(watched(), before);
        }
        db.setAccessPolicy(nullptr);
    }
}

// The engine's own tables are no group's to write: a key counter emptied would give the next row the
// number of a deleted one, and with it whatever still points at that number. The engine goes on
// numbering the rows it adds, and the layer starts a counter again when a group that may empties
// the table.
TEST_P(ChangeStatementRightsTest, NoGroupWritesTheEnginesOwnTablesWhileTheEngineStillNumbersRows)
{
    const QString insertTalent = QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)");
    const auto lastTalent = [&] {
        return db.scalar(QStringLiteral("SELECT MAX(\"Talents ID Num\") FROM \"Talents\"")).toInt();
    };
    db.exec(insertTalent, {1, QStringLiteral("Organ")});
    const int deleted = lastTalent();

    InstallGroupRights(db, QStringLiteral("Full Access"));
    db.exec(QStringLiteral("DELETE FROM \"Talents\" WHERE \"Talents ID Num\" = ?"), {deleted});
    const QStringList enginesOwn = GetParam() == qel::test::Backend::PostgreSQL
        ? QStringList{QStringLiteral("DELETE FROM pg_description"),
                      QStringLiteral("UPDATE pg_description SET description = ''"),
                      QStringLiteral("SELECT setval(pg_get_serial_sequence('\"Talents\"', 'Talents ID Num'), 1)")}
        : QStringList{QStringLiteral("DELETE FROM sqlite_sequence"),
                      QStringLiteral("DELETE FROM \"SQLITE_SEQUENCE\" WHERE name = 'Talents'"),
                      QStringLiteral("UPDATE sqlite_sequence SET seq = 0"),
                      QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Offices', 0)")};
    for (const QString& sql : enginesOwn) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(db.exec(sql), qel::db::RightsError);
        EXPECT_THROW(db.run(sql), qel::db::RightsError);
    }
    db.exec(insertTalent, {1, QStringLiteral("Piano")});
    EXPECT_EQ(lastTalent(), deleted + 1) << "a deleted row's number given again";

    {
        qel::db::Table talents(db, *schema::findTable(QStringLiteral("Talents")));
        talents.setExclusive(true);
        talents.open();
        talents.emptyTable();
    }
    db.exec(insertTalent, {1, QStringLiteral("Harp")});
    EXPECT_EQ(lastTalent(), 1);
    db.setAccessPolicy(nullptr);
}

// On a server a group that changes nothing but the bookkeeping reads in read-only transactions, so
// that no read can write (a key counter, a setting of the session); the bookkeeping it writes gets
// a read-write transaction, alone or as the first step of a transaction of the caller.
TEST_P(ChangeStatementRightsTest, AReadOnlyGroupReadsInReadOnlyTransactionsAndStillWritesTheBookkeeping)
{
    if (GetParam() != qel::test::Backend::PostgreSQL)
        GTEST_SKIP() << "a local set refuses what the engine names as it prepares a statement";
    // Asked of the session past the layer: the group calls none of the server's functions.
    const auto readOnly = [&] {
        QSqlQuery query(db.database());
        return query.exec(QStringLiteral("SHOW transaction_read_only")) && query.next() ? query.value(0).toString()
                                                                                          : QStringLiteral("?");
    };
    const QString countSession = QStringLiteral("UPDATE \"BackupInfo\" SET \"Sessions\" = \"Sessions\" + 1");
    const auto sessions = [&] { return db.scalar(QStringLiteral("SELECT \"Sessions\" FROM \"BackupInfo\"")).toInt(); };
    const int before = sessions();

    InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
    EXPECT_EQ(readOnly(), QStringLiteral("on"));
    db.exec(countSession);
    {
        qel::db::Transaction work(db);
        db.exec(countSession);
        EXPECT_EQ(readOnly(), QStringLiteral("off")) << "begun by its bookkeeping write";
        work.commit();
    }
    {
        qel::db::Transaction work(db);
        sessions(); // begins it
        EXPECT_EQ(readOnly(), QStringLiteral("on"));
        work.commit();
    }
    EXPECT_EQ(sessions(), before + 2);

    // A group that may change rows reads as it always did, and the session is itself again after.
    InstallGroupRights(db, QStringLiteral("Attendance Only"));
    EXPECT_EQ(readOnly(), QStringLiteral("off"));
    db.setAccessPolicy(nullptr);
    EXPECT_EQ(readOnly(), QStringLiteral("off"));
}

// A server set reached through a login that may run every function of the server (a superuser, as
// a one-person office may set it up): no group whose rights restrict anything calls a function
// beyond the value functions of the program's own statements, however it is spelt, nor reads the
// server's views of its files; the program's own statements, its table locks among them, still run.
TEST_P(ChangeStatementRightsTest, ARestrictedGroupCallsNoServerFunctionBeyondTheValueFunctions)
{
    if (GetParam() != qel::test::Backend::PostgreSQL)
        GTEST_SKIP() << "a local set's engine has no function that reaches the computer's files or settings";
    ASSERT_TRUE(db.superuserLogin()) << "the test server's login may read the server's files";
    ASSERT_FALSE(db.scalar(QStringLiteral("SELECT pg_read_file('PG_VERSION')")).toString().isEmpty());
    const char* const reaching[] = {
        "SELECT pg_read_file('/etc/hostname')",
        "SELECT pg_read_binary_file('/etc/hostname')",
        "SELECT pg_ls_dir('.')",
        "SELECT (pg_stat_file('postgresql.conf')).size",
        "SELECT pg_rotate_logfile()",
        "SELECT pg_reload_conf()",
        "SELECT * FROM pg_ls_dir('.') AS f",
        "SELECT \"pg_read_file\"('/etc/hostname')",
        "SELECT PG_CATALOG.PG_READ_FILE ('/etc/hostname')",
        "SELECT COUNT(*) FROM \"Individuals\" WHERE \"Last Name\" <> pg_read_file('/etc/hostname')",
        "SELECT query_to_xml('SELECT 1', true, false, '')", // runs a statement given as text
        "SELECT current_setting('data_directory')",
        "SELECT * FROM pg_hba_file_rules",
        "SELECT * FROM pg_catalog.\"pg_file_settings\"",
        "SELECT pg_try_advisory_lock(1)", // a lock on a key of its choosing, past the set's lock functions
    };
    // The shapes the layer itself writes: matches, positions, lists of keys, casts to a width.
    const qel::db::Dialect& dialect = db.dialect();
    const QString name = QStringLiteral("\"Last Name\"");
    const std::pair<QString, QVariantList> own[] = {
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.insensitiveMatch.arg(name, QStringLiteral("?")),
         {QStringLiteral("b%")}},
        {QStringLiteral("SELECT %1 FROM \"Individuals\" ORDER BY %2").arg(dialect.position(name, QStringLiteral("?")), dialect.fold(name)),
         {QStringLiteral("a")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.idListCondition.arg(QStringLiteral("\"Indiv ID Num\"")),
         {QStringLiteral("[1, 2]")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.monthDayBetween.arg(QStringLiteral("\"Birth\"")),
         {5, 1, 31}},
        {QStringLiteral("SELECT CAST(? AS %1), MAX(TRIM(%2)) FROM \"Individuals\"").arg(dialect.textType.arg(10), name),
         {QStringLiteral("2026-12-15")}},
    };
    for (const char* group : {"Read Only Full Access", "Attendance Only", "Front Desk Limited Access"}) {
        SCOPED_TRACE(group);
        InstallGroupRights(db, QString::fromLatin1(group));
        for (const char* sql : reaching) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(db.exec(QString::fromLatin1(sql)), qel::db::RightsError);
            EXPECT_THROW(db.run(QString::fromLatin1(sql)), qel::db::RightsError);
        }
        for (const auto& [sql, values] : own)
            EXPECT_NO_THROW(db.run(sql, values)) << qPrintable(sql);
        const QString table = QStringLiteral("Individuals");
        EXPECT_NO_THROW({
            const auto held = qel::db::TableLock::acquire(db, table, qel::db::LockMode::Shared);
            qel::db::Connection other;
            set.open(other);
            const auto alsoHeld = qel::db::TableLock::acquire(other, table, qel::db::LockMode::Shared);
            EXPECT_EQ(qel::db::TableLock::holders(db, table).size(), 1);
            EXPECT_TRUE(db.tableExists(table));
        });
    }
    db.setAccessPolicy(nullptr);
}

} // namespace

QEL_ON_EVERY_BACKEND(ChangeStatementRightsTest);
