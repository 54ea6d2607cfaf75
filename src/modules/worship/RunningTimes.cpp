/*
 * Works out element start times by adding each element's minutes to a running clock, and stores
 * them for one event. SetRunningTimes reads the event's first-element start, then its elements in
 * order, then updates each element's running time, all inside one transaction.
 */
#include "modules/worship/RunningTimes.h"

#include "modules/worship/WorshipTimes.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;


QList<QTime> RunningTimes(const QTime& start, const QList<int>& minutes)
{
    QList<QTime> times;
    QTime at = start.isValid() ? start : QTime(0, 0);
    // Example: start 9:00 and minutes {5, 10, 20} give 9:00, 9:05 and 9:15; the final 20 would
    // only set a fourth start, which is never appended.
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        times << at;
        at = at.addSecs(qint64(minutes[i]) * 60); // QTime wraps at midnight
    }
    return times;
}

void SetRunningTimes(qel::db::Connection& connection, qint32 eventId)
{
    const auto& elements = *qel::core::schema::findTable(QStringLiteral("WorshipEventElements"));
    const QString eventIdField = QStringLiteral("Event ID Num");
    const QString elementIdField = QStringLiteral("Element ID Num");
    const QString firstStartField = QStringLiteral("Event First Element Start Time");
    qel::db::Transaction work(connection);
    Select eventSelect(connection, QStringLiteral("WorshipEvents"));
    eventSelect.column(firstStartField).where(Filter::where(eventIdField, Op::Equal, eventId));
    Query event(connection);
    event.setSelect(eventSelect);
    event.open();
    const QVariant start = event.isEmpty() ? QVariant() : event.value(firstStartField);
    Select elementSelect(connection, QStringLiteral("WorshipEventElements"));
    elementSelect.column(elementIdField)
        .column(QStringLiteral("Element Time"))
        .column(QStringLiteral("Element Order"))
        .where(Filter::where(eventIdField, Op::Equal, eventId));
    Query rows(connection);
    rows.setSelect(elementSelect);
    // Element ID breaks ties in Element Order, so elements with equal order numbers always get
    // their times in the same sequence.
    rows.setSortOrder({QStringLiteral("Element Order"), elementIdField});
    rows.open();
    QList<qint64> ids;
    QList<int> minutes;
    for (rows.first(); !rows.eof(); rows.next()) {
        ids << rows.value(elementIdField).toLongLong();
        minutes << rows.value(QStringLiteral("Element Time")).toInt();
    }
    const QList<QTime> times = RunningTimes(StoredTime(start), minutes);
    // Each element is updated through a filter on its own ID; ids and times have equal length,
    // because RunningTimes returns one time per minute entry.
    for (qsizetype i = 0; i < ids.size(); ++i)
        qel::db::RowSet(connection, elements, Filter::where(elementIdField, Op::Equal, ids[i]))
            .update({{QStringLiteral("Element Running Time"), times[i]}});
    work.commit();
}

} // namespace qel::modules
