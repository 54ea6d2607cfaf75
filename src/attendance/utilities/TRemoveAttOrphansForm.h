#pragma once

// "Remove attendance orphans": the attendance rows of people no longer on file go after a
// question that counts them.

#include "attendance/utilities/AttendanceCleanupForm.h"

namespace qel::attendance {

class TRemoveAttOrphansForm : public AttendanceCleanupForm {
    Q_OBJECT

public:
    explicit TRemoveAttOrphansForm(qel::db::Connection& connection, QWidget* parent = nullptr);
};

} // namespace qel::attendance
