/*
 * Holds each user group's rights as a table of data and answers the questions the rights policy
 * asks: which rights a group name gets, which access it has to a table, and which tables and
 * fields count as contributions, comments, phone numbers or bookkeeping. Table and field names are
 * matched without regard to case, after the table name is first mapped to its catalogue name.
 * Group names are matched exactly. TableAccessOf applies its rules in a fixed order, so the first
 * rule that covers a table decides its access.
 */
#include "GroupRights.h"

#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace qel::core {

namespace {

// Each row gives the group name, then whether it may change records, open contributions, use
// comments and use phone numbers, and last the modules it reaches.
constexpr std::array<GroupRights, 15> Rights = {{
    {"Administrative", true, true, true, true, ModuleScope::AllModules},
    {"ZzHead", true, true, true, true, ModuleScope::AllModules},
    {"Full Access", true, true, true, true, ModuleScope::AllModules},
    {"Full Access without Contributions", true, false, true, true, ModuleScope::AllModules},
    {"General Access", true, true, false, true, ModuleScope::AllModules},
    {"General Access without Contributions", true, false, false, true, ModuleScope::AllModules},
    {"Front Desk Full Access", true, false, true, true, ModuleScope::AllModules},
    {"Front Desk Limited Access", true, false, true, false, ModuleScope::AllModules},
    {"Attendance Only", true, false, true, true, ModuleScope::Attendance},
    {"Christian Learning Only", true, false, true, true, ModuleScope::ChristianLearning},
    {"Worship Planner Only", true, false, true, true, ModuleScope::WorshipPlanner},
    {"Read Only Full Access", false, true, true, true, ModuleScope::AllModules},
    {"Read Only Full Access without Contributions", false, false, true, true, ModuleScope::AllModules},
    {"Read Only General Access", false, true, false, true, ModuleScope::AllModules},
    {"Read Only General Access without Contributions", false, false, false, true, ModuleScope::AllModules},
}};

// Any group not in the table gets these rights, which are the same as those of "Full Access
// without Contributions". Its empty name never passes MayChangeEverything.
const GroupRights OtherGroup = {"", true, false, true, true, ModuleScope::AllModules};

// Case-insensitive, so "visitorattendance" matches "VISITORATTENDANCE". An empty list gives false.
bool listed(const QString& table, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (table.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// When the schema catalogue knows the table, its catalogue name is used; otherwise the name stays
// as given.
QString bareName(const QString& table)
{
    if (const auto* def = schema::findTable(table))
        return def->name;
    return table;
}

// The tables a module-only group works in.
bool isModuleTable(ModuleScope scope, const QString& table)
{
    switch (scope) {
    case ModuleScope::Attendance:
        return listed(table, {"Attendance", "VISITORATTENDANCE"});
    case ModuleScope::ChristianLearning:
        return listed(table, {"Learning", "LearningTM", "LearningTD"});
    case ModuleScope::WorshipPlanner:
        return listed(table, {"WorshipEvents", "WorshipEventElements", "WorshipGroups", "WorshipPraise",
                              "WorshipTemplates", "WorshipTemplateElements"});
    case ModuleScope::AllModules:
        return true;
    }
    // Reached only if scope holds a value outside the enum.
    return false;
}

bool isDictionaryTable(const QString& table)
{
    return listed(table, {schema::SchemaInfoTable, schema::GroupsTable, schema::UsersTable, schema::PropertiesTable});
}

} // namespace

GroupRights RightsOfGroup(const QString& group)
{
    // The comparison is exact and case-sensitive, so "full access" gets OtherGroup's rights.
    for (const auto& r : Rights)
        if (group == QLatin1String(r.group))
            return r;
    return OtherGroup;
}

bool UserGroupMayAccessComments()
{
    return RightsOfGroup(Program().UserGroup).comments;
}

bool IsContributionTable(const QString& table)
{
    return listed(bareName(table), {"ContribRecords", "ContribSplits", "ContribPledges", "GivingBreakdown"});
}

bool IsCommentField(const QString& table, const QString& field)
{
    const QString t = bareName(table);
    auto is = [&](const char* tableName, const char* fieldName) {
        return t.compare(QLatin1String(tableName), Qt::CaseInsensitive) == 0
            && field.compare(QLatin1String(fieldName), Qt::CaseInsensitive) == 0;
    };
    return is("FamilyRecords", "Family Comments") || is("Individuals", "Comments")
        || is("Visits", "Visitor Comments") || is("Archive", "Confidential Comments");
}

namespace {

bool isField(const QString& table, const QString& field, const char* tableName,
             std::initializer_list<const char*> fieldNames)
{
    if (bareName(table).compare(QLatin1String(tableName), Qt::CaseInsensitive) != 0)
        return false;
    for (const char* name : fieldNames)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool IsPhoneNumberField(const QString& table, const QString& field)
{
    return isField(table, field, "FamilyRecords", {"Home Phone", "alt Home Phone"})
        || isField(table, field, "Individuals", {"Work Phone", "Fax", "Cell", "Pager", "Other Phone"});
}

bool IsPhoneConfidentialField(const QString& table, const QString& field)
{
    return isField(table, field, "FamilyRecords", {"Home Phone Confidential", "alt Home Phone Confidential"})
        || isField(table, field, "Individuals", {"Work Phone Confidential", "Fax Confidential", "Cell Confidential",
                                                 "Pager Confidential", "Other Phone Confidential"});
}

bool IsBookkeepingTable(const QString& table)
{
    return listed(bareName(table), {"BackupInfo"});
}

bool IsBookkeepingWrite(const QString& table, const QStringList& fields)
{
    if (IsBookkeepingTable(table))
        return true;
    // An empty field list is no bookkeeping write unless the table is "BackupInfo". Every field
    // must be a breakdown total: {"Total Given"} on GivingBreakdown is true, but adding any other
    // field makes it false.
    return !fields.isEmpty() && std::all_of(fields.begin(), fields.end(), [&](const QString& field) {
        return isField(table, field, "GivingBreakdown", {"Total Givers", "Total Given", "Range Display"});
    });
}

bool MayChangeEverything(const GroupRights& rights)
{
    // Only these two names count; the flags in a row play no part.
    return QLatin1String(rights.group) == QLatin1String("Administrative")
        || QLatin1String(rights.group) == QLatin1String("ZzHead");
}

// For example, "Attendance Only" gets ReadWrite on "Attendance", Read on "Individuals" and on
// "PickLists", and None on "Learning". Because the dictionary rule comes first, "Full Access" gets
// None on the users table.
TableAccess TableAccessOf(const GroupRights& rights, const QString& table)
{
    const QString t = bareName(table);
    if (isDictionaryTable(t)) {
        if (MayChangeEverything(rights))
            return TableAccess::ReadWrite;
        // Every program reads which version wrote the set before it opens anything of it.
        return listed(t, {schema::SchemaInfoTable}) ? TableAccess::Read : TableAccess::None;
    }
    if (IsBookkeepingTable(t))
        return TableAccess::ReadWrite;
    // Every window reads the pick lists.
    if (listed(t, {"PickLists"}))
        return rights.mayChange && rights.scope == ModuleScope::AllModules ? TableAccess::ReadWrite
                                                                            : TableAccess::Read;
    // This check runs before the scope check, so a group without contributions gets None on these
    // tables whatever its module.
    if (IsContributionTable(t) && !rights.contributions)
        return TableAccess::None;
    const TableAccess granted = rights.mayChange ? TableAccess::ReadWrite : TableAccess::Read;
    if (rights.scope == ModuleScope::AllModules || isModuleTable(rights.scope, t))
        return granted;
    // Attendance is one of the main tables that every session opens at start, so the other module
    // groups read it too.
    if (listed(t, {"FamilyRecords", "Individuals", "Attendance"}))
        return TableAccess::Read;
    return TableAccess::None;
}

} // namespace qel::core
