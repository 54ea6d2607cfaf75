/*
 * Maps each PickListId to its position, its memo field name and the program-state member that
 * holds its items. Three parallel tables, indexed by the enum's value, do the mapping, so their
 * order must follow the enum declaration. FamilyStatus, the last enumerator, has no entry in any
 * table; at() on its index 21 throws std::out_of_range. The editor's numbers 1 to 18 are the first
 * 18 positions.
 */
#include "core/picklists/PickLists.h"

#include "core/ProgramState.h"

namespace qel::core {

namespace {

constexpr std::array<PickListId, PickListCount> allLists{
    PickListId::MemStat,       PickListId::SS,          PickListId::Offices,
    PickListId::Talents,       PickListId::Activities,  PickListId::User1,
    PickListId::User2,         PickListId::Affiliation, PickListId::MarStat,
    PickListId::User4,         PickListId::Joining,     PickListId::Titles,
    PickListId::Archive,       PickListId::AttendanceEvents, PickListId::Organizations,
    PickListId::CastRoles,     PickListId::ifDecisions, PickListId::ifMaterials,
    PickListId::Members,       PickListId::ContribAccounts, PickListId::OfficesPosition,
};

constexpr std::array<const char*, PickListCount> memoNames{
    "MemStatPickList",     "SSPickList",          "OfficesPickList",
    "TalentsPickList",     "ActivitiesPickList",  "User1PickList",
    "User2PickList",       "AffiliationPickList", "MarStatPickList",
    "User4PickList",       "JoiningPickList",     "TitlesPickList",
    "ArchivePickList",     "AttendanceEventsPickList", "OrganizationsPickList",
    "CastRolesPickList",   "ifDecisionsPickList", "ifMaterialsPickList",
    "MembersPickList",     "ContribAccountsPickList", "OfficesPositionPickList",
};

// Depends on the enumerators keeping their declared values 0, 1, 2, ... in the order of the
// tables.
int indexOf(PickListId id)
{
    return static_cast<int>(id);
}

} // namespace

const std::array<PickListId, PickListCount>& AllPickLists()
{
    return allLists;
}

QString PickListMemoName(PickListId id)
{
    // User4 has index 9, so this returns "User4PickList".
    return QString::fromLatin1(memoNames.at(indexOf(id)));
}

std::optional<PickListId> PickListOfEditorNumber(int listNumber)
{
    // Editor number 1 is MemStat and number 18 is ifMaterials; 0, 19 and above give nothing.
    if (listNumber < 1 || listNumber > EditorListCount)
        return std::nullopt;
    return allLists.at(listNumber - 1);
}

std::optional<int> EditorNumberOfPickList(PickListId id)
{
    // Members has index 18, which gives number 19; that is past EditorListCount, so it has no
    // editor number.
    const int number = indexOf(id) + 1;
    if (number > EditorListCount)
        return std::nullopt;
    return number;
}

QStringList& PickListItems(PickListId id)
{
    // A pointer-to-member table in the same order as allLists, built once at compile time.
    static constexpr std::array<QStringList ProgramState::*, PickListCount> lists{
        &ProgramState::MemStatPickList, &ProgramState::SSPickList, &ProgramState::OfficesPickList,
        &ProgramState::TalentsPickList, &ProgramState::ActivitiesPickList, &ProgramState::User1PickList,
        &ProgramState::User2PickList, &ProgramState::AffiliationPickList, &ProgramState::MarStatPickList,
        &ProgramState::User4PickList, &ProgramState::JoiningPickList, &ProgramState::TitlesPickList,
        &ProgramState::ArchivePickList, &ProgramState::AttendanceEventsPickList, &ProgramState::OrganizationsPickList,
        &ProgramState::CastRolesPickList, &ProgramState::ifDecisionsPickList, &ProgramState::ifMaterialsPickList,
        &ProgramState::MembersPickList, &ProgramState::ContribAccountsPickList, &ProgramState::OfficesPositionPickList,
    };
    // Applies the member pointer to the one Program() object; the returned reference lives as long
    // as the program state does.
    return Program().*lists.at(indexOf(id));
}

} // namespace qel::core
