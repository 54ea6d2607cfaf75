#include "contributions/giving/ContribDates.h"

namespace qel::contributions {

QDate FirstOfThisMonth(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

QDate LastOfThisMonth(const QDate& today)
{
    return QDate(today.year(), today.month(), today.daysInMonth());
}

QDate FirstOfThisYear(const QDate& today)
{
    return FirstOfYearOf(today);
}

QDate FirstOfYearOf(const QDate& date)
{
    return QDate(date.year(), 1, 1);
}

int YearOfDate(const QDate& date)
{
    return date.year();
}

} // namespace qel::contributions
