#include "core/picklists/TpnPickFromMenuForm.h"

#include "core/PersonFieldLists.h"
#include "core/picklists/PickListCaptions.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "platform/ui/NamedWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qel::core {

namespace {

struct ListInfo {
    QString caption;
    QString listLabel;
    const QStringList* items;
};

std::optional<ListInfo> listInfo(PickListId list)
{
    const auto user = [](int field, PickListId id) {
        const QString caption = UserFieldCaption(field);
        return ListInfo{QStringLiteral("Pick ") + caption, caption + QStringLiteral(" Pick List"),
                        &PickListItems(id)};
    };
    switch (list) {
    case PickListId::MemStat: return ListInfo{"Pick Membership Status", "Membership Status Pick List", &PickListItems(list)};
    case PickListId::Offices: return ListInfo{"Pick Offices", "Offices Pick List", &PickListItems(list)};
    case PickListId::SS: return ListInfo{"Pick SS Class/Division", "SS Pick List", &PickListItems(list)};
    case PickListId::Talents: return ListInfo{"Pick Talents", "Talents Pick List", &PickListItems(list)};
    case PickListId::Activities: return ListInfo{"Pick Activities", "Activities Pick List", &PickListItems(list)};
    case PickListId::User1: return user(1, list);
    case PickListId::User2: return user(2, list);
    case PickListId::FamilyStatus: return ListInfo{"Pick Family Status", "Family Status Pick List", &FamilyStatusList};
    case PickListId::ifDecisions:
        return ListInfo{"Select Decisions Made...", "Decisions Pick List", &PickListItems(list)};
    case PickListId::ifMaterials:
        return ListInfo{"Select Materials Received...", "Materials Received Pick List", &PickListItems(list)};
    default: return std::nullopt;
    }
}


} // namespace

TpnPickFromMenuForm::TpnPickFromMenuForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("pnPickFromMenuForm"));

    pickLabel_ = new QLabel(this);
    pickLabel_->setObjectName(QStringLiteral("PickListLabel"));
    pickList_ = new QListWidget(this);
    pickList_->setObjectName(QStringLiteral("PickList"));
    pickList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pickLabel_->setBuddy(pickList_);

    auto* selectionsLabel = new QLabel(QStringLiteral("Your Selections"), this);
    selectionsList_ = new QListWidget(this);
    selectionsList_->setObjectName(QStringLiteral("SelectionsList"));
    // Dragging puts the selections in order; nothing comes in from another list.
    selectionsList_->setDragDropMode(QAbstractItemView::InternalMove);
    selectionsList_->setDefaultDropAction(Qt::MoveAction);
    selectionsList_->installEventFilter(this);
    selectionsLabel->setBuddy(selectionsList_);

    QPushButton* add = qel::ui::namedButton(this, QStringLiteral("AddPicksButton"), QStringLiteral("Add picks to list"));
    connect(add, &QPushButton::clicked, this, &TpnPickFromMenuForm::AddPicks);
    QPushButton* remove = qel::ui::namedButton(this, QStringLiteral("RemoveItemButton"), QStringLiteral("Remove selected item"));
    connect(remove, &QPushButton::clicked, this, &TpnPickFromMenuForm::RemoveSelectedItem);
    removeButton_ = remove;
    editListButton_ = qel::ui::namedButton(this, QStringLiteral("EditListButton"), QStringLiteral("Edit pick list items"));
    connect(editListButton_, &QPushButton::clicked, this, &TpnPickFromMenuForm::EditPickListItems);
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    QPushButton* ok = qel::ui::namedButton(this, QStringLiteral("OKButton"), QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(pickLabel_, 0, 0);
    layout->addWidget(selectionsLabel, 0, 1);
    layout->addWidget(pickList_, 1, 0);
    layout->addWidget(selectionsList_, 1, 1);
    layout->addWidget(add, 2, 0);
    layout->addWidget(remove, 2, 1);
    layout->addWidget(editListButton_, 3, 0, Qt::AlignLeft);
    layout->addWidget(ok, 3, 1, Qt::AlignRight);
    resize(480, 380);
}

bool TpnPickFromMenuForm::Prepare(PickListId list)
{
    const auto info = listInfo(list);
    if (!info)
        return false;
    list_ = list;
    setWindowTitle(info->caption);
    pickLabel_->setText(info->listLabel);
    selectionsList_->clear();
    fillPickList();
    editListButton_->setVisible(editorList().has_value());
    return true;
}

void TpnPickFromMenuForm::fillPickList()
{
    pickList_->clear();
    if (!list_)
        return;
    if (const auto info = listInfo(*list_))
        pickList_->addItems(*info->items);
}

std::optional<int> TpnPickFromMenuForm::editorList() const
{
    // Only the interest file's lists are edited from here.
    if (list_ == PickListId::ifDecisions || list_ == PickListId::ifMaterials)
        return EditorNumberOfPickList(*list_);
    return std::nullopt;
}

void TpnPickFromMenuForm::SetSelections(const QStringList& items)
{
    selectionsList_->clear();
    selectionsList_->addItems(items);
}

void TpnPickFromMenuForm::EditPickListItems()
{
    const auto list = editorList();
    if (!list || !EditPickList)
        return;
    EditPickList(*list);
    fillPickList();
}

bool TpnPickFromMenuForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == selectionsList_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveSelectedItem();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TpnPickFromMenuForm::Execute(PickListId list)
{
    if (!Prepare(list))
        return QDialog::Rejected;
    return exec();
}

QStringList TpnPickFromMenuForm::Selections() const
{
    QStringList chosen;
    for (int i = 0; i < selectionsList_->count(); ++i)
        chosen.append(selectionsList_->item(i)->text());
    return chosen;
}

void TpnPickFromMenuForm::AddPicks()
{
    for (int i = 0; i < pickList_->count(); ++i) {
        if (pickList_->item(i)->isSelected())
            selectionsList_->addItem(pickList_->item(i)->text());
    }
}

void TpnPickFromMenuForm::RemoveSelectedItem()
{
    const int row = selectionsList_->currentRow();
    if (row >= 0 && selectionsList_->item(row)->isSelected())
        delete selectionsList_->takeItem(row);
}

} // namespace qel::core
