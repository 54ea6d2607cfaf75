/*
 * Checks the table of group rights and the policy built on it. Each case looks up TableAccessOf
 * for a group's row from RightsOfGroup and a table name, then compares the result as text.
 * GroupRightsPolicy's refuse methods are read only for whether they return a value; a value means
 * the group may not do it. A group missing from the dictionary, such as "Deacons", still gets a
 * row: full writes, but no contributions.
 */
#include "core/users/GroupRights.h"
#include "core/users/GroupRightsPolicy.h"
#include "core/users/UserGroups.h"

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Turns an access level into a word, so a failing EXPECT_STREQ prints "read" or "write" instead of
// an enum number. The switch has no default, so a value outside the enumerators falls through to
// "?".
const char* accessText(TableAccess a)
{
    switch (a) {
    case TableAccess::None:
        return "none";
    case TableAccess::Read:
        return "read";
    case TableAccess::ReadWrite:
        return "write";
    }
    return "?";
}

} // namespace

TEST(GroupRightsTest, EachGroupReachesTheTablesOfItsRights)
{
    struct Case {
        const char* group;
        const char* table;
        TableAccess access;
    };
    // Some rows break the pattern. "BackupInfo" is writable even by a read-only group, because
    // every session writes its own count there. "Attendance" is readable by groups limited to
    // learning or worship because it is opened at start.
    const Case cases[] = {
        {"Administrative", "ContribRecords", TableAccess::ReadWrite},
        {"Administrative", "DictUsers", TableAccess::ReadWrite},
        {"ZzHead", "DictUsers", TableAccess::ReadWrite},
        {"Full Access", "ContribSplits", TableAccess::ReadWrite},
        {"Full Access", "DictUsers", TableAccess::None},
        {"Full Access without Contributions", "ContribRecords", TableAccess::None},
        {"Full Access without Contributions", "Individuals", TableAccess::ReadWrite},
        {"General Access without Contributions", "GivingBreakdown.ADT", TableAccess::None},
        {"Read Only Full Access", "ContribRecords", TableAccess::Read},
        {"Read Only Full Access", "FamilyRecords", TableAccess::Read},
        {"Read Only General Access without Contributions", "ContribPledges", TableAccess::None},
        {"Read Only General Access", "PickLists", TableAccess::Read},
        {"Read Only General Access", "BackupInfo", TableAccess::ReadWrite}, // every session counts itself
        {"Attendance Only", "Attendance", TableAccess::ReadWrite},
        {"Attendance Only", "VisitorAttendance", TableAccess::ReadWrite},
        {"Attendance Only", "Individuals", TableAccess::Read},
        {"Attendance Only", "Learning", TableAccess::None},
        {"Christian Learning Only", "LearningTD", TableAccess::ReadWrite},
        {"Christian Learning Only", "FamilyRecords", TableAccess::Read},
        {"Christian Learning Only", "Offices", TableAccess::None},
        {"Christian Learning Only", "Attendance", TableAccess::Read}, // a main table, opened at start
        {"Worship Planner Only", "Attendance", TableAccess::Read},
        {"Worship Planner Only", "WorshipTemplateElements", TableAccess::ReadWrite},
        {"Worship Planner Only", "ContribRecords", TableAccess::None},
        {"Front Desk Limited Access", "Individuals", TableAccess::ReadWrite},
        {"Front Desk Full Access", "ContribRecords", TableAccess::None},
        {"Deacons", "Individuals", TableAccess::ReadWrite}, // any other group: no contributions
        {"Deacons", "ContribRecords", TableAccess::None},
    };
    // Text is compared instead of enum values, so the failure message names both levels.
    for (const auto& c : cases)
        EXPECT_STREQ(accessText(TableAccessOf(RightsOfGroup(QString::fromLatin1(c.group)), QString::fromLatin1(c.table))),
                     accessText(c.access))
            << c.group << " on " << c.table;

    // Every group of the dictionary has its own row of rights.
    for (const auto& g : AllUserGroups())
        EXPECT_STREQ(RightsOfGroup(QString::fromLatin1(g.name)).group, g.name);
}

TEST(GroupRightsTest, PolicyRefusesWhatTheGroupMayNotDo)
{
    // A read-only group may open contribution tables and read comments, but adding or deleting
    // rows is refused.
    const GroupRightsPolicy readOnly(QStringLiteral("Read Only Full Access"));
    EXPECT_TRUE(readOnly.refusePost(QStringLiteral("FamilyRecords"), {QStringLiteral("Family Name")}).has_value());
    EXPECT_TRUE(readOnly.refuseDelete(QStringLiteral("Individuals")).has_value());
    EXPECT_FALSE(readOnly.refuseOpen(QStringLiteral("ContribRecords")).has_value());
    EXPECT_FALSE(readOnly.refuseRead(QStringLiteral("Individuals"), QStringLiteral("Comments")).has_value());

    const GroupRightsPolicy general(QStringLiteral("General Access"));
    EXPECT_TRUE(general.refuseRead(QStringLiteral("Individuals"), QStringLiteral("Comments")).has_value());
    // The field name is matched without regard to case: "family comments" is refused like "Family
    // Comments".
    EXPECT_TRUE(general.refuseRead(QStringLiteral("FamilyRecords"), QStringLiteral("family comments")).has_value());
    // "Quick Comments" is readable, so a field is withheld only when its whole name matches, not
    // when it merely contains "Comments".
    EXPECT_FALSE(general.refuseRead(QStringLiteral("Individuals"), QStringLiteral("Quick Comments")).has_value());
    // A post is refused when any one of its fields is withheld. The same post without "Family
    // Comments" passes.
    EXPECT_TRUE(general.refusePost(QStringLiteral("FamilyRecords"), {QStringLiteral("Family Name"),
                                                                     QStringLiteral("Family Comments")})
                    .has_value());
    EXPECT_FALSE(general.refusePost(QStringLiteral("FamilyRecords"), {QStringLiteral("Family Name")}).has_value());

    const GroupRightsPolicy noContributions(QStringLiteral("Full Access without Contributions"));
    // The group without contributions cannot open "ContribSplits", while "Individuals" stays open
    // to it.
    EXPECT_TRUE(noContributions.refuseOpen(QStringLiteral("ContribSplits")).has_value());
    EXPECT_FALSE(noContributions.refuseOpen(QStringLiteral("Individuals")).has_value());
}
