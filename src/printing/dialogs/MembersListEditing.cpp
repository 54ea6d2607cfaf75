/*
 * Helpers for the members-list dialogs. They read a list box's texts, remove its selected item,
 * run the pick-list editor and then reload the statuses, and store the members list, putting the
 * old list back if the write fails.
 */
#include "printing/dialogs/MembersListEditing.h"

#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/TEditMenusForm.h"
#include "platform/ui/ErrorBox.h"

#include <QListWidget>

using namespace qel::core;

namespace qel::printing {

QStringList ListItems(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

void RemoveSelectedItem(QListWidget& list)
{
    if (QListWidgetItem* item = list.currentItem(); item && item->isSelected())
        delete item;
}

void EditMembershipStatuses(PickListStore& store, QWidget* owner, QListWidget& pickList)
{
    TEditMenusForm editor(store, owner);
    editor.Execute(1);
    // Cleared and refilled after the editor returns, so statuses added or renamed there appear in
    // the box.
    pickList.clear();
    pickList.addItems(MembershipStatusList);
}

bool StoreMembersList(PickListStore& store, const QStringList& members, const QString& caption)
{
    // This copy restores the in-memory list when the write reports failure. MembersList is
    // assigned before the save runs, so the save works on the new list.
    const QStringList before = MembersList;
    MembersList = members;
    const bool written = qel::ui::runShowingErrors(caption, [&store] { SavePickList(store, PickListId::Members); });
    if (!written)
        MembersList = before;
    return written;
}

} // namespace qel::printing
