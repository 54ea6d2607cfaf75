#pragma once

// The shape of the two attendance clean-ups that run when their window opens: count the rows
// to delete, say so when there are none, ask with the count, delete them in one statement and
// tell what was done, with the label following along.

#include "platform/ui/ActivatedDialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::attendance {

class AttendanceCleanupForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(AttendanceCleanupForm)

public:
    void FormShow() override;
    // The count, the question and the removal: what the window does as soon as it is up.
    void Run();

    QLabel* lblStatus = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    struct Cleanup {
        QString caption;
        std::function<qint64(qel::db::Connection&)> count;
        std::function<int(qel::db::Connection&)> remove;
        QString nothingFound;   // when there is nothing to delete
        QString what;           // "duplicate attendance row": the counted rows, singular
        QString whatPlural;
    };
    AttendanceCleanupForm(qel::db::Connection& connection, Cleanup cleanup, QWidget* parent);

private:
    qel::db::Connection& connection_;
    Cleanup cleanup_;
};

} // namespace qel::attendance
