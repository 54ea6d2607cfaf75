/*
 * Fills a group's second list and heading: a user-date group shows its stored dates in short form,
 * each keeping its QDate under Qt::UserRole, and other groups show their plain items.
 * GroupItemValue reads back what FillGroupItems stored, so both must agree on which groups are
 * user-date groups.
 */
#include "attendance/entry/GroupItemsList.h"

#include "platform/text/ShortDate.h"

#include <QLabel>
#include <QListWidget>

namespace qel::attendance {

bool FillGroupItems(qel::db::Connection& connection, AttendanceGroup group, QLabel& heading, QListWidget& list)
{
    if (!IsUserDateGroup(group)) {
        heading.setText(GroupListHeading(group));
        list.addItems(GroupListItems(connection, group));
        return true;
    }
    const QList<QDate> dates = StoredUserDates(connection, group);
    if (dates.isEmpty())
        return false;
    // The heading is set only once dates exist, so a user-date group with none leaves both heading
    // and list untouched.
    heading.setText(GroupListHeading(group));
    for (const QDate& date : dates) {
        auto* item = new QListWidgetItem(qel::text::shortDateText(date), &list);
        item->setData(Qt::UserRole, date);
    }
    return true;
}

QVariant GroupItemValue(AttendanceGroup group, const QListWidgetItem& item)
{
    return IsUserDateGroup(group) ? item.data(Qt::UserRole) : QVariant(item.text());
}

} // namespace qel::attendance
