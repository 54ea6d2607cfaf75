/*
 * Works out pledge payments. It counts how many intervals of a pledge have finished so far this
 * year, and SuggestedYTDPayment multiplies a payment per interval by that count. It also spreads a
 * yearly pledge over its intervals, with the text that pledge windows and statements show.
 */
#include "contributions/giving/SuggestedPayment.h"

namespace qel::contributions {

std::optional<int> PledgeIntervalsPassed(const QString& pledgeInterval, const QDateTime& now)
{
    const QDate today = now.date();
    const int month = today.month();
    const auto days = [&] {
        // The day count is the number of days since 1 January, plus one from noon on. On 15
        // January at 13:00 that is 14 + 1 = 15, which gives 2 weeks or 1 fortnight.
        const int roundUp = now.time().hour() >= 12 ? 1 : 0;
        return int(QDate(today.year(), 1, 1).daysTo(today)) + roundUp;
    };
    if (pledgeInterval == QLatin1String("Unspecified"))
        return 0;
    if (pledgeInterval == QLatin1String("Weekly"))
        return days() / 7;
    if (pledgeInterval == QLatin1String("Bi-weekly"))
        return days() / 14;
    // Month-based intervals count the whole months finished: in May, Monthly gives 4, Bi-monthly
    // 2, Quarterly 1 and Bi-annual 0.
    if (pledgeInterval == QLatin1String("Monthly"))
        return month - 1;
    if (pledgeInterval == QLatin1String("Bi-monthly"))
        return (month - 1) / 2;
    if (pledgeInterval == QLatin1String("Quarterly"))
        return (month - 1) / 3;
    if (pledgeInterval == QLatin1String("Bi-annual"))
        return (month - 1) / 6;
    // Annual counts one interval at any date of the year.
    if (pledgeInterval == QLatin1String("Annual"))
        return 1;
    // For an unknown text, SuggestedYTDPayment turns this nothing into a zero payment.
    return std::nullopt;
}

qel::db::Currency SuggestedYTDPayment(const QString& pledgeInterval, qel::db::Currency paymentPerPeriod,
                                      const QDateTime& now)
{
    return paymentPerPeriod * PledgeIntervalsPassed(pledgeInterval, now).value_or(0);
}

const QString NotEnoughInformationText = QStringLiteral("Not enough information to calculate");
const QString UnableToCalculateText = QStringLiteral("Unable to calculate");

std::optional<int> PledgeIntervalsPerYear(const QString& pledgeInterval)
{
    static const QList<std::pair<QString, int>> perYear = {
        {QStringLiteral("Weekly"), 52},   {QStringLiteral("Bi-weekly"), 26}, {QStringLiteral("Monthly"), 12},
        {QStringLiteral("Bi-monthly"), 6}, {QStringLiteral("Quarterly"), 4}, {QStringLiteral("Bi-annual"), 2},
        {QStringLiteral("Annual"), 1},
    };
    for (const auto& [interval, count] : perYear)
        if (interval == pledgeInterval)
            return count;
    return std::nullopt;
}

tSuggestedPayment CalculateSuggestedPayment(const QString& pledgeInterval, qel::db::Currency pledgeAmount,
                                            const QLocale& locale)
{
    // An empty interval or a zero amount is tested before the lookup, so it always gets
    // NotEnoughInformationText; "Unspecified" or an unknown text gets UnableToCalculateText.
    if (pledgeInterval.isEmpty() || pledgeAmount.isZero())
        return {std::nullopt, NotEnoughInformationText};
    const std::optional<int> perYear = PledgeIntervalsPerYear(pledgeInterval);
    if (!perYear)
        return {std::nullopt, UnableToCalculateText};
    // Example: 1,000.00 pledged Monthly is 1000 / 12, which gives 83.3333 per period at four
    // decimals.
    const qel::db::Currency perPeriod = pledgeAmount.dividedHalfEven(*perYear);
    return {perPeriod, perPeriod.toCurrencyText(locale)};
}

} // namespace qel::contributions
