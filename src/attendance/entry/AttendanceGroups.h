#pragma once

// The groups of names that attendance entry marks from (the first fourteen, in the order of its
// group box) and that the attendance forms print (all fifteen, in the order of FormsGroups): what
// each offers in its second list, and the statement of its names. Every statement selects the
// same columns of Individuals and binds the chosen item, so any text (an apostrophe too) selects
// exactly the people who carry it.

#include "platform/db/Select.h"

#include <QDate>
#include <array>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qel::db {
class Connection;
}

namespace qel::attendance {

enum class AttendanceGroup {
    AllNames,
    RegularAttenders,
    SSClass,
    MembershipStatus,
    Offices,
    Talents,
    Activities,
    User1,
    User2,
    QuickListCategory,
    UserDate1,
    UserDate2,
    UserDate3,
    UserDate4,
    // The attendance forms only: every SS class of the pick list, one after the other.
    EverySSClass,
};
inline constexpr int AttendanceGroupCount = 14;

// The group box of the attendance forms window, item by item.
inline constexpr std::array<AttendanceGroup, 15> FormsGroups = {
    AttendanceGroup::AllNames,         AttendanceGroup::SSClass,    AttendanceGroup::EverySSClass,
    AttendanceGroup::MembershipStatus, AttendanceGroup::RegularAttenders, AttendanceGroup::Offices,
    AttendanceGroup::Talents,          AttendanceGroup::Activities, AttendanceGroup::User1,
    AttendanceGroup::User2,            AttendanceGroup::QuickListCategory, AttendanceGroup::UserDate1,
    AttendanceGroup::UserDate2,        AttendanceGroup::UserDate3,  AttendanceGroup::UserDate4,
};

inline AttendanceGroup GroupAt(int index) { return AttendanceGroup(index); }
// Groups 2 to 13 list items to choose from before their names are read.
bool GroupHasItems(AttendanceGroup group);
// Where the attendance forms may take several items of the second list at once (SS classes), each
// printed as a list of its own.
bool GroupTakesSeveralItems(AttendanceGroup group);
bool IsUserDateGroup(AttendanceGroup group);
// 0 to 3 for the user-date groups.
int UserDateNumber(AttendanceGroup group);
// The stored field of a user-date group: "User Date 1" to "User Date 4".
QString UserDateField(AttendanceGroup group);

// The caption of the user field a group is named after (User 1, User 2, User Date 1 to 4).
QString UserFieldCaption(AttendanceGroup group);

// The texts of the window, with the user-field captions of the shared preferences where a group
// is named after a user field.
QString GroupItemText(AttendanceGroup group);
QString GroupListHeading(AttendanceGroup group);
// "Processing ..." for the chosen item (the short date text for the user-date groups).
QString GroupHeading(AttendanceGroup group, const QString& item);
// "No dates saved in the <caption> field."
QString NoDatesSavedText(AttendanceGroup group);

// The items of the second list of groups 2 to 9: a pick list, or the quick-list categories.
QStringList GroupListItems(qel::db::Connection& connection, AttendanceGroup group);
// The distinct dates stored in the field of a user-date group (after 12/30/1899), in order.
QList<QDate> StoredUserDates(qel::db::Connection& connection, AttendanceGroup group);

// The names of the group: "Family ID Num", "Indiv ID Num", "Last Name", "Goes By", "First Name",
// "Title", "Suffix" and "Affiliation" of each person in it, once for every row of the second table
// that puts them there. `item` is the chosen text, or the chosen date of a user-date group; the
// first two groups take none; the every-class group takes one class, as the SS class group does.
qel::db::Select GroupSelect(const qel::db::Connection& connection, AttendanceGroup group, const QVariant& item = {});

// The filter of a names list on one affiliation (bound, and without regard to case).
qel::db::Filter AffiliationFilter(const QString& affiliation);

// The order the names list keeps and its typing search follows.
inline const QString NamesOrder = QStringLiteral("Last Name and Goes By Order");

} // namespace qel::attendance
