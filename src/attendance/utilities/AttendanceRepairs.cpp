/*
 * Turns filters on the Attendance table into single RowSet statements for the clean-up tools. It
 * counts or deletes duplicate rows, counts or deletes rows whose person has no Individuals row,
 * lists each date and event pair, and counts or moves a pair's rows. Each count uses the same
 * filter as its removal or update, so the number in the question is the set that statement then
 * touches.
 */
#include "attendance/utilities/AttendanceRepairs.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"
#include "platform/text/ShortDate.h"

#include <algorithm>

using qel::core::schema::AttIdField;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::RowSet;
using qel::db::TableDef;

namespace qel::attendance {

using qel::core::schema::EventDateField;

namespace attendancerepairs {

namespace {

// The event column's name, which only this table's code uses; the other column names come from the
// shared schema.
const QString EventField = QStringLiteral("Event");

const TableDef& attendanceTable()
{
    // Precondition: the catalogue has an "Attendance" table, because the result is dereferenced
    // without a check.
    return *qel::core::schema::findTable(QStringLiteral("Attendance"));
}

RowSet attendance(Connection& connection, const Filter& where)
{
    return RowSet(connection, attendanceTable(), where);
}

// An earlier row of the same person, date and event; the event by its key ("Church", "church ").
Filter duplicate()
{
    return Filter::exists(attendanceTable(), {IndivIdField, EventDateField, EventField}, AttIdField,
                          qel::db::TextCase::Trimmed);
}

Filter orphan()
{
    // Negated exists: keeps attendance rows whose IndivIdField value matches no row of
    // Individuals.
    return !Filter::exists(*qel::core::schema::findTable(QStringLiteral("Individuals")), {IndivIdField});
}

Filter ofPair(const EventPair& pair)
{
    // Both the date and the event must equal the pair as stored.
    return Filter::where(EventDateField, Op::Equal, pair.date) && Filter::where(EventField, Op::Equal, pair.event);
}

qint64 countChecked(const RowSet& rows)
{
    // The removal check runs before the count, for both the duplicate count and the orphan count.
    rows.checkRemove();
    return rows.count();
}

} // namespace

QString EventPair::text() const
{
    // Two spaces separate the short date from the event; this text is also the sort key in
    // EventPairs.
    return qel::text::shortDateText(date) + QStringLiteral("  ") + event;
}

qint64 CountDuplicates(Connection& connection)
{
    return countChecked(attendance(connection, duplicate()));
}

int RemoveDuplicates(Connection& connection)
{
    return attendance(connection, duplicate()).remove();
}

qint64 CountOrphans(Connection& connection)
{
    return countChecked(attendance(connection, orphan()));
}

int RemoveOrphans(Connection& connection)
{
    return attendance(connection, orphan()).remove();
}

QList<EventPair> EventPairs(Connection& connection)
{
    QList<EventPair> pairs;
    // An empty filter takes the whole table; distinct gives each date and event once as a
    // two-value row, date first.
    for (const QVariantList& row : attendance(connection, {}).distinct({EventDateField, EventField}))
        pairs << EventPair{row[0].toDate(), row[1].toString()};
    // Pairs are sorted by their displayed text, not by date, so the order follows how the
    // short-date strings compare.
    std::sort(pairs.begin(), pairs.end(), [](const EventPair& a, const EventPair& b) { return a.text() < b.text(); });
    return pairs;
}

qint64 CountPair(Connection& connection, const EventPair& pair)
{
    const RowSet rows = attendance(connection, ofPair(pair));
    // Both columns' update is checked before counting, because ChangePair writes both.
    rows.checkUpdate({EventDateField, EventField});
    return rows.count();
}

int ChangePair(Connection& connection, const EventPair& from, const EventPair& to)
{
    // Moved rows can meet rows already at `to` with the same person; those then count as
    // duplicates for CountDuplicates.
    return attendance(connection, ofPair(from)).update({{EventDateField, to.date}, {EventField, to.event}});
}

} // namespace attendancerepairs

} // namespace qel::attendance
