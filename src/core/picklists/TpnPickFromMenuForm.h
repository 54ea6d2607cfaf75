#pragma once

// The multi-pick dialog: the caller creates it, calls Execute with the kind of list to show, reads
// the chosen values from SelectionsList (in the order added, duplicates possible) and frees it.
// The selections can start filled (SetSelections), are put in order by dragging and lose their
// current item to the Delete key. Lists the pick-list editor keeps offer "Edit pick list items".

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

    // Kind 1 membership status, 2 offices, 3 SS classes, 4 talents, 5 activities, 6 User 1,
    // 7 User 2, 8 family status, and the interest file's 17 decisions made and 18 materials
    // received (the pick-list editor's numbers of those lists). Another kind returns at once
    // without showing anything.
    int Execute(int kind);
    enum { DecisionsKind = 17, MaterialsKind = 18 };
    // Everything Execute does before showing the window; false for an unknown kind.
    bool Prepare(int kind);
    int Kind() const { return kind_; }

    QListWidget* PickList() const { return pickList_; }
    QListWidget* SelectionsList() const { return selectionsList_; }
    QStringList Selections() const;

    // Replaces the selections (after Prepare).
    void SetSelections(const QStringList& items);

    void AddPicks();            // "Add picks to list"
    void RemoveSelectedItem();  // "Remove selected item"
    // "Edit pick list items": the pick-list editor on the kind's list, then the list reloaded.
    void EditPickListItems();
    // The pick-list editor on one list (the program's editor unless a test replaces it).
    std::function<void(int listNumber)> EditPickList;
    QPushButton* EditListButton() const { return editListButton_; }
    QPushButton* RemoveItemButton() const { return removeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pick-list editor's number of the kind's list; nothing when the editor does not keep it.
    std::optional<int> editorList() const;
    void fillPickList();

    int kind_ = 0;
    QPushButton* editListButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QLabel* pickLabel_ = nullptr;
    QListWidget* pickList_ = nullptr;
    QListWidget* selectionsList_ = nullptr;
};

} // namespace qel::core
