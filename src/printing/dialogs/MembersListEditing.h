#pragma once

// What the two dialogs that choose the members list (the statuses that count as members) share:
// the list box's items, taking an item off, the pick-list editor on the statuses and storing the
// list.

#include <QStringList>

namespace qel::core {
class PickListStore;
}
class QListWidget;
class QWidget;

namespace qel::printing {

QStringList ListItems(const QListWidget& list);
// Deletes the current item when it is selected.
void RemoveSelectedItem(QListWidget& list);
// The pick-list editor on the membership statuses, then `pickList` filled with them again.
void EditMembershipStatuses(qel::core::PickListStore& store, QWidget* owner, QListWidget& pickList);
// Makes `members` the members list and writes it to the pick-list row; false, after the message
// under `caption`, when it cannot be written, and the list stays as it was.
bool StoreMembersList(qel::core::PickListStore& store, const QStringList& members, const QString& caption);

} // namespace qel::printing
