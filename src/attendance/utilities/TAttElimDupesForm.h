#pragma once

// "Eliminate attendance duplicates": of the rows of one person, date and event (exactly as
// written) the lowest "Att ID Num" stays; the others go after a question that counts them.

#include "attendance/utilities/AttendanceCleanupForm.h"

namespace qel::attendance {

class TAttElimDupesForm : public AttendanceCleanupForm {
    Q_OBJECT

public:
    explicit TAttElimDupesForm(qel::db::Connection& connection, QWidget* parent = nullptr);
};

} // namespace qel::attendance
