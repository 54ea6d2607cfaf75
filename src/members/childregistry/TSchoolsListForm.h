#pragma once

// "Schools List": the school list that every child registry chooses from, one school at a time
// with a navigator.

#include <QDialog>

namespace qel::db {
class Table;
}
class RecordNavigator;

class TSchoolsListForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSchoolsListForm)

public:
    // `schools` is open and stays open.
    explicit TSchoolsListForm(qel::db::Table& schools, QWidget* parent = nullptr);

    RecordNavigator* Navigator = nullptr;

protected:
    // A pending edit is posted when the window closes; a refused post keeps it open.
    void done(int result) override;

private:
    qel::db::Table& schools_;
};
