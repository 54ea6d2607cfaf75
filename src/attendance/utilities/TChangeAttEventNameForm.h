#pragma once

// "Change Attendance Event/Date": every date and event of the attendance rows once; the chosen
// pair's rows get another date and event in one update after a question that counts them.

#include "attendance/utilities/AttendanceRepairs.h"
#include "platform/ui/ActivatedDialog.h"

#include <optional>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qel::ui {
class DateEdit;
}

namespace qel::attendance {

class TChangeAttEventNameForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TChangeAttEventNameForm)

public:
    static inline const QString Caption = QStringLiteral("Change Attendance Event/Date");
    explicit TChangeAttEventNameForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override;
    void FillPairsList();
    void PairsListClick(int row);
    void MakeChangesClick();

    QListWidget* lbPairs = nullptr;
    ui::DateEdit* dtNewDate = nullptr;
    QComboBox* cbNewEvent = nullptr;
    QProgressBar* ProgBar = nullptr;
    QPushButton* btnMakeChanges = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

private:
    qel::db::Connection& connection_;
    QList<attendancerepairs::EventPair> pairs_; // as stored, in the list's order
    std::optional<attendancerepairs::EventPair> chosen_;
};

} // namespace qel::attendance
