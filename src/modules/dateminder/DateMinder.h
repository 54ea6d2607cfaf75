#pragma once

// What the date minder lists: the people whose date of one kind falls on a range of days of one
// month, whatever the year.

#include "platform/db/Dialect.h"

#include <QDate>
#include <QString>

namespace qel::core {
class TPreferences;
}

namespace qel::modules {

// The kinds of date in the order of the "Date to view" drop-down and of the preferences' day counts.
enum DateKind { dkBirth, dkAnniversary, dkBaptism, dkJoining, dkUserDate1, dkUserDate2, dkUserDate3, dkUserDate4 };
inline constexpr int DateKindCount = 8;
inline constexpr int MinderDaysLimit = 365;

// The field of Individuals that holds a kind of date.
QString DateKindField(int kind);
// What the drop-downs and the date column show: the field's name, or a user date's caption.
QString DateKindCaption(int kind, const qel::core::TPreferences& preferences);

// Today's day plus the kind's day count, no later than the last day of today's month; a negative
// count may give a day before the first (nobody is then listed).
int MinderEndingDay(const QDate& today, int dayCount);

// The people (names, family, and the date) whose date of `kind` falls in `month` between
// `firstDay` and `lastDay`, both included, ordered by last and first name. People without that
// date, or with the older sets' empty date, are left out.
qel::db::Statement MinderStatement(const qel::db::Dialect& dialect, int kind, int month, int firstDay, int lastDay);

} // namespace qel::modules
