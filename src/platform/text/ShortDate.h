#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace qel::text {

// The workstation's short date format with a four-digit year (M/d/yyyy where no locale is set).
QString shortDateFormat();
// `date` in that format; an invalid (empty) date gives an empty text.
QString shortDateText(const QDate& date);
// Two-digit years are read as years from this one on unless told otherwise: 50 is 1950, 49 is 2049.
inline constexpr int TwoDigitYearStart = 1950;
// For dates that lie behind (births, past events): a year of one or two digits is one of the
// hundred years up to `today`'s, so "45" is 1945 and never a year still to come.
inline int pastCenturyStart(const QDate& today = QDate::currentDate())
{
    return today.year() - 99;
}

// The date a user typed in the short date format `format`: its day, month and year in the format's
// order, separated by any of "/", "-", "." or blanks ("3/15/1970", "3-15-70"), or written as six or
// eight digits ("031570", "03151970"). A year of one or two digits falls in the hundred years from
// `centuryStart`; without a year the date is in the year of `today`. Nothing when the text is no
// date of the calendar (2/31/2020, a month 13, a three-digit year, letters, an empty text).
std::optional<QDate> shortDateFromText(const QString& text, int centuryStart = TwoDigitYearStart,
                                       const QString& format = shortDateFormat(),
                                       const QDate& today = QDate::currentDate());

} // namespace qel::text
