#pragma once

// Other names by which the windows reach the program-wide pick lists; each is the Core list of
// the same memo (MembershipStatusList is MemStatPickList, ...).

#include "core/Core.h"

namespace qel::core {

inline QStringList& MembershipStatusList = MemStatPickList;
inline QStringList& SSClassList = SSPickList;
inline QStringList& OfficesList = OfficesPickList;
inline QStringList& TalentsList = TalentsPickList;
inline QStringList& ActivitiesList = ActivitiesPickList;
inline QStringList& User1List = User1PickList;
inline QStringList& User2List = User2PickList;
inline QStringList& AffiliationList = AffiliationPickList;
inline QStringList& MaritalStatusList = MarStatPickList;
inline QStringList& User4List = User4PickList;
inline QStringList& JoiningMethodsList = JoiningPickList;
inline QStringList& ArchiveReasonsList = ArchivePickList;
inline QStringList& AttendanceEventsList = AttendanceEventsPickList;
inline QStringList& CastRolesList = CastRolesPickList;
inline QStringList& DecisionsList = ifDecisionsPickList;
inline QStringList& MaterialsList = ifMaterialsPickList;
inline QStringList& MembersList = MembersPickList;
inline QStringList& ContribAccountsList = ContribAccountsPickList;
inline QStringList& OfficePositionsList = OfficesPositionPickList;

} // namespace qel::core
