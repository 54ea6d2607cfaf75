/*
 * Derives the roll-book grid values: line spacing per box size, English month names, meeting dates
 * and the two header lines. MakeRollBookHeaders steps from the start date with NextMeeting once
 * per cell. It writes a month's first three letters only where that month differs from the cell
 * before.
 */
#include "attendance/forms/RollBookGrid.h"

#include <array>

namespace qel::attendance {

double LinesPerInch(RollBoxSize size)
{
    switch (size) {
    case RollBoxSize::Medium: return 5;
    case RollBoxSize::Large: return 4;
    case RollBoxSize::Small: break;
    }
    // Small, and any value outside the three cases, gives 6.
    return 6;
}

QString EnglishMonthName(int month)
{
    static const std::array<const char*, 12> names = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
    // month must be 1 to 12; std::array::at throws std::out_of_range for any other value.
    return QString::fromLatin1(names.at(size_t(month - 1)));
}

QDate NextMeeting(const QDate& date, RollInterval interval)
{
    switch (interval) {
    case RollInterval::Day: return date.addDays(1);
    case RollInterval::Week: return date.addDays(7);
    case RollInterval::Biweekly: return date.addDays(14);
    // Qt keeps the day of the month where the next month has it, else takes its last day.
    case RollInterval::Month: return date.addMonths(1);
    case RollInterval::WriteIn: break;
    }
    // WriteIn returns the date unchanged.
    return date;
}

RollBookHeaders MakeRollBookHeaders(const QDate& start, RollInterval interval, int cells)
{
    const QString lead = QStringLiteral("\t\t");
    const QString tab = QStringLiteral("\t");
    if (interval == RollInterval::WriteIn) {
        // Write-in headers are only tabs: the two leading ones plus one per cell.
        const QString blank = lead + tab.repeated(cells);
        return {blank, blank};
    }
    RollBookHeaders headers{lead, lead};
    QDate date = start;
    // Starting at 0 makes the first cell always name its month. For example, weekly from 24
    // January gives months "\t\tJan\t\tFeb\t" and days "\t\t24\t31\t7\t".
    int month = 0;
    for (int cell = 0; cell < cells; ++cell) {
        if (date.month() != month)
            headers.months += EnglishMonthName(date.month()).left(3);
        headers.months += tab;
        month = date.month();
        headers.days += QString::number(date.day()) + tab;
        date = NextMeeting(date, interval);
    }
    return headers;
}

} // namespace qel::attendance
