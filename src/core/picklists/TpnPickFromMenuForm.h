#pragma once

// The multi-pick dialog: the caller creates it, calls Execute with the list to show, reads
// the chosen values from SelectionsList (in the order added, duplicates possible) and frees it.
// The selections can start filled (SetSelections), are put in order by dragging and lose their
// current item to the Delete key. Lists the pick-list editor keeps offer "Edit pick list items".

#include "core/picklists/PickLists.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qel::core {

class TpnPickFromMenuForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TpnPickFromMenuForm)

public:
    explicit TpnPickFromMenuForm(QWidget* parent = nullptr);

    // The lists offered: membership status, offices, SS classes, talents, activities, User 1,
    // User 2, family status, and the interest file's decisions made and materials received.
    // Another list returns at once without showing anything.
    int Execute(PickListId list);
    // Everything Execute does before showing the window; false for a list not offered.
    bool Prepare(PickListId list);
    std::optional<PickListId> List() const { return list_; }

    QListWidget* PickList() const { return pickList_; }
    QListWidget* SelectionsList() const { return selectionsList_; }
    QStringList Selections() const;

    // Replaces the selections (after Prepare).
    void SetSelections(const QStringList& items);

    void AddPicks();            // "Add picks to list"
    void RemoveSelectedItem();  // "Remove selected item"
    // "Edit pick list items": the pick-list editor on the list, then the list reloaded.
    void EditPickListItems();
    // The pick-list editor on one list (the program's editor unless a test replaces it).
    std::function<void(int listNumber)> EditPickList;
    QPushButton* EditListButton() const { return editListButton_; }
    QPushButton* RemoveItemButton() const { return removeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pick-list editor's number of the list; nothing when the editor does not keep it.
    std::optional<int> editorList() const;
    void fillPickList();

    std::optional<PickListId> list_;
    QPushButton* editListButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QLabel* pickLabel_ = nullptr;
    QListWidget* pickList_ = nullptr;
    QListWidget* selectionsList_ = nullptr;
};

} // namespace qel::core
