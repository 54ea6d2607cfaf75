#pragma once

// The pick-from-list window of the person page: the person's items of one of the five per-person
// lists (offices, talents, activities, User 1, User 2), added from the matching pick list.
//
// The caller creates it, calls Execute with the kind (1 to 5) and frees it. The window's own table
// of that kind is a detail of the shared individuals and is open only while the window shows.

#include <QDialog>

#include <functional>
#include <memory>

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

namespace qel::members {

class TPickFromMenuForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPickFromMenuForm)

public:
    enum Kind { pkOffices = 1, pkTalents, pkActivities, pkUser1, pkUser2 };

    explicit TPickFromMenuForm(QWidget* parent = nullptr);
    ~TPickFromMenuForm() override;

    // Shows the person's list of `kind` modally; `indivId` is the person on screen (the lists
    // follow the shared individuals' current row). Returns the modal result.
    int Execute(int kind, qint32 indivId);
    // Everything Execute does before showing: titles, the pick list, the table opened. False for
    // an unknown kind.
    bool Prepare(int kind);
    // Closes the kind's table (what Execute does after the window closed).
    void Finish();

    int PickKind() const { return kind_; }
    qel::db::Table* table() const { return table_.get(); }
    // The item field of the kind ("Office", "Talent", ...).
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

    int kind_ = 0;
    std::unique_ptr<qel::db::Table> table_;
    qel::ui::DataTableModel* model_ = nullptr;
};

} // namespace qel::members
