#pragma once

// A record view: the fields of one table, one row at a time, each in its own box, with a navigator
// under them. Enter in a box moves to the next box (after the last, back to the first). Closing
// over a change not saved asks whether to save it (a refused save keeps the dialog open); the
// navigator's cancel asks before it gives up the changes of a row.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <initializer_list>

namespace qel::db {
class Table;
}
namespace qel::ui {
class FieldBinder;
}

namespace qel::widgets {

class RecordNavigator;

class RecordViewForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordViewForm)

public:
    // One box of the view. With `items` the box is a drop-down of them (taking other text too
    // with `freeText`); `upperCase` turns typed letters to capitals; a `phone` box keeps the
    // number whole and in the stored form (KeepPhoneWhole).
    struct Field {
        const char* objectName;
        QString label;
        QString fieldName;
        QStringList items = {};
        bool freeText = true;
        bool upperCase = false;
        bool phone = false;
    };

    // `table` is open and stays open; the boxes follow the order of `fields`.
    RecordViewForm(qel::db::Table& table, const QString& caption, std::initializer_list<Field> fields,
                   QWidget* parent = nullptr);

    RecordNavigator* Navigator = nullptr;

    // The box of the first field, where a new row is typed from.
    QWidget* FirstBox() const { return boxes_.value(0); }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qel::db::Table& table_;
    QList<QWidget*> boxes_;
};

} // namespace qel::widgets
