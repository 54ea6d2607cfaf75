#pragma once

// What a pledger should have given so far this year: the pledge intervals already finished,
// times the payment per interval, exact in the currency's four decimals.

#include "platform/db/Currency.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace qel::contributions {

// The intervals of "Pledge Interval" finished by `now` this year; nothing for a text that is not
// one of the eight intervals. Day counts take the moment to the nearest day (from noon on, the
// next day).
std::optional<int> PledgeIntervalsPassed(const QString& pledgeInterval, const QDateTime& now);

// Zero for an unknown interval.
qel::db::Currency SuggestedYTDPayment(const QString& pledgeInterval, qel::db::Currency paymentPerPeriod,
                                      const QDateTime& now = QDateTime::currentDateTime());

// What the pledge window and the pledge statements show in place of a payment per interval.
extern const QString NotEnoughInformationText; // no interval, or nothing pledged
extern const QString UnableToCalculateText;    // "Unspecified", or a text that is no interval

// Payments in a year of "Pledge Interval"; nothing for "Unspecified", an empty text or one that is
// not an interval.
std::optional<int> PledgeIntervalsPerYear(const QString& pledgeInterval);

struct tSuggestedPayment {
    // The pledge spread over its intervals; nothing when it cannot be (Text says why).
    std::optional<qel::db::Currency> PerPeriod;
    // The payment in the locale's currency form, or one of the two texts above.
    QString Text;
};

// The suggested payment of a pledge: its amount divided by the payments in a year, to the nearest
// ten-thousandth with halves to the even neighbour.
tSuggestedPayment CalculateSuggestedPayment(const QString& pledgeInterval, qel::db::Currency pledgeAmount,
                                            const QLocale& locale = QLocale());

} // namespace qel::contributions
