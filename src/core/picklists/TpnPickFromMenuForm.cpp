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

struct KindInfo {
    QString caption;
    QString listLabel;
    const QStringList* items;
};

std::optional<KindInfo> kindInfo(int kind)
{
    const auto user = [](int field, PickListId id) {
        const QString caption = UserFieldCaption(field);
        return KindInfo{QStringLiteral("Pick ") + caption, caption + QStringLiteral(" Pick List"),
                        &PickListItems(id)};
    };
    switch (kind) {
    case 1: return KindInfo{"Pick Membership Status", "Membership Status Pick List", &PickListItems(PickListId::MemStat)};
    case 2: return KindInfo{"Pick Offices", "Offices Pick List", &PickListItems(PickListId::Offices)};
    case 3: return KindInfo{"Pick SS Class/Division", "SS Pick List", &PickListItems(PickListId::SS)};
    case 4: return KindInfo{"Pick Talents", "Talents Pick List", &PickListItems(PickListId::Talents)};
    case 5: return KindInfo{"Pick Activities", "Activities Pick List", &PickListItems(PickListId::Activities)};
    case 6: return user(1, PickListId::User1);
    case 7: return user(2, PickListId::User2);
    case 8: return KindInfo{"Pick Family Status", "Family Status Pick List", &FamilyStatusList};
    case TpnPickFromMenuForm::DecisionsKind:
        return KindInfo{"Select Decisions Made...", "Decisions Pick List", &PickListItems(PickListId::ifDecisions)};
    case TpnPickFromMenuForm::MaterialsKind:
        return KindInfo{"Select Materials Received...", "Materials Received Pick List",
                        &PickListItems(PickListId::ifMaterials)};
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

bool TpnPickFromMenuForm::Prepare(int kind)
{
    const auto info = kindInfo(kind);
    if (!info)
        return false;
    kind_ = kind;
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
    if (const auto info = kindInfo(kind_))
        pickList_->addItems(*info->items);
}

std::optional<int> TpnPickFromMenuForm::editorList() const
{
    if (kind_ == DecisionsKind)
        return EditorNumberOfPickList(PickListId::ifDecisions);
    if (kind_ == MaterialsKind)
        return EditorNumberOfPickList(PickListId::ifMaterials);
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

int TpnPickFromMenuForm::Execute(int kind)
{
    if (!Prepare(kind))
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
