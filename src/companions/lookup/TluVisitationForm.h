#pragma once

// The lookup program's visits viewer: the visits of the member on the main window, newest first,
// with the visitor's comments, read-only. A group without rights to the visits gets "You do not
// have rights to use Visitation." and an empty window; comments stay hidden from the groups that
// may not read comments.

#include <QDialog>

#include <memory>

class DatasetGrid;
class QPlainTextEdit;
class RecordNavigator;

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

class TluVisitationForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TluVisitationForm)

public:
    TluVisitationForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent = nullptr);
    ~TluVisitationForm() override;

    // False (after the warning) when the group may not use the visits.
    bool FormActivate();
    void SwitchDateOrder();

    qel::db::Table& table() const { return *table_; }
    DatasetGrid* Grid = nullptr;
    QPlainTextEdit* CommentsMemo = nullptr;
    RecordNavigator* Navigator = nullptr;

protected:
    void done(int result) override;

private:
    qel::db::Table& individuals_;
    std::unique_ptr<qel::db::Table> table_;
};
