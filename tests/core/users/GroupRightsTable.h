#pragma once

// Which tables each group reads, changes, adds to and deletes from, as a table of cases that the
// program's checks and the server's roles are both held to.

#include "platform/db/Dialect.h"

#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace qel::test {

// A table and a field of it that no rule of a group singles out.
inline const std::pair<const char*, const char*> RightsTables[] = {
    {"Individuals", "Goes By"}, {"FamilyRecords", "Family Name"}, {"Offices", "Office"},
    {"ContribRecords", "Deposit"}, {"Attendance", "Event"}, {"Learning", "Topic"},
    {"WorshipEvents", "Event Name"}, {"PickLists", "TitlesPickList"}, {"DictUsers", "Password Hash"},
};
// For each table in the order above: w reads and writes, r only reads, - neither.
inline const std::pair<const char*, const char*> RightsOfGroups[] = {
    {"Administrative", "wwwwwwwww"},
    {"ZzHead", "wwwwwwwww"},
    {"Full Access", "wwwwwwww-"},
    {"Full Access without Contributions", "www-wwww-"},
    {"General Access", "wwwwwwww-"},
    {"General Access without Contributions", "www-wwww-"},
    {"Front Desk Full Access", "www-wwww-"},
    {"Front Desk Limited Access", "www-wwww-"},
    {"Attendance Only", "rr--w--r-"},
    {"Christian Learning Only", "rr--rw-r-"},
    {"Worship Planner Only", "rr--r-wr-"},
    {"Read Only Full Access", "rrrrrrrr-"},
    {"Read Only Full Access without Contributions", "rrr-rrrr-"},
    {"Read Only General Access", "rrrrrrrr-"},
    {"Read Only General Access without Contributions", "rrr-rrrr-"},
};

// Checks the rights of `group` on every table of RightsTables through `runs`.
inline void expectTableRights(const char* group, const char* rights, const std::function<bool(const QString&, const QVariantList&)>& runs)
{
    for (size_t i = 0; i < std::size(RightsTables); ++i) {
        const QString table = qel::db::Dialect::quote(QString::fromLatin1(RightsTables[i].first));
        const QString field = qel::db::Dialect::quote(QString::fromLatin1(RightsTables[i].second));
        const bool reads = rights[i] != '-';
        const bool writes = rights[i] == 'w';
        SCOPED_TRACE(std::string(group) + ", " + RightsTables[i].first);
        EXPECT_EQ(runs(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}), reads);
        EXPECT_EQ(runs(QStringLiteral("SELECT MAX(%2) FROM %1").arg(table, field), {}), reads);
        EXPECT_EQ(runs(QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" i, %1 x WHERE i.\"Goes By\" = ?").arg(table),
                       {QStringLiteral("Bob")}),
                  reads);
        EXPECT_EQ(runs(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, field), {}), writes);
        EXPECT_EQ(runs(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE 1 = 0").arg(table, field), {}), writes);
        EXPECT_EQ(runs(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table), {}), writes);
    }
}

} // namespace qel::test
