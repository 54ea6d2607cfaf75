/*
 * Binds the generic clean-up window to the orphan count and removal. It passes the caption, the
 * message for none found, and singular and plural names, in the order of Cleanup's fields.
 */
#include "attendance/utilities/TRemoveAttOrphansForm.h"

#include "attendance/utilities/AttendanceRepairs.h"

namespace qel::attendance {

TRemoveAttOrphansForm::TRemoveAttOrphansForm(qel::db::Connection& connection, QWidget* parent)
    : AttendanceCleanupForm(connection,
                            {QStringLiteral("Remove attendance orphans"), attendancerepairs::CountOrphans,
                             attendancerepairs::RemoveOrphans,
                             QStringLiteral("No attendance rows of people no longer on file were found."),
                             QStringLiteral("attendance row of a person no longer on file"),
                             QStringLiteral("attendance rows of people no longer on file")},
                            parent)
{
    setObjectName(QStringLiteral("RemoveAttOrphansForm"));
}

} // namespace qel::attendance
