// Statements that change rows, run through the connection by code that asks no rights itself, meet
// the group's rights as posts and deletes do; reading, and the bookkeeping every session writes,
// go through. A local set's engine names what each statement reads and writes as it prepares it;
// on a server each restricted group works through logins of its own, whose rights the server
// keeps (ServerLoginRightsTest).
#include "members/MembersDataModule.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Error.h"
#include "support/SetUpBase.h"

using namespace qel::core;

namespace {

class ChangeStatementRightsTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        if (GetParam() == qel::test::Backend::PostgreSQL)
            GTEST_SKIP() << "a restricted group reaches a server set through a login of its own, whose rights the server keeps";
        QEL_SET_UP_BASE(MembersDataModuleTest);
    }
};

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
    const QStringList enginesOwn{QStringLiteral("DELETE FROM sqlite_sequence"),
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

} // namespace

QEL_ON_EVERY_BACKEND(ChangeStatementRightsTest);
