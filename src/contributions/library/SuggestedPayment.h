#pragma once

// What a pledger should have given so far this year: the pledge intervals already finished,
// times the payment per interval, exact in the currency's four decimals.

#include "platform/db/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The intervals of "Pledge Interval" finished by `now` this year; nothing for a text that is not
// one of the eight intervals. Day counts take the moment to the nearest day (from noon on, the
// next day).
std::optional<int> PledgeIntervalsPassed(const QString& pledgeInterval, const QDateTime& now);

// Zero for an unknown interval.
qel::db::Currency SuggestedYTDPayment(const QString& pledgeInterval, qel::db::Currency paymentPerPeriod,
                                      const QDateTime& now = QDateTime::currentDateTime());
