#pragma once

// Period dates of the contribution reports' defaults. Each takes the day to count from, today by
// default, so that reports and tests agree on one clock.

#include <QDate>

namespace qel::contributions {

QDate FirstOfThisMonth(const QDate& today = QDate::currentDate());
QDate LastOfThisMonth(const QDate& today = QDate::currentDate());
QDate FirstOfThisYear(const QDate& today = QDate::currentDate());
QDate FirstOfYearOf(const QDate& date);
int YearOfDate(const QDate& date);

} // namespace qel::contributions
