#pragma once

// "Print Attendance Totals": for one event and a date range, how many people were marked present
// on each date the event was held, optionally only people of one affiliation, with the total.

#include "attendance/reports/AttendanceReportForm.h"

namespace qel::attendance {

class TPrintAttTotalsForm : public AttendanceReportForm {
    Q_OBJECT
    Q_DISABLE_COPY(TPrintAttTotalsForm)

public:
    explicit TPrintAttTotalsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    DatedCountReport BuildReport() override;
};

} // namespace qel::attendance
