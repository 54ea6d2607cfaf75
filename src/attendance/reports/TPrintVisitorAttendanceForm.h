#pragma once

// "Print Visitor Attendance": the visitor counts of one event over a date range, optionally of one
// affiliation, with their total.

#include "attendance/reports/AttendanceReportForm.h"

namespace qel::attendance {

class TPrintVisitorAttendanceForm : public AttendanceReportForm {
    Q_OBJECT
    Q_DISABLE_COPY(TPrintVisitorAttendanceForm)

public:
    explicit TPrintVisitorAttendanceForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    DatedCountReport BuildReport() override;
};

} // namespace qel::attendance
