/*
 * Formats dates for SQL text and for display, and derives an age and the current year from a given
 * now. An invalid date gives NULL, the dashed placeholder or empty text.
 */
#include "core/DateTexts.h"

#include "platform/text/ShortDate.h"

#include <cmath>

namespace qel::core {

QString DateToSqlLiteral(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    // 5 March 2009 gives '2009-03-05'.
    return QStringLiteral("'%1-%2-%3'")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString DateToDisplayText(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("--/--/----");
    return qel::text::shortDateText(date).left(10);
}

QString AgeInYears(const QDate& birthDate, const QDateTime& now)
{
    if (!birthDate.isValid())
        return QString();
    // Days and the fraction of today, counted by the calendar so that clock changes do not shift it.
    const double days = static_cast<double>(birthDate.daysTo(now.date()))
                        + now.time().msecsSinceStartOfDay() / 86'400'000.0;
    // left(4) keeps at most four characters of the count.
    return QString::number(static_cast<long long>(std::trunc(days / 365.25))).left(4);
}

QString CurrentYearText(const QDateTime& now)
{
    // Goes through CurrentYear, so both routines read the year the same way.
    return QString::number(CurrentYear(now)).left(4);
}

int CurrentYear(const QDateTime& now)
{
    return now.date().year();
}

} // namespace qel::core
