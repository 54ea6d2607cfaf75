/*
 * Reads the counts behind the visitor attendance and attendance totals reports, and builds the
 * visitor window's filter. Each function composes Filter conditions with &&, and dates, events and
 * affiliations are passed as values to Filter::where or TextKeyIs. VisitorCounts returns the
 * stored rows as they are. AttendanceTotals runs two statements, one for the dates the event was
 * held and one for the distinct attenders per date, and joins their results by date in memory.
 */
#include "attendance/reports/AttendanceCounts.h"

#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Filter.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QHash>

using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;

namespace qel::attendance {

using qel::core::schema::IndivIdField;

namespace {

Filter between(const QString& field, const QDate& start, const QDate& end)
{
    // Both ends are inclusive: a range from 1 to 7 March keeps rows dated 1 March and 7 March.
    return Filter::where(field, Op::GreaterOrEqual, start) && Filter::where(field, Op::LessOrEqual, end);
}

} // namespace

Filter VisitorFilter(const QString& event, const QString& affiliation)
{
    // A default Filter is empty and stands for no condition, which is returned when neither an
    // event nor an affiliation is given.
    Filter filter;
    // The event by its key, as attendance is counted: "Church" shows the rows typed "church ".
    if (!event.isEmpty())
        filter = qel::core::TextKeyIs(QStringLiteral("Attendance Event"), event);
    // The "No Selection" placeholder text counts as no affiliation, the same as an empty box.
    if (!affiliation.isEmpty() && affiliation != NoSelection) {
        const Filter byAffiliation = Filter::where(QStringLiteral("Affiliation"), Op::Equal, affiliation);
        // With no event the affiliation condition stands alone; it is combined with && only when
        // an event condition already exists.
        filter = filter.isEmpty() ? byAffiliation : filter && byAffiliation;
    }
    return filter;
}

QList<DatedCount> VisitorCounts(qel::db::Connection& connection, const QString& event, const QDate& start,
                                const QDate& end, const std::optional<QString>& affiliation)
{
    Select s(connection, QStringLiteral("VISITORATTENDANCE"));
    // Unlike VisitorFilter, the event condition here is always applied, even for an empty event.
    Filter wanted = qel::core::TextKeyIs(QStringLiteral("Attendance Event"), event)
                    && between(QStringLiteral("Attendance Date"), start, end);
    // The affiliation is used exactly as given; nullopt means every affiliation.
    if (affiliation)
        wanted = wanted && Filter::where(QStringLiteral("Affiliation"), Op::Equal, *affiliation);
    s.column(QStringLiteral("Attendance Date"))
        .column(QStringLiteral("Number of Visitors"))
        .column(QStringLiteral("Vis Att ID Num"))
        .where(wanted);
    Query rows(connection);
    rows.setSelect(s);
    // Rows are sorted by date and then by ID number, so two rows stored for one date print in ID
    // order.
    rows.setSortOrder({QStringLiteral("Attendance Date"), QStringLiteral("Vis Att ID Num")});
    rows.open();
    QList<DatedCount> counts;
    // One DatedCount per stored row, so two rows for the same date give two lines.
    for (rows.first(); !rows.eof(); rows.next())
        counts << DatedCount{rows.value(QStringLiteral("Attendance Date")).toDate(),
                             rows.value(QStringLiteral("Number of Visitors")).toInt()};
    return counts;
}

QList<DatedCount> AttendanceTotals(qel::db::Connection& connection, const QString& event, const QDate& start,
                                   const QDate& end, const std::optional<QString>& affiliation)
{
    // The event by its key: "Church" and "CHURCH " are one event.
    const Filter held = qel::core::TextKeyIs(QStringLiteral("Attendance.Event"), event)
                        && between(QStringLiteral("Attendance.Event Date"), start, end);

    Select dates(connection, QStringLiteral("Attendance"));
    // The held dates ignore the affiliation: a date counts as held if anyone at all was marked for
    // the event.
    dates.column(QStringLiteral("Attendance.Event Date")).distinct().where(held);
    Query dateRows(connection);
    dateRows.setSelect(dates);
    // The result column is named without its table prefix, so both the sort and the reads use
    // "Event Date".
    dateRows.setSortOrder({QStringLiteral("Event Date")});
    dateRows.open();

    // The people on file marked on each date, counted by date in one statement: a person marked
    // twice for the date and event is one attender.
    Select counted(connection, QStringLiteral("Attendance"));
    counted.join(QStringLiteral("Individuals"), QStringLiteral("Individuals"), IndivIdField,
                 QStringLiteral("Attendance.Indiv ID Num"));
    Filter wanted = held;
    if (affiliation)
        wanted = wanted && Filter::where(QStringLiteral("Individuals.Affiliation"), Op::Equal, *affiliation);
    // Example: marks (5 Mar, person 12), (5 Mar, person 12) and (5 Mar, person 40) give a count of
    // 2 for 5 Mar.
    counted.column(QStringLiteral("Attendance.Event Date"))
        .expression(QStringLiteral("COUNT(DISTINCT %1)").arg(counted.sql(QStringLiteral("Attendance.Indiv ID Num"))),
                    QStringLiteral("Attended"), qel::db::FieldType::Int32)
        .where(wanted)
        .groupBy(QStringLiteral("Attendance.Event Date"));
    Query countRows(connection);
    countRows.setSelect(counted);
    countRows.open();
    QHash<QDate, int> byDate;
    for (countRows.first(); !countRows.eof(); countRows.next())
        byDate.insert(countRows.value(QStringLiteral("Event Date")).toDate(),
                      countRows.value(QStringLiteral("Attended")).toInt());

    QList<DatedCount> totals;
    for (dateRows.first(); !dateRows.eof(); dateRows.next()) {
        const QDate date = dateRows.value(QStringLiteral("Event Date")).toDate();
        // A held date with no counted row gets 0. For example, the event was held on 12 Mar but
        // nobody of the chosen affiliation came, so the line is (12 Mar, 0).
        totals << DatedCount{date, byDate.value(date, 0)};
    }
    return totals;
}

} // namespace qel::attendance
