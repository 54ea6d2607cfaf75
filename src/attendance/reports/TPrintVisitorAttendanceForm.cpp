/*
 * Builds the visitor report from the form's event, date range and affiliation, with rows from
 * VisitorCounts and the line shade of the workstation's local preferences.
 */
#include "attendance/reports/TPrintVisitorAttendanceForm.h"

#include "attendance/reports/AttendanceCounts.h"
#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"

using namespace qel::core;

namespace qel::attendance {

TPrintVisitorAttendanceForm::TPrintVisitorAttendanceForm(qel::db::Connection& connection, QWidget* parent)
    : AttendanceReportForm(connection, QStringLiteral("Print Visitor Attendance"), parent)
{
    setObjectName(QStringLiteral("PrintVisitorAttendanceForm"));
}

DatedCountReport TPrintVisitorAttendanceForm::BuildReport()
{
    DatedCountReport report;
    report.title = QStringLiteral("Visitor Attendance Report");
    report.subtitles << EventRangeLine(Event(), StartDate(), EndDate());
    report.countHeading = QStringLiteral("Visitors");
    report.totalCaption = QStringLiteral("Total Visitors:");
    report.shadePercent = Program().GlobalLocalPreferences.LineShade();
    // Sets noughtIsACount, which the totals report leaves at its default.
    report.noughtIsACount = true;
    // The affiliation narrows the counts even though no subtitle names it.
    report.rows = VisitorCounts(connection(), Event(), StartDate(), EndDate(), Affiliation());
    return report;
}

} // namespace qel::attendance
