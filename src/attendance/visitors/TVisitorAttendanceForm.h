#pragma once

// "Visitor Attendance": the head counts of visitors per date, event and affiliation, edited in a
// grid over the shared visitor table, filtered by event and affiliation, and printed through the
// visitor attendance report.
//
// The main window creates it, shows it modally and frees it.

#include "members/popups/PersonGridForm.h"
#include "platform/db/Table.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::attendance {

class TVisitorAttendanceForm : public members::PersonGridForm {
    Q_OBJECT
    Q_DISABLE_COPY(TVisitorAttendanceForm)

public:
    static inline const QString Caption = QStringLiteral("Visitor Attendance");

    explicit TVisitorAttendanceForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TVisitorAttendanceForm() override;

    // Replaceable by tests: the pick-list editor and the report window.
    std::function<void(int listNumber)> EditPickList;
    std::function<void()> OpenReport;

    // The grid's layout file: "VisAttGrid.Ini" in the data folder.
    static QString LayoutFile();

    void FormShow() override;
    bool FormClose() override;
    // "Set filters" filters on the event and affiliation boxes; "Clear filters" shows every row.
    void FilterButtonClick();

    qel::ui::EditableGrid* VisAttGrid = nullptr;
    QComboBox* FilterEventCombo = nullptr;
    QComboBox* FilterAffiliationCombo = nullptr;
    QPushButton* FilterButton = nullptr;
    QPushButton* EditEventsButton = nullptr;
    QPushButton* EditAffiliationsButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void emptyFilterBoxes();
};

} // namespace qel::attendance
