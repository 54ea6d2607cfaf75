#pragma once

// Period dates of the contribution reports' defaults. Each takes the day to count from, today by
// default, so that reports and tests agree on one clock.

#include <QDate>
#include <QString>

#include <optional>

namespace qel::contributions {

QDate FirstOfThisMonth(const QDate& today = QDate::currentDate());
QDate LastOfThisMonth(const QDate& today = QDate::currentDate());
QDate FirstOfThisYear(const QDate& today = QDate::currentDate());
QDate FirstOfYearOf(const QDate& date);
int YearOfDate(const QDate& date);

// The refusal of a prior period that starts later than the period it goes before: the gifts
// between the two starts would count in neither. Nothing when the dates are in order.
std::optional<QString> PriorStartRefusal(const QDate& priorStart, const QDate& periodStart);

} // namespace qel::contributions
