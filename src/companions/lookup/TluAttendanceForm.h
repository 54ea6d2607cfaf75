#pragma once

// The lookup program's attendance viewer: the dates and events of the member on the main window,
// read-only, with an event filter (a bound value, so any text of an event works) and the order of
// the dates switched by a click on the "Event Date" title.

#include <QDialog>

#include <memory>

class DatasetGrid;
class QComboBox;
class QPushButton;
class RecordNavigator;

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

class TluAttendanceForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TluAttendanceForm)

public:
    static constexpr int HelpContext = 11;

    // `individuals` is the main window's individual table, whose current member is shown.
    TluAttendanceForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent = nullptr);
    ~TluAttendanceForm() override;

    void FormActivate();
    void FilterButtonClick();
    // The click on the "Event Date" title: newest first, then back.
    void SwitchDateOrder();

    qel::db::Table& table() const { return *table_; }
    QComboBox* EventsCombo = nullptr;
    QPushButton* FilterButton = nullptr;
    DatasetGrid* Grid = nullptr;
    RecordNavigator* Navigator = nullptr;

protected:
    void done(int result) override;

private:
    qel::db::Table& individuals_;
    std::unique_ptr<qel::db::Table> table_;
};
