#pragma once

#include "printing/outputs/PrintRunChoices.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qel::printing {

class PrintRunContext;

// "Dates": each name with one of its dates, as a day, month/day, day/month or full date; sorted
// by date the days and months lead, whatever the year.
void PrintDatesList(PrintRunContext& run);

// A number as two digits: "7" gives "07"; a longer text its first two characters.
QString TwoDigitText(const QString& number);

// The date of a name as the list prints it: "DD", "MM/DD", "DD/MM" or the short date by the
// format, dashes for an empty date.
QString DatesListText(DatesListFormat dateFormat, const QDate& date);

// An entry of the list sorted by date: its sort key (day, or month and day; dashes for an empty
// date), a blank, then the printed text ("name<TAB>date"). Day Only, Month/Day and Day/Month.
QString DatesListEntry(DatesListFormat dateFormat, const QDate& date, const QString& name);
// Sorts the entries (empty dates first, then by date, then by name without regard to case) and
// gives what each prints, its key taken off.
QStringList SortedDatesList(DatesListFormat dateFormat, QStringList entries);

} // namespace qel::printing
