#pragma once

// Dates as the windows and printouts show them. Those that depend on the clock take "now" as an
// argument that defaults to the current moment, so tests can fix it.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qel::core {

// The quoted form '2009-03-17' of a date, for SQL text that is shown or kept (saved selections);
// statements themselves take the date as a bound value. An empty date gives NULL.
QString DateToSqlLiteral(const QDate& date);
// The date in the short date format cut to 10 characters; "--/--/----" for an empty date.
QString DateToDisplayText(const QDate& date);
// Whole years from the birth date to now (now includes the time of day), counted in years of
// 365.25 days; empty for an empty date.
QString AgeInYears(const QDate& birthDate, const QDateTime& now = QDateTime::currentDateTime());
QString CurrentYearText(const QDateTime& now = QDateTime::currentDateTime());
int CurrentYear(const QDateTime& now = QDateTime::currentDateTime());

} // namespace qel::core
