// Each group's rights as the engine keeps them: whatever a statement's spelling, a group reads,
// changes, adds to and deletes from only the tables of its rights, sees no field withheld from it,
// and runs no statement that reaches beyond the tables (another file, a setting, a function of the
// engine's own); the program's own statement shapes run for every group.
#include "members/MembersDataModule.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/GroupRightsTable.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Select.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Table.h"

#include "support/GroupSessions.h"

#include <QSqlQuery>

#include <string>

using namespace qel::core;
using qel::test::Backend;
using qel::test::expectTableRights;
using qel::test::RightsOfGroups;

namespace {

class EngineRightsTest : public MembersDataModuleTest {
protected:
    void TearDown() override
    {
        db.setAccessPolicy(nullptr);
        MembersDataModuleTest::TearDown();
    }

    // Whether `sql` runs in `session`: false when the engine refuses it as the group's.
    static bool runs(qel::db::Connection& session, const QString& sql, const QVariantList& values = {})
    {
        try {
            session.exec(sql, values);
            return true;
        } catch (const qel::db::RightsError&) {
            return false;
        }
    }
};

TEST_P(EngineRightsTest, EachGroupReadsChangesAddsToAndDeletesFromTheTablesOfItsRights)
{
    qel::test::GroupSessions groups(db);
    for (const auto& [group, rights] : RightsOfGroups) {
        qel::db::Connection session;
        groups.open(session, QString::fromLatin1(group));
        expectTableRights(group, rights,
                          [&session](const QString& sql, const QVariantList& values) { return runs(session, sql, values); });
    }
}

// The comment fields of the "General Access" groups: never written, and on a local set never
// handed out (they read as empty); the phone numbers of "Front Desk Limited Access": never written,
// but read, for the masking rule to show what it lets through.
TEST_P(EngineRightsTest, FieldsOfAGroupsRightsAreNeitherWrittenNorHandedOut)
{
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Comments\" = ?, \"Home Phone\" = ?"),
            {QStringLiteral("pastoral note"), QStringLiteral("555-0100")});
    const QString comments = QStringLiteral("SELECT MAX(\"Family Comments\") FROM \"FamilyRecords\"");
    const QString phones = QStringLiteral("SELECT MAX(\"Home Phone\") FROM \"FamilyRecords\"");
    const QString addFamily = QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"%1\") VALUES (?, ?)");
    const QString copyFamily = QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family Name\", \"%1\") SELECT ?, ?");
    const auto families = [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt(); };
    const int before = families();
    qel::test::GroupSessions groups(db);

    qel::db::Connection general;
    groups.open(general, QStringLiteral("General Access"));
    if (GetParam() == Backend::SQLite)
        EXPECT_TRUE(general.scalar(comments).isNull()) << "a comment handed to a group without the right";
    EXPECT_EQ(general.scalar(phones).toString(), QStringLiteral("555-0100"));
    for (const QString& sql : {addFamily, copyFamily}) {
        SCOPED_TRACE(sql.toStdString());
        const QString withComment = sql.arg(QStringLiteral("Family Comments"));
        EXPECT_THROW(general.exec(withComment, {"Dunn", "note"}), qel::db::RightsError);
        EXPECT_TRUE(runs(general, sql.arg(QStringLiteral("Home Phone")), {"Dunn", "555"}));
    }
    EXPECT_THROW(general.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Comments\" = NULL")),
                 qel::db::RightsError);

    qel::db::Connection frontDesk;
    groups.open(frontDesk, QStringLiteral("Front Desk Limited Access"));
    EXPECT_EQ(frontDesk.scalar(comments).toString(), QStringLiteral("pastoral note"));
    EXPECT_EQ(frontDesk.scalar(phones).toString(), QStringLiteral("555-0100"));
    EXPECT_THROW(frontDesk.exec(addFamily.arg(QStringLiteral("Home Phone")), {"Dunn", "555"}), qel::db::RightsError);
    EXPECT_THROW(frontDesk.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Home Phone Confidential\" = 1")),
                 qel::db::RightsError);
    EXPECT_TRUE(runs(frontDesk, addFamily.arg(QStringLiteral("Family Comments")), {"Dunn", "note"}));

    EXPECT_EQ(db.scalar(comments).toString(), QStringLiteral("pastoral note"));
    // The two "General Access" rows with a phone number and the "Front Desk" row with a comment.
    EXPECT_EQ(families(), before + 3);
}

// The comment fields, on a set where each holds a note. A group without the comments right finds
// every one of them refused by the server or read as empty by the local engine, whatever statement
// names it, and never written; its tables, selections and filters read them as empty on both
// engines, and so does every window and printout that reads through them.
TEST_P(EngineRightsTest, EachCommentFieldIsTheEnginesToKeepFromTheGroupsWithoutTheRight)
{
    const std::pair<QString, QString> commentFields[] = {
        {QStringLiteral("FamilyRecords"), QStringLiteral("Family Comments")},
        {QStringLiteral("Individuals"), QStringLiteral("Comments")},
        {QStringLiteral("Visits"), QStringLiteral("Visitor Comments")},
        {QStringLiteral("Archive"), QStringLiteral("Confidential Comments")},
    };
    insert(QStringLiteral("Visits"), {{"Indiv ID Num", 1}, {"Visitor", "Pastor Dahl"}});
    insert(QStringLiteral("Archive"), {{"Last Name", "Quist"}, {"Leave Reason", "Moved"}});
    for (const auto& [table, field] : commentFields)
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(table, field), {QStringLiteral("PASTORAL: counselling")});

    qel::test::GroupSessions groups(db);
    const auto note = QStringLiteral("PASTORAL: counselling");
    for (const char* group : {"General Access", "General Access without Contributions", "Read Only General Access",
                              "Read Only General Access without Contributions", "Full Access"}) {
        const bool withheld = !RightsOfGroup(QString::fromLatin1(group)).comments;
        qel::db::Connection session;
        groups.open(session, QString::fromLatin1(group));
        for (const auto& [table, field] : commentFields) {
            SCOPED_TRACE(std::string(group) + ", " + field.toStdString());
            const QString named = QStringLiteral("SELECT MAX(\"%2\") FROM \"%1\"").arg(table, field);
            if (!withheld) {
                EXPECT_EQ(session.scalar(named).toString(), note);
            } else if (GetParam() == Backend::PostgreSQL) {
                for (const QString& sql : {named, QStringLiteral("SELECT * FROM \"%1\"").arg(table),
                                           QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" LIKE ?").arg(table, field)})
                    EXPECT_THROW(session.exec(sql, sql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("P%")} : QVariantList{}),
                                 qel::db::RightsError)
                        << qPrintable(sql);
            } else {
                EXPECT_TRUE(session.scalar(named).isNull());
            }
            if (withheld)
                EXPECT_THROW(session.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = NULL WHERE 1 = 0").arg(table, field)),
                             qel::db::RightsError);

            // Through the layer: every row read whole, a selection of every field, a filter on it.
            qel::db::Table rows(session, *qel::core::schema::findTable(table));
            rows.open();
            const int at = rows.requireField(field);
            EXPECT_EQ(rows.canRead(at), !withheld);
            QStringList read;
            for (rows.first(); !rows.eof(); rows.next())
                read << (rows.canRead(at) ? rows.value(at).toString() : QString());
            EXPECT_EQ(read.contains(note), !withheld) << qPrintable(read.join(QLatin1Char('|')));
            rows.close();
            qel::db::Select all(session, table);
            all.allColumns(table).where(qel::db::Filter::where(field, qel::db::Op::IsNotEmpty));
            QSqlQuery selected = all.exec();
            EXPECT_EQ(selected.next(), !withheld);
            EXPECT_EQ(selected.value(field).toString(), withheld ? QString() : note);
        }
    }
}

// The statement shapes the layer writes itself (matches, loose name matches, positions, lists of
// keys, casts to a width, month and day ranges) run for every group whose rights restrict anything,
// while what reaches beyond the tables of the rights is refused, however it is spelt.
TEST_P(EngineRightsTest, TheProgramsOwnShapesRunAndNothingBeyondTheTablesDoes)
{
    const qel::db::Dialect& dialect = db.dialect();
    const QString name = QStringLiteral("\"Last Name\"");
    const std::pair<QString, QVariantList> own[] = {
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.insensitiveMatch.arg(name, QStringLiteral("?")),
         {QStringLiteral("b%")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE %1 LIKE %2")
             .arg(dialect.loose(name), dialect.loose(QStringLiteral("?"))),
         {QStringLiteral("o'brien%")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.sensitiveMatch.arg(name, QStringLiteral("?")),
         {QStringLiteral("B%")}},
        {QStringLiteral("SELECT %1 FROM \"Individuals\" ORDER BY %2").arg(dialect.position(name, QStringLiteral("?")), dialect.fold(name)),
         {QStringLiteral("a")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.idListCondition.arg(QStringLiteral("\"Indiv ID Num\"")),
         {QStringLiteral("[1, 2]")}},
        {QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE ") + dialect.monthDayBetween.arg(QStringLiteral("\"Birth\"")),
         {5, 1, 31}},
        {QStringLiteral("SELECT CAST(? AS %1), MAX(TRIM(%2)), MIN(LENGTH(%2)), COALESCE(SUM(\"Indiv ID Num\"), 0) FROM \"Individuals\"")
             .arg(dialect.textType.arg(10), name),
         {QStringLiteral("2026-12-15")}},
    };
    const QStringList reaching = GetParam() == Backend::PostgreSQL
        ? QStringList{QStringLiteral("SELECT * FROM U&\"\\0070g_authid\""),
                      QStringLiteral("SELECT * FROM U&\"\\0070g_hba_file_rules\""),
                      QStringLiteral("SELECT * FROM U&\"\\0070g_file_settings\""),
                      QStringLiteral("SELECT rolpassword FROM pg_authid"),
                      QStringLiteral("SELECT pg_read_file('PG_VERSION')"),
                      QStringLiteral("SELECT current_setting('data_directory')"),
                      QStringLiteral("SELECT \"Password Hash\" FROM public.\"DictUsers\""),
                      QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\"")}
        : QStringList{QStringLiteral("SELECT randomblob(8)"),
                      QStringLiteral("SELECT load_extension('elsewhere')"),
                      QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE \"Last Name\" <> sqlite_version()"),
                      QStringLiteral("PRAGMA query_only = OFF"),
                      QStringLiteral("PRAGMA writable_schema = ON"),
                      QStringLiteral("ATTACH DATABASE ':memory:' AS elsewhere"),
                      QStringLiteral("CREATE TEMP TABLE scratch (x)"),
                      QStringLiteral("DROP TABLE \"Talents\""),
                      QStringLiteral("SELECT \"Password Hash\" FROM main.\"DictUsers\""),
                      QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\"")};
    qel::test::GroupSessions groups(db);
    for (const char* group : {"Full Access", "General Access", "Front Desk Limited Access", "Attendance Only",
                              "Worship Planner Only", "Read Only Full Access"}) {
        SCOPED_TRACE(group);
        qel::db::Connection session;
        groups.open(session, QString::fromLatin1(group));
        for (const auto& [sql, values] : own)
            EXPECT_NO_THROW(session.run(sql, values)) << qPrintable(sql);
        for (const QString& sql : reaching) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_THROW(session.exec(sql), qel::db::RightsError);
            EXPECT_THROW(session.run(sql), qel::db::RightsError);
        }
    }
    // The administrators reach the users' dictionary.
    InstallGroupRights(db, QStringLiteral("Administrative"));
    EXPECT_NO_THROW(db.exec(QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\"")));
}

// A statement of a restricted group left running on a server (a window closed, the program ended)
// is ended by the server at the group's time limit, and the user is told what happened.
TEST_P(EngineRightsTest, AServerEndsAStatementOfARestrictedGroupAtItsTimeLimit)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a local set's statements run in the program and end with it";
    const auto limit = [&] {
        QSqlQuery query(db.database());
        return query.exec(QStringLiteral("SHOW statement_timeout")) && query.next() ? query.value(0).toString()
                                                                                  : QStringLiteral("?");
    };
    InstallGroupRights(db, QStringLiteral("Attendance Only"));
    EXPECT_EQ(limit(), QStringLiteral("2min"));
    InstallGroupRights(db, QStringLiteral("Administrative"));
    EXPECT_EQ(limit(), QStringLiteral("0"));

    struct ShortLimit : GroupRightsPolicy {
        using GroupRightsPolicy::GroupRightsPolicy;
        std::optional<std::chrono::milliseconds> statementTimeLimit() const override
        {
            return std::chrono::milliseconds(300);
        }
    };
    db.setAccessPolicy(std::make_shared<ShortLimit>(QStringLiteral("Read Only Full Access")));
    QStringList copies;
    for (int i = 0; i < 9; ++i)
        copies << QStringLiteral("\"Individuals\" p%1").arg(i);
    try {
        db.exec(QStringLiteral("SELECT COUNT(*) FROM ") + copies.join(QStringLiteral(", ")));
        ADD_FAILURE() << "the statement ran to its end";
    } catch (const qel::db::DatabaseError& e) {
        EXPECT_EQ(e.userMessage(), qel::db::TimeLimitMessage);
    }
    EXPECT_NO_THROW(db.exec(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\"")));
}

} // namespace

QEL_ON_EVERY_BACKEND(EngineRightsTest);
