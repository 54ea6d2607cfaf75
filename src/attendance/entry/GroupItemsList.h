#pragma once

// The second list of a group of names, as attendance entry and the attendance forms show it: the
// heading over it and its items, the stored dates of a user-date group each carrying its date.

#include "attendance/entry/AttendanceGroups.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace qel::attendance {

// False, with the list left empty, when a user-date group has no date stored: the window then
// says NoDatesSavedText and goes back to all names.
bool FillGroupItems(qel::db::Connection& connection, AttendanceGroup group, QLabel& heading, QListWidget& list);

// What a chosen item selects: the date of a user-date group, the text otherwise.
QVariant GroupItemValue(AttendanceGroup group, const QListWidgetItem& item);

} // namespace qel::attendance
