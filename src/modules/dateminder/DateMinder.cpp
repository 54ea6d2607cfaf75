/*
 * Maps each date kind to its Individuals field and its shown caption, works out the default ending
 * day, and builds the minder's query with bound values. Every function clamps the kind first, so
 * any int is accepted.
 */
#include "modules/dateminder/DateMinder.h"

#include "core/settings/TPreferences.h"
#include "core/OlderSetDates.h"

#include <algorithm>
#include <array>

namespace qel::modules {

namespace {

const std::array<const char*, DateKindCount> fields = {"Birth",       "Anniversary", "Baptism",     "Joining",
                                                        "User Date 1", "User Date 2", "User Date 3", "User Date 4"};

// Clamps to a valid kind: 9 becomes 7 (User Date 4) and -1 becomes 0 (Birth).
int kindIn(int kind)
{
    return std::clamp(kind, 0, DateKindCount - 1);
}

} // namespace

QString DateKindField(int kind)
{
    return QLatin1String(fields[size_t(kindIn(kind))]);
}

QString DateKindCaption(int kind, const qel::core::TPreferences& preferences)
{
    kind = kindIn(kind);
    if (kind < dkUserDate1)
        return DateKindField(kind);
    // User dates take their caption from the preferences, counted on from the first user date:
    // kind 6 gives ufUserDate1 + 2.
    return preferences.UserFieldCaptions(qel::core::TPreferences::ufUserDate1 + kind - dkUserDate1);
}

int MinderEndingDay(const QDate& today, int dayCount)
{
    // For example, the 20th of a 28-day month with a count of 14 gives min(34, 28) = 28, and a
    // count of -25 gives -5.
    return std::min(today.day() + dayCount, today.daysInMonth());
}

qel::db::Statement MinderStatement(const qel::db::Dialect& dialect, int kind, int month, int firstDay, int lastDay)
{
    using qel::db::Dialect;
    const QString field = Dialect::quote(DateKindField(kind));
    const QString sql = QStringLiteral("SELECT \"Last Name\", \"First Name\", \"Goes By\", \"Suffix\", \"Title\", "
                                       "\"Family ID Num\", %1 FROM \"Individuals\" WHERE %2 AND %1 <> ? "
                                       "ORDER BY %3, %4")
                            .arg(field, dialect.monthDayBetween.arg(field), dialect.fold(QStringLiteral("\"Last Name\"")),
                                 dialect.fold(QStringLiteral("\"First Name\"")));
    // The values bind in placeholder order: month, first and last day for the dialect's month and
    // day test, then the older sets' empty date as an ISO string for the `<> ?`.
    return {sql, {month, firstDay, lastDay, qel::core::NoDateOfOlderSets.toString(Qt::ISODate)}};
}

} // namespace qel::modules
