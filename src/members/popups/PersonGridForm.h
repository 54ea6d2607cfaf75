#pragma once

// What the attendance and visitation windows share: a grid that edits one person's rows of a
// shared table (the person the shared individuals stood on when it opened, held by number: see
// HeldPerson), a navigator over it whose delete asks first, a click on the date title that flips
// the order by date, and a grid layout kept in an INI section.

#include "platform/ui/ActivatedDialog.h"

#include <QPointer>

#include <memory>

namespace qel::widgets {
class HeldPerson;
class RecordNavigator;
}

namespace qel::db {
class Table;
}
namespace qel::ui {
class EditableGrid;
}

namespace qel::members {

class PersonGridForm : public qel::ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(PersonGridForm)

public:
    // The grid's rows: the person's rows of `table` (a detail of the shared individuals).
    qel::db::Table& table() const { return *table_; }
    // The person the window shows the rows of; nothing before it first showed.
    const widgets::HeldPerson* Person() const { return held_.get(); }

    // A click on a column title: the date column flips between the two orders by date.
    void TitleClick(const QString& field);

protected:
    PersonGridForm(qel::db::Table& table, const QString& dateField, QWidget* parent);
    ~PersonGridForm() override;
    // Lets the person go (the table's earlier master comes back): a window's destructor does it
    // first, while the parts that follow the table are whole.
    void releasePerson();

    // Holds the person the shared individuals stand on: the grid's table shows their rows, and its
    // saves and the navigator's go their way, until the window ends.
    void holdPerson();
    // The person's "Goes By" and "Last Name", for the captions.
    QString personName() const;
    // The person was found gone: the window closes with nothing left to settle.
    bool personGone() const;
    // Saves a changed row being edited or inserted; false (after the user was told) when it was
    // refused.
    bool postPending();
    void setLayoutPlace(const QString& iniFile, const QString& section);
    void loadLayout();
    void saveLayout();

    qel::ui::EditableGrid* grid_ = nullptr;
    widgets::RecordNavigator* navigator_ = nullptr;

private:
    QPointer<qel::db::Table> table_;
    std::unique_ptr<widgets::HeldPerson> held_;
    QString dateField_;
    QString layoutFile_;
    QString layoutSection_;
};

} // namespace qel::members
