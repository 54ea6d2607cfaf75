#pragma once

// The window of the visitor attendance and attendance totals reports: a date range, an event and
// optionally an affiliation, and the print column: the printer and its font, where the report goes
// (printer, screen preview or a PDF file), the status row and Abort. "&Print report" refuses a
// missing date or event, then builds the report of the window that derives from this one and
// sends it.

#include "attendance/reports/DatedCountReport.h"
#include "platform/ui/ActivatedDialog.h"

#include <QFont>

#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrintColumn;
}
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
}

namespace qel::attendance {

class AttendanceReportForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(AttendanceReportForm)

public:
    ~AttendanceReportForm() override;

    // Both dates today, the boxes filled from the pick lists and emptied, the printer shown, the
    // font Times New Roman of 12 points. Run when the window is first shown.
    void FormShow() override;
    void PrintButtonClick();

    // What the boxes hold: the event text, and the affiliation when one is typed or chosen.
    QString Event() const;
    std::optional<QString> Affiliation() const;
    QDate StartDate() const;
    QDate EndDate() const;
    const QFont& PrinterFont() const;

    // The report of the window's choices, read from the set.
    virtual DatedCountReport BuildReport() = 0;

    // Its LastRun is the outcome of the last "&Print report" that ran the report.
    widgets::PrintColumn* Column = nullptr;

    ui::DateEdit* StartDateEdit = nullptr;
    ui::DateEdit* EndDateEdit = nullptr;
    QComboBox* EventCombo = nullptr;
    QComboBox* AffiliationCombo = nullptr;
    QLineEdit* PrinterEdit = nullptr;
    QLineEdit* FontEdit = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    AttendanceReportForm(qel::db::Connection& connection, const QString& caption, QWidget* parent);
    qel::db::Connection& connection() const { return connection_; }

private:
    qel::db::Connection& connection_;
};

} // namespace qel::attendance
