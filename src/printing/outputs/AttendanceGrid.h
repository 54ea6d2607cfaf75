#pragma once

#include "printing/outputs/PersonLookups.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qel::printing {

class PrintRunContext;

// "Attendance Grid": a line per name with a mark under each grid date the person attended the
// chosen event, and the number of those dates.
void PrintAttendanceGrid(PrintRunContext& run);

// The two heading lines of the grid: the month line (the month's first three letters over the
// first date of each month) and the day line (two-digit days), each beginning with two tabs.
struct GridHeadings {
    QString months;
    QString days;
};
GridHeadings BuildGridHeadings(const QList<QDate>& dates);
// Prints the heading lines (the day line ending in "T" over the totals) in 7 points when the
// run's font is 10 points, else in 10 points; the run's font size is back afterwards.
void PrintGridHeadings(PrintRunContext& run, const GridHeadings& headings);
// A new page with the page headline and the grid headings when no line is left.
void GridPageBreak(PrintRunContext& run, const GridHeadings& headings);
// The number as decimal text of at least two digits.
QString PadTwoDigits(int number);

// Which grid dates the person attended `event` on (compared without regard to case, the first 20
// characters); a date attended twice is marked once.
QList<bool> GridMarks(const QList<QDate>& dates, const QList<PersonLookups::Attendance>& rows, const QString& event);

} // namespace qel::printing
