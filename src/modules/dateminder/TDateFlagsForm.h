#pragma once

// "Date Minder": the people whose birthday, anniversary, baptism, joining or user date falls on a
// range of days of one month, from today to the kind's day count ahead by default. Any month and
// range of days can be viewed with "Refresh view".

#include "platform/ui/ActivatedDialog.h"

#include <QDate>

#include <functional>
#include <memory>

class QCalendarWidget;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableView;

namespace qel::core {
class TPreferences;
}
namespace qel::db {
class Connection;
class Query;
} // namespace qel::db
namespace qel::ui {
class DataTableModel;
}

namespace qel::modules {

class TDateFlagsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TDateFlagsForm)

public:
    TDateFlagsForm(qel::db::Connection& connection, qel::core::TPreferences& preferences, QWidget* parent = nullptr,
                   const QDate& today = QDate::currentDate());
    ~TDateFlagsForm() override;

    void FormShow() override;

    // The month, starting and ending days for the chosen kind, from today.
    void DisplayInfo();
    // Lists the people of the chosen kind, month and days.
    void DoQuery();
    void SetUpGrid();
    void DateComboChange();
    void RefreshButtonClick();
    void DateFlagPrefsButtonClick();

    qel::db::Query& Results() { return *tbSQL_; }

    // Opens the preferences dialog; tests put a stand-in here.
    std::function<void()> OpenPreferences;

    QCalendarWidget* Calendar = nullptr;
    QComboBox* DateCombo = nullptr;
    QComboBox* MonthCombo = nullptr;
    QSpinBox* StartDayEdit = nullptr;
    QSpinBox* EndDayEdit = nullptr;
    QTableView* Grid = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* DateFlagPrefsButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    qel::db::Connection& connection_;
    qel::core::TPreferences& preferences_;
    const QDate today_;
    std::unique_ptr<qel::db::Query> tbSQL_;
    ui::DataTableModel* model_ = nullptr;
};

} // namespace qel::modules
