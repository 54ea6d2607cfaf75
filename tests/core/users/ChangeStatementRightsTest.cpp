// Statements that change rows, run through the connection by code that asks no rights itself, meet
// the group's rights as posts and deletes do; reading, and the bookkeeping every session writes,
// go through.
#include "members/MembersDataModule.h"

#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Error.h"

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

} // namespace

QEL_ON_EVERY_BACKEND(ChangeStatementRightsTest);
