#pragma once

// What each user group may do with the tables of a set, written down as data. The dataset layer
// enforces it through GroupRightsPolicy.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

enum class TableAccess { None, Read, ReadWrite };

enum class ModuleScope { AllModules, Attendance, ChristianLearning, WorshipPlanner };

struct GroupRights {
    const char* group;
    bool mayChange;     // post and delete
    bool contributions; // open the contribution tables
    bool comments;      // read and write the comment fields
    bool phones;        // read and change the stored phone numbers and their "Confidential" flags
    ModuleScope scope;  // the "Only" groups reach their module's tables and read families and people
};

// The rights of a group by its exact name; a group that is not listed gets the rights of
// "Full Access without Contributions", as the menus treat any other group.
GroupRights RightsOfGroup(const QString& group);

// What `rights` allow on a table of the set (name without extension, any case).
TableAccess TableAccessOf(const GroupRights& rights, const QString& table);

// True for the comment fields that the "General Access" groups may neither read nor write.
bool IsCommentField(const QString& table, const QString& field);

// The phone numbers of households and people and their "Confidential" flags, which the
// "Front Desk Limited Access" group may neither read nor change.
bool IsPhoneNumberField(const QString& table, const QString& field);
bool IsPhoneConfidentialField(const QString& table, const QString& field);

// The writes every session makes whatever its group may change, named here once: the backup
// record ("BackupInfo": the sessions and records counted, the backup dates), which every group
// writes, and the totals the giving breakdown computes afresh and stores on every run ("Total
// Givers", "Total Given" and "Range Display" of "GivingBreakdown"), which every group that may read
// the table writes. Table locks write nothing of the set: they are lock files beside a local set
// and advisory locks of a server.
bool IsBookkeepingTable(const QString& table);
bool IsBookkeepingWrite(const QString& table, const QStringList& fields);

// Whether the windows offer the comments to the group of the user logged in (ProgramState's
// UserGroup). They ask the group, not the connection's rights: a set whose engine keeps no rights
// still keeps the comments from the two general-access groups.
bool UserGroupMayAccessComments();

// The groups whose rights restrict nothing: every table, every field, every statement.
bool MayChangeEverything(const GroupRights& rights);

// Tables of the contributions.
bool IsContributionTable(const QString& table);

} // namespace qel::core
