#pragma once

// What the two quick-list windows that pick people share: the search box and grid over all the
// people of the set (the shared individuals, unlinked from the household and in name order while
// the window is open), the family member list on a right-button click, and the "Add  " menu that
// enters a new name through the quick name entry.

#include "platform/ui/ActivatedDialog.h"

class QAction;
class QToolButton;
namespace qel::widgets {
class SearchingList;
}

namespace qel::db {
class Table;
}

namespace qel::members {

class QLPeopleForm : public qel::ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(QLPeopleForm)

public:
    widgets::SearchingList* Names() const { return names_; }
    QToolButton* AddButton = nullptr;
    QAction* puAddAsNew = nullptr;
    QAction* puAddToExisting = nullptr;

    // The quick name entry (true: a name in a new family; false: in an existing one); the people
    // are shown in name order from the first again afterwards.
    void puAddClick(bool newFamily);
    // The right-button click on the grid: the household's member list with the person selected.
    void NamesListMouseUp();
    // The person the cursor stands on stays chosen, named in the search box, which takes the focus.
    void KeepChosenPerson();

protected:
    QLPeopleForm(const QString& searchCaption, QWidget* parent);
    // The people, unlinked from the household, in name order, on their first row.
    void showAllPeople();
    // The people linked to the household again.
    void relinkPeople();
    qel::db::Table& people() const;

    widgets::SearchingList* names_ = nullptr;
};

} // namespace qel::members
