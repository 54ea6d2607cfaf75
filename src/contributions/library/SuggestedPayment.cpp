/*
 * Counts the pledge intervals finished so far this year and multiplies the payment per interval by
 * that count; a text that is no interval gives zero.
 */
#include "contributions/library/SuggestedPayment.h"

std::optional<int> PledgeIntervalsPassed(const QString& pledgeInterval, const QDateTime& now)
{
    const QDate today = now.date();
    const int month = today.month();
    const auto days = [&] {
        // From noon on, the day counts as over: 8 January at 12:00 is 7 + 1 = 8 days, which is one
        // whole week.
        const int roundUp = now.time().hour() >= 12 ? 1 : 0;
        return int(QDate(today.year(), 1, 1).daysTo(today)) + roundUp;
    };
    if (pledgeInterval == QLatin1String("Unspecified"))
        return 0;
    if (pledgeInterval == QLatin1String("Weekly"))
        return days() / 7;
    if (pledgeInterval == QLatin1String("Bi-weekly"))
        return days() / 14;
    // Month-based intervals count the months finished: in March, Monthly gives 2 and Quarterly
    // gives 0.
    if (pledgeInterval == QLatin1String("Monthly"))
        return month - 1;
    if (pledgeInterval == QLatin1String("Bi-monthly"))
        return (month - 1) / 2;
    if (pledgeInterval == QLatin1String("Quarterly"))
        return (month - 1) / 3;
    if (pledgeInterval == QLatin1String("Bi-annual"))
        return (month - 1) / 6;
    if (pledgeInterval == QLatin1String("Annual"))
        return 1;
    return std::nullopt;
}

qel::db::Currency SuggestedYTDPayment(const QString& pledgeInterval, qel::db::Currency paymentPerPeriod,
                                      const QDateTime& now)
{
    return paymentPerPeriod * PledgeIntervalsPassed(pledgeInterval, now).value_or(0);
}
