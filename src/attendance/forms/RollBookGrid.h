#pragma once

// The grid of a roll-book page: one boxed cell per meeting, headed by two lines (the month's
// short name where a new month starts, and the day of the month), or left blank for dates written
// in by hand.

#include <QDate>
#include <QString>

namespace qel::attendance {

enum class RollInterval { Day, Week, Biweekly, Month, WriteIn };

// The cell size of the "Box Size" choice: 6, 5 or 4 lines to the inch.
enum class RollBoxSize { Small, Medium, Large };
double LinesPerInch(RollBoxSize size);

// Cells across a portrait and a landscape page.
inline constexpr int PortraitCells = 13;
inline constexpr int LandscapeCells = 20;

// "January" to "December", whatever the language of the workstation.
QString EnglishMonthName(int month);

// The meeting after `date`: a day, a week or two weeks on, or the same day of the next month (its
// last day when the month is shorter). A write-in grid has no dates.
QDate NextMeeting(const QDate& date, RollInterval interval);

// Both header lines begin with two tabs (the margin and the name column) and give every cell a
// tab of its own.
struct RollBookHeaders {
    QString months;
    QString days;
};
RollBookHeaders MakeRollBookHeaders(const QDate& start, RollInterval interval, int cells);

} // namespace qel::attendance
