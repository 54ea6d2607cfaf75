#pragma once

#include <QDialog>
#include <QStringList>

namespace qel::core {
class PickListStore;
}
class QListWidget;

namespace qel::printing {

// "Select Membership Status List items": which membership statuses count as members. OK replaces
// the members list with "Your Selections" and writes it to the pick-list row.
class TPickMultipleMemStatForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPickMultipleMemStatForm)

public:
    explicit TPickMultipleMemStatForm(qel::core::PickListStore& store, QWidget* parent = nullptr);

    // Fills both lists: the membership-status pick list and the members list.
    void FormActivate();
    // "Add picks to list": the selected statuses not in "Your Selections" yet, in list order.
    void AddPicks();
    // "Remove selected item".
    void RemoveSelectedItem();
    // "Edit Pick List": the pick-list editor on the membership statuses, then the list again.
    void EditPickList();
    // "&OK": false, after the message, when the list cannot be written; nothing is changed then.
    bool OKButtonClick();

    QListWidget* PickList() const { return pickList_; }
    QListWidget* SelectionsList() const { return selections_; }
    QStringList Selections() const;

private:
    qel::core::PickListStore& store_;
    QListWidget* pickList_ = nullptr;
    QListWidget* selections_ = nullptr;
};

// "Members List": shows the membership statuses that count as members; "Pick items for list" sets
// them. Closed with its close button.
class TMembersListForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMembersListForm)

public:
    explicit TMembersListForm(qel::core::PickListStore& store, QWidget* parent = nullptr);

    void FormActivate();
    // "Pick items for list".
    void PickItemsClick();

    QListWidget* MembersListBox() const { return list_; }

private:
    qel::core::PickListStore& store_;
    QListWidget* list_ = nullptr;
};

// Preferences > Members list of the print-names window: the members list on the current set.
void OpenMembersList(QWidget* owner);

} // namespace qel::printing
