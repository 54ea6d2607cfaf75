/*
 * Two dialogs edit which membership statuses count as members. TMembersListForm only shows the
 * current MembersList; its button opens TPickMultipleMemStatForm and then reloads from
 * MembersList, so whatever the picker stored is visible when it closes. The picker fills its left
 * list from MembershipStatusList and its right list from MembersList, moves selected statuses
 * across, and on OK passes "Your Selections" to StoreMembersList with the same store.
 * OpenMembersList builds that store on the data module's pick-list table, and the store exists
 * only while the members dialog is shown.
 */
#include "printing/dialogs/TMembersListForm.h"

#include "core/data/TDM.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListsTableStore.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/MembersListEditing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::printing {

TPickMultipleMemStatForm::TPickMultipleMemStatForm(PickListStore& store, QWidget* parent)
    : QDialog(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("PickMultipleMemStatForm"));
    setWindowTitle(QStringLiteral("Select Membership Status List items"));
    pickList_ = qel::ui::named(new QListWidget(this), "PickList");
    // Extended selection lets several statuses be marked with Shift or Ctrl and moved in one
    // AddPicks call.
    pickList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    selections_ = qel::ui::named(new QListWidget(this), "SelectionsList");
    // A double-click runs AddPicks on the whole current selection, which the click has just set to
    // the double-clicked item.
    connect(pickList_, &QListWidget::itemDoubleClicked, this, &TPickMultipleMemStatForm::AddPicks);

    // Builds a named button and wires it to a member slot, so each grid row below stays one line.
    const auto button = [this](const char* name, const char* caption, void (TPickMultipleMemStatForm::*slot)()) {
        QPushButton* b = qel::ui::namedButton(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Membership Status Pick List "), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Your Selections"), this), 0, 1);
    grid->addWidget(pickList_, 1, 0);
    grid->addWidget(selections_, 1, 1);
    grid->addWidget(button("AddPicksButton", "Add picks to list", &TPickMultipleMemStatForm::AddPicks), 2, 0);
    grid->addWidget(button("RemoveItemButton", "Remove selected item", &TPickMultipleMemStatForm::RemoveSelectedItem), 2, 1);
    grid->addWidget(button("EditPickListButton", "Edit Pick List", &TPickMultipleMemStatForm::EditPickList), 3, 0);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); });
    grid->addLayout(buttons, 3, 1);
    resize(480, 380);
    // Loads both lists once, from the global lists as they stand when the dialog is built.
    FormActivate();
}

void TPickMultipleMemStatForm::FormActivate()
{
    // Each list is cleared before filling, so a second call does not append the items again.
    pickList_->clear();
    pickList_->addItems(MembershipStatusList);
    selections_->clear();
    selections_->addItems(MembersList);
}

QStringList TPickMultipleMemStatForm::Selections() const
{
    return ListItems(*selections_);
}

void TPickMultipleMemStatForm::AddPicks()
{
    // A status listed twice would count for nothing more, and a blank line of the pick list is
    // no status.
    QStringList chosen = Selections();
    // Example: pick list "Member", "", "Visitor", all selected, with "Member" already chosen, adds
    // only "Visitor". `chosen` grows as items are added, so the same text selected twice is added
    // once.
    for (int i = 0; i < pickList_->count(); ++i) {
        const QString item = pickList_->item(i)->text();
        if (pickList_->item(i)->isSelected() && !item.trimmed().isEmpty() && !chosen.contains(item)) {
            selections_->addItem(item);
            chosen << item;
        }
    }
}

void TPickMultipleMemStatForm::RemoveSelectedItem()
{
    printing::RemoveSelectedItem(*selections_);
}

void TPickMultipleMemStatForm::EditPickList()
{
    // The pick-list widget is passed along so the editor can act on the list shown here.
    EditMembershipStatuses(store_, this, *pickList_);
}

bool TPickMultipleMemStatForm::OKButtonClick()
{
    return StoreMembersList(store_, Selections(), windowTitle());
}

TMembersListForm::TMembersListForm(PickListStore& store, QWidget* parent)
    : QDialog(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("MembersListForm"));
    setWindowTitle(QStringLiteral("Members List"));
    list_ = qel::ui::named(new QListWidget(this), "MembersListBox");
    QPushButton* pick = qel::ui::namedButton(this, QStringLiteral("PickItemsButton"), QStringLiteral("Pick items for list"));
    connect(pick, &QPushButton::clicked, this, &TMembersListForm::PickItemsClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Membership statuses that count as members"), this));
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pick);
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, {},
                             {.closeRole = qel::ui::CloseRole::Accept, .buttons = qel::ui::RowButtons::CloseOnly});
    layout->addLayout(buttons);
    resize(300, 360);
    FormActivate();
}

void TMembersListForm::FormActivate()
{
    list_->clear();
    list_->addItems(MembersList);
}

void TMembersListForm::PickItemsClick()
{
    // The picker lives on the stack only for the modal show; FormActivate runs afterwards whether
    // it closed by OK or Cancel.
    TPickMultipleMemStatForm pick(store_, this);
    qel::ui::showModal(pick);
    FormActivate();
}

void OpenMembersList(QWidget* owner)
{
    // Without a data module or its pick-list table there is nothing to read or store, so nothing
    // is shown.
    if (!Program().DM || !Program().DM->tbPickLists)
        return;
    // The store wraps the table and, like the dialog, is destroyed when this call returns, so the
    // modal show must finish first.
    PickListsTableStore store(*Program().DM->tbPickLists);
    TMembersListForm members(store, owner);
    qel::ui::showModal(members);
}

} // namespace qel::printing
