#pragma once

// What the attendance and visitation windows share: a grid that edits one person's rows of a
// shared table, a navigator over it whose delete asks first, a click on the date title that flips
// the order by date, and a grid layout kept in an INI section.

#include "platform/ui/ActivatedDialog.h"

#include <QPointer>

namespace qel::widgets {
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

    // A click on a column title: the date column flips between the two orders by date.
    void TitleClick(const QString& field);

protected:
    PersonGridForm(qel::db::Table& table, const QString& dateField, QWidget* parent);

    // The person's "Goes By" and "Last Name", for the captions.
    static QString personName();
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
    QString dateField_;
    QString layoutFile_;
    QString layoutSection_;
};

} // namespace qel::members
