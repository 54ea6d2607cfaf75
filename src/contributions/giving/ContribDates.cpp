/*
 * Derives the default dates of report periods from a given day, and words the refusal of a prior
 * period that starts too late.
 */
#include "contributions/giving/ContribDates.h"

#include "platform/text/ShortDate.h"

namespace qel::contributions {

QDate FirstOfThisMonth(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

QDate LastOfThisMonth(const QDate& today)
{
    // daysInMonth gives the last day of the month, for example 29 for 2024-02-15.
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

std::optional<QString> PriorStartRefusal(const QDate& priorStart, const QDate& periodStart)
{
    // Equal starts pass, and a null date on either side refuses nothing.
    if (priorStart.isNull() || periodStart.isNull() || priorStart <= periodStart)
        return std::nullopt;
    const QString prior = qel::text::shortDateText(priorStart);
    const QString start = qel::text::shortDateText(periodStart);
    return QStringLiteral("The Prior Period Start, %1, is later than the start of the period, %2: the gifts "
                          "between the two dates would be left out.\rEnter a Prior Period Start on or before %2.")
        .arg(prior, start);
}

} // namespace qel::contributions
