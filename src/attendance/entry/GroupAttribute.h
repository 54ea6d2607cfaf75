#pragma once

// What makes a person a member of an attendance group, given to someone just added through quick
// name entry so that the group, read again, lists them.

#include "attendance/entry/AttendanceGroups.h"

namespace qel::core {
class TDM;
}

namespace qel::attendance {

// Gives person `indivId` the chosen `item` of `group`: the Sunday-school class or membership
// status of the person's row, or a row of Offices, Talents, Activities, User1, User2 or QuickList
// (through the data module's tables and their record rules). All names, regular attenders and the
// user-date groups give nothing. False when the person is not stored.
bool GiveGroupAttribute(qel::core::TDM& dm, AttendanceGroup group, qint32 indivId, const QString& item);

} // namespace qel::attendance
