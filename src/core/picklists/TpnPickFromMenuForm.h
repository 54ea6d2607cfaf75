#pragma once

// The multi-pick dialog: the caller creates it, calls Execute with the kind of list to show, reads
// the chosen values from SelectionsList (in the order added, duplicates possible) and frees it.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace qel::core {

class TpnPickFromMenuForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TpnPickFromMenuForm)

public:
    explicit TpnPickFromMenuForm(QWidget* parent = nullptr);

    // Kind 1 membership status, 2 offices, 3 SS classes, 4 talents, 5 activities, 6 User 1,
    // 7 User 2, 8 family status. Another kind returns at once without showing anything.
    int Execute(int kind);
    // Everything Execute does before showing the window; false for an unknown kind.
    bool Prepare(int kind);
    int Kind() const { return kind_; }

    QListWidget* PickList() const { return pickList_; }
    QListWidget* SelectionsList() const { return selectionsList_; }
    QStringList Selections() const;

    void AddPicks();            // "Add picks to list"
    void RemoveSelectedItem();  // "Remove selected item"

private:
    int kind_ = 0;
    QLabel* pickLabel_ = nullptr;
    QListWidget* pickList_ = nullptr;
    QListWidget* selectionsList_ = nullptr;
};

} // namespace qel::core
