/*
 * Binds the generic clean-up window to the duplicate count and removal. It passes the caption, the
 * message for none found, and the singular and plural row names in the order of Cleanup's fields.
 */
#include "attendance/utilities/TAttElimDupesForm.h"

#include "attendance/utilities/AttendanceRepairs.h"

namespace qel::attendance {

TAttElimDupesForm::TAttElimDupesForm(qel::db::Connection& connection, QWidget* parent)
    : AttendanceCleanupForm(connection,
                            {QStringLiteral("Eliminate attendance duplicates"), attendancerepairs::CountDuplicates,
                             attendancerepairs::RemoveDuplicates, QStringLiteral("No duplicate attendance rows were found."),
                             QStringLiteral("duplicate attendance row"), QStringLiteral("duplicate attendance rows")},
                            parent)
{
    setObjectName(QStringLiteral("AttElimDupesForm"));
}

} // namespace qel::attendance
