/*
 * Binds reference aliases to members of the single program state, so an alias and PickListItems
 * name the very same list object. Assigning through either one changes what the other sees. Each
 * reference is bound once, when the inline variable is initialised, so the program state must
 * exist by then and outlive every use. Titles, Organizations and the family statuses have no alias
 * here.
 */
#pragma once

// Other names by which the windows reach the program-wide pick lists; each is the program state's
// list of the same memo (MembershipStatusList is MemStatPickList, ...).

#include "core/ProgramState.h"

namespace qel::core {

inline QStringList& MembershipStatusList = Program().MemStatPickList;
inline QStringList& SSClassList = Program().SSPickList;
inline QStringList& OfficesList = Program().OfficesPickList;
inline QStringList& TalentsList = Program().TalentsPickList;
inline QStringList& ActivitiesList = Program().ActivitiesPickList;
inline QStringList& User1List = Program().User1PickList;
inline QStringList& User2List = Program().User2PickList;
inline QStringList& AffiliationList = Program().AffiliationPickList;
inline QStringList& MaritalStatusList = Program().MarStatPickList;
inline QStringList& User4List = Program().User4PickList;
inline QStringList& JoiningMethodsList = Program().JoiningPickList;
inline QStringList& ArchiveReasonsList = Program().ArchivePickList;
inline QStringList& AttendanceEventsList = Program().AttendanceEventsPickList;
inline QStringList& CastRolesList = Program().CastRolesPickList;
// The interest-file lists keep their "if" prefix only in the program state's member names.
inline QStringList& DecisionsList = Program().ifDecisionsPickList;
inline QStringList& MaterialsList = Program().ifMaterialsPickList;
inline QStringList& MembersList = Program().MembersPickList;
inline QStringList& ContribAccountsList = Program().ContribAccountsPickList;
inline QStringList& OfficePositionsList = Program().OfficesPositionPickList;

} // namespace qel::core
