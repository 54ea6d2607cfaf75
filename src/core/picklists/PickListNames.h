#pragma once

// The names by which the windows reach the program-wide pick lists. Each name is the list of one
// memo field; the two names of a list are the same list.

#include "core/picklists/PickLists.h"

inline QStringList& MemStatPickList() { return PickListItems(PickListId::MemStat); }
inline QStringList& SSPickList() { return PickListItems(PickListId::SS); }
inline QStringList& OfficesPickList() { return PickListItems(PickListId::Offices); }
inline QStringList& TalentsPickList() { return PickListItems(PickListId::Talents); }
inline QStringList& ActivitiesPickList() { return PickListItems(PickListId::Activities); }
inline QStringList& User1PickList() { return PickListItems(PickListId::User1); }
inline QStringList& User2PickList() { return PickListItems(PickListId::User2); }
inline QStringList& AffiliationPickList() { return PickListItems(PickListId::Affiliation); }
inline QStringList& MarStatPickList() { return PickListItems(PickListId::MarStat); }
inline QStringList& User4PickList() { return PickListItems(PickListId::User4); }
inline QStringList& JoiningPickList() { return PickListItems(PickListId::Joining); }
inline QStringList& TitlesPickList() { return PickListItems(PickListId::Titles); }
inline QStringList& ArchivePickList() { return PickListItems(PickListId::Archive); }
inline QStringList& AttendanceEventsPickList() { return PickListItems(PickListId::AttendanceEvents); }
inline QStringList& OrganizationsPickList() { return PickListItems(PickListId::Organizations); }
inline QStringList& CastRolesPickList() { return PickListItems(PickListId::CastRoles); }
inline QStringList& ifDecisionsPickList() { return PickListItems(PickListId::ifDecisions); }
inline QStringList& ifMaterialsPickList() { return PickListItems(PickListId::ifMaterials); }
inline QStringList& MembersPickList() { return PickListItems(PickListId::Members); }
inline QStringList& ContribAccountsPickList() { return PickListItems(PickListId::ContribAccounts); }
inline QStringList& OfficesPositionPickList() { return PickListItems(PickListId::OfficesPosition); }

// Other names of the same lists.
inline QStringList& MembershipStatusList() { return PickListItems(PickListId::MemStat); }
inline QStringList& SSClassList() { return PickListItems(PickListId::SS); }
inline QStringList& OfficesList() { return PickListItems(PickListId::Offices); }
inline QStringList& TalentsList() { return PickListItems(PickListId::Talents); }
inline QStringList& ActivitiesList() { return PickListItems(PickListId::Activities); }
inline QStringList& User1List() { return PickListItems(PickListId::User1); }
inline QStringList& User2List() { return PickListItems(PickListId::User2); }
inline QStringList& AffiliationList() { return PickListItems(PickListId::Affiliation); }
inline QStringList& MaritalStatusList() { return PickListItems(PickListId::MarStat); }
inline QStringList& User4List() { return PickListItems(PickListId::User4); }
inline QStringList& JoiningMethodsList() { return PickListItems(PickListId::Joining); }
inline QStringList& TitlesList() { return PickListItems(PickListId::Titles); }
inline QStringList& ArchiveReasonsList() { return PickListItems(PickListId::Archive); }
inline QStringList& AttendanceEventsList() { return PickListItems(PickListId::AttendanceEvents); }
inline QStringList& OrganizationsList() { return PickListItems(PickListId::Organizations); }
inline QStringList& CastRolesList() { return PickListItems(PickListId::CastRoles); }
inline QStringList& DecisionsList() { return PickListItems(PickListId::ifDecisions); }
inline QStringList& MaterialsList() { return PickListItems(PickListId::ifMaterials); }
inline QStringList& MembersList() { return PickListItems(PickListId::Members); }
inline QStringList& ContribAccountsList() { return PickListItems(PickListId::ContribAccounts); }
inline QStringList& OfficePositionsList() { return PickListItems(PickListId::OfficesPosition); }
