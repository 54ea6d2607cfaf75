#pragma once

// "Select Members List from Membership Status Pick List Items": which membership statuses count
// as members in the clerk's report. A status may be added twice; Esc removes the selected item.
// OK replaces the members list and writes it to the pick-list row; any other way out changes
// nothing.

#include <QDialog>
#include <QStringList>

namespace qel::core {
class PickListStore;
}
class QListWidget;
class QPushButton;

namespace qel::modules {

class TSelectMembersListForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSelectMembersListForm)

public:
    explicit TSelectMembersListForm(qel::core::PickListStore& store, QWidget* parent = nullptr);

    void FormActivate();
    // "Add picks to list": every selected status, top to bottom, also one listed already.
    void CopyToButtonClick();
    void RemoveItemButtonClick();
    void EditListButtonClick();
    // False, after the message, when the list cannot be written; nothing is changed then.
    bool OKButtonClick();

    QStringList Selections() const;

    QListWidget* PickList = nullptr;
    QListWidget* SelectionsList = nullptr;
    QPushButton* CopyToButton = nullptr;
    QPushButton* RemoveItemButton = nullptr;
    QPushButton* EditListButton = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    qel::core::PickListStore& store_;
};

} // namespace qel::modules
