#pragma once

#include <QDate>

namespace qel::core {

// Sets of the earlier versions stored 12/30/1899 where a date was left empty: that date means none.
inline const QDate NoDateOfOlderSets{1899, 12, 30};

// Whether a stored date means a date: not empty and not the older sets' 12/30/1899.
inline bool IsRealDate(const QDate& date)
{
    return date.isValid() && date != NoDateOfOlderSets;
}

// The stored date, or an empty one where it means none.
inline QDate RealDateOrNone(const QDate& date)
{
    return IsRealDate(date) ? date : QDate();
}

} // namespace qel::core
