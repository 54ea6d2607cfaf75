/*
 * Builds the attendance totals report from the form's event, date range and affiliation. It adds
 * the event and range line, then an affiliation line only when one is chosen, and takes its rows
 * from AttendanceTotals over the same four values. The base form asks for the report through
 * BuildReport.
 */
#include "attendance/reports/TPrintAttTotalsForm.h"

#include "attendance/reports/AttendanceCounts.h"
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"

using namespace qel::core;

namespace qel::attendance {

TPrintAttTotalsForm::TPrintAttTotalsForm(qel::db::Connection& connection, QWidget* parent)
    : AttendanceReportForm(connection, QStringLiteral("Print Attendance Totals"), parent)
{
    setObjectName(QStringLiteral("PrintAttTotalsForm"));
}

DatedCountReport TPrintAttTotalsForm::BuildReport()
{
    DatedCountReport report;
    report.title = QStringLiteral("Attendance Totals Report");
    report.subtitles << EventRangeLine(Event(), StartDate(), EndDate());
    // With no affiliation chosen, the report has the range line as its only subtitle, and
    // AttendanceTotals gets the empty value.
    if (const auto affiliation = Affiliation())
        report.subtitles << *affiliation + QStringLiteral(" affiliation");
    report.countHeading = QStringLiteral("# Attended");
    report.totalCaption = QStringLiteral("Total Attenders:");
    // The shade of the shared preferences (the visitor report takes the workstation's).
    report.shadePercent = Program().GlobalPreferences.LineShade();
    report.rows = AttendanceTotals(connection(), Event(), StartDate(), EndDate(), Affiliation());
    return report;
}

} // namespace qel::attendance
