/*
 * Lets the user choose which of ten pick lists an iterative report runs over, which of its items
 * to run and in what order, a headline mode and an optional affiliation, all written into the
 * caller's Choice. Choosing a list refills the left box from that field's pick list and empties
 * the right one. The add, remove and sort buttons and drag-and-drop shape the right box. Finished
 * copies the items and headline mode only when something is chosen. done() then sets the
 * affiliation on acceptance or empties the items on cancel.
 */
#include "printing/dialogs/TIterativeReportsSelectionForm.h"

#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

namespace {

// Returns a reference to a program-wide list. Family statuses come from FamilyStatusList, not from
// Program(). The return after the switch covers a field value that no case lists.
const QStringList& listOf(IterativeField field)
{
    switch (field) {
    case IterativeField::MembershipStatus: return Program().MemStatPickList;
    case IterativeField::SSDept: return Program().SSPickList;
    case IterativeField::Office: return Program().OfficesPickList;
    case IterativeField::Talent: return Program().TalentsPickList;
    case IterativeField::Activity: return Program().ActivitiesPickList;
    case IterativeField::User1: return Program().User1PickList;
    case IterativeField::User2: return Program().User2PickList;
    case IterativeField::User4: return Program().User4PickList;
    case IterativeField::MaritalStatus: return Program().MarStatPickList;
    case IterativeField::FamilyStatus: return FamilyStatusList;
    }
    return Program().MemStatPickList;
}

} // namespace

TIterativeReportsSelectionForm::TIterativeReportsSelectionForm(Choice& choice, QWidget* parent)
    : QDialog(parent)
    , choice_(choice)
{
    setObjectName(QStringLiteral("IterativeReportsSelectionForm"));
    setWindowTitle(Caption);
    menu_ = qel::ui::named(new QComboBox(this), "MenuSelectCombo");
    // An entry's index selects from Fields in MenuSelectComboChange, so these entries and Fields
    // must stay in the same order. Entries 5 to 7 may be renamed by FormActivate.
    menu_->addItems({QStringLiteral("Membership Status"), QStringLiteral("SS Class/Division"),
                     QStringLiteral("Church Offices"), QStringLiteral("Talents"), QStringLiteral("Activities"),
                     QStringLiteral("User 1"), QStringLiteral("User 2"), QStringLiteral("User 4"),
                     QStringLiteral("Marital Status"), QStringLiteral("Family Status")});
    // activated fires only on a user choice, so FormActivate calls the slot itself after setting
    // the index.
    connect(menu_, &QComboBox::activated, this, &TIterativeReportsSelectionForm::MenuSelectComboChange);
    headline_ = qel::ui::named(new QComboBox(this), "HeadlineCombo");
    // The chosen index is cast to IterativeHeadline, so these entries must follow that enum's
    // order.
    headline_->addItems({QStringLiteral("Use headline as defined"), QStringLiteral("Append list item name to headline"),
                         QStringLiteral("Use list item name as headline")});
    affiliation_ = qel::ui::named(new QComboBox(this), "AffiliationCombo");

    items_ = qel::ui::named(new QListWidget(this), "ItemList");
    items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double-click adds every selected item, and the clicked item is among them.
    connect(items_, &QListWidget::itemDoubleClicked, this, &TIterativeReportsSelectionForm::AddSelectedItems);
    selected_ = qel::ui::named(new QListWidget(this), "SelectedList");
    selected_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Entries are put in order by dragging them within the list.
    selected_->setDragDropMode(QAbstractItemView::InternalMove);
    selected_->setDefaultDropAction(Qt::MoveAction);

    const auto button = [this](const char* name, const char* caption, void (TIterativeReportsSelectionForm::*slot)()) {
        QPushButton* b = qel::ui::namedButton(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    addSelected_ = button("AddSelectedButton", "Add selected items", &TIterativeReportsSelectionForm::AddSelectedItems);
    QPushButton* addAll = button("AddAllButton", "Add all items", &TIterativeReportsSelectionForm::AddAllItems);
    QPushButton* remove =
        button("RemoveSelectedButton", "Remove selected items", &TIterativeReportsSelectionForm::RemoveSelectedItems);
    QPushButton* removeAll = button("RemoveAllButton", "Remove all items", &TIterativeReportsSelectionForm::RemoveAllItems);
    QPushButton* sort = button("SortButton", "Sort items in alpha order", &TIterativeReportsSelectionForm::SortItems);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("List to run the report for"), this), 0, 0);
    grid->addWidget(menu_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Headline"), this), 0, 1);
    grid->addWidget(headline_, 1, 1);
    grid->addWidget(items_, 2, 0);
    grid->addWidget(selected_, 2, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(addSelected_);
    left->addWidget(addAll);
    grid->addLayout(left, 3, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(remove);
    right->addWidget(removeAll);
    right->addWidget(sort);
    grid->addLayout(right, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Only names of the affiliation"), this));
    bottom->addWidget(affiliation_, 1);
    // OK closes the dialog only when FinishedClick returns true.
    qel::ui::addOkCancel(*this, *bottom, [this] { return FinishedClick(); },
                         {.okText = QStringLiteral("Finished with selections")});
    grid->addLayout(bottom, 4, 0, 1, 2);
    resize(620, 460);
    FormActivate();
}

void TIterativeReportsSelectionForm::FormActivate()
{
    affiliation_->clear();
    affiliation_->addItem(QString());  // no affiliation: every name
    affiliation_->addItems(Program().AffiliationPickList);
    // Renames entries 5 to 7 to the user-field captions; i = 2 renames entry 7, "User 4". An empty
    // caption keeps the default name.
    for (int i = 0; i < 3; ++i) {
        static constexpr int captions[3] = {TPreferences::ufUser1, TPreferences::ufUser2, TPreferences::ufUser4};
        const QString caption = Program().GlobalPreferences.UserFieldCaptions(captions[i]);
        if (!caption.isEmpty())
            menu_->setItemText(5 + i, caption);
    }
    // Choices from a previous opening are dropped, and the dialog starts on the first list with an
    // empty right box.
    choice_.items.clear();
    menu_->setCurrentIndex(0);
    MenuSelectComboChange();
}

void TIterativeReportsSelectionForm::MenuSelectComboChange()
{
    // Clamped so that no current entry (-1) reads as the first list.
    const int index = qBound(0, menu_->currentIndex(), 9);
    choice_.field = Fields[index];
    items_->clear();
    // The right box is emptied because its items belong to the previous list.
    selected_->clear();
    items_->addItems(listOf(choice_.field));
}

QStringList TIterativeReportsSelectionForm::SelectedItems() const
{
    QStringList texts;
    for (int i = 0; i < selected_->count(); ++i)
        texts << selected_->item(i)->text();
    return texts;
}

void TIterativeReportsSelectionForm::AddSelectedItems()
{
    // Nothing stops duplicates: adding the same item twice lists it twice.
    for (int i = 0; i < items_->count(); ++i)
        if (items_->item(i)->isSelected())
            selected_->addItem(items_->item(i)->text());
}

void TIterativeReportsSelectionForm::AddAllItems()
{
    // Unlike adding selected items, this skips items that are blank or only spaces.
    for (int i = 0; i < items_->count(); ++i)
        if (!items_->item(i)->text().trimmed().isEmpty())
            selected_->addItem(items_->item(i)->text());
}

void TIterativeReportsSelectionForm::RemoveSelectedItems()
{
    // Deleting a QListWidgetItem takes it out of its list.
    qDeleteAll(selected_->selectedItems());
}

void TIterativeReportsSelectionForm::RemoveAllItems()
{
    selected_->clear();
}

void TIterativeReportsSelectionForm::SortItems()
{
    selected_->sortItems();
}

bool TIterativeReportsSelectionForm::FinishedClick()
{
    // An empty right box keeps the dialog open, with focus on the add button.
    if (selected_->count() == 0) {
        qel::ui::prompts().information(Caption, QStringLiteral("No items selected!"));
        addSelected_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    choice_.items.clear();
    // Empty texts are dropped, so a right box holding only blank entries passes with no items.
    for (const QString& item : SelectedItems())
        if (!item.isEmpty())
            choice_.items << item;
    // Clamped so that no current entry (-1) reads as the first headline mode.
    choice_.headlineMode = IterativeHeadline(std::max(headline_->currentIndex(), 0));
    return true;
}

void TIterativeReportsSelectionForm::done(int result)
{
    // Runs for both accept and reject. The blank first affiliation, or any cancel, leaves no
    // affiliation, and a cancel also empties the items.
    choice_.affiliation.reset();
    if (result == QDialog::Accepted && !affiliation_->currentText().isEmpty())
        choice_.affiliation = affiliation_->currentText();
    else if (result != QDialog::Accepted)
        choice_.items.clear();
    QDialog::done(result);
}

} // namespace qel::printing
