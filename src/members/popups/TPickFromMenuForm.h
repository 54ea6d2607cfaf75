#pragma once

// The pick-from-list window of the person page: the person's items of one of the five per-person
// lists (offices, talents, activities, User 1, User 2), added from the matching pick list.
//
// The caller creates it, calls Execute with the list and frees it. The window's own table of that
// list holds the rows of the person the shared individuals stood on when it was prepared (its title
// names them), and is open only while the window shows.

#include "core/picklists/PickLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QListWidget;
class QPushButton;

namespace qel::db {
class Table;
}
namespace qel::ui {
class DataTableModel;
}
namespace qel::widgets {
class HeldPerson;
}

namespace qel::members {

class TPickFromMenuForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPickFromMenuForm)

public:
    explicit TPickFromMenuForm(QWidget* parent = nullptr);
    ~TPickFromMenuForm() override;

    // Shows the person's items of `list` modally; `indivId` is the person on screen, the one the
    // shared individuals stand on. Returns the modal result.
    int Execute(qel::core::PickListId list, qint32 indivId);
    // Everything Execute does before showing: the person held, titles, the pick list, the table
    // opened. False for a list other than the five per-person lists, or without a person.
    bool Prepare(qel::core::PickListId list);
    // The person the window was prepared for.
    const widgets::HeldPerson* Person() const { return held_.get(); }
    // Closes the list's table (what Execute does after the window closed).
    void Finish();

    qel::db::Table* table() const { return table_.get(); }
    // The item field of the list ("Office", "Talent", ...).
    QString itemField() const;

    // The pick-list editor on one list (the program's editor unless a test replaces it).
    std::function<void(int listNumber)> EditPickList;

    void CopyToButtonClick();
    void RemoveItemButtonClick();
    void EditListButtonClick();

    QLabel* ListLabel = nullptr;
    QListWidget* PickList = nullptr;
    QListView* SelectionsList = nullptr;
    QPushButton* CopyToButton = nullptr;
    QPushButton* RemoveItemButton = nullptr;
    QPushButton* EditListButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void fillPickList();

    std::optional<qel::core::PickListId> list_;
    std::unique_ptr<qel::db::Table> table_;
    qel::ui::DataTableModel* model_ = nullptr;
    // Last: it ends first, while the table it links is whole.
    std::unique_ptr<widgets::HeldPerson> held_;
};

} // namespace qel::members
