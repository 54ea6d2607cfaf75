#pragma once

// The program-wide pick lists: one list of texts per memo field of the one-row PickLists table,
// filled by LoadPickLists and changed by the pick-list editor, the importers and ResetPickLists.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qel::core {

// The lists in the order of the pick-list editor's numbers (1 to 18), then the three lists it does
// not edit, then the family statuses, a fixed list that no memo stores (the pick windows offer it).
enum class PickListId {
    MemStat,
    SS,
    Offices,
    Talents,
    Activities,
    User1,
    User2,
    Affiliation,
    MarStat,
    User4,
    Joining,
    Titles,
    Archive,
    AttendanceEvents,
    Organizations,
    CastRoles,
    ifDecisions,
    ifMaterials,
    Members,
    ContribAccounts,
    OfficesPosition,
    FamilyStatus,
};

inline constexpr int PickListCount = 21;
inline constexpr int EditorListCount = 18;

// Every stored list, in the order above.
const std::array<PickListId, PickListCount>& AllPickLists();

// The memo field that stores the list: "MemStatPickList", "ifDecisionsPickList", ...
QString PickListMemoName(PickListId id);

// The list that the pick-list editor shows under `listNumber` (1 to 18), and back.
std::optional<PickListId> PickListOfEditorNumber(int listNumber);
std::optional<int> EditorNumberOfPickList(PickListId id);

// The program-wide list of items (the Core list named after the memo) of a stored list.
QStringList& PickListItems(PickListId id);

} // namespace qel::core
