#include "modules/worship/RunningTimes.h"

#include "modules/worship/WorshipTimes.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;

QList<QTime> RunningTimes(const QTime& start, const QList<int>& minutes)
{
    QList<QTime> times;
    QTime at = start.isValid() ? start : QTime(0, 0);
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        times << at;
        at = at.addSecs(qint64(minutes[i]) * 60); // QTime wraps at midnight
    }
    return times;
}

void SetRunningTimes(qel::db::Connection& connection, qint32 eventId)
{
    const auto& elements = *qel::core::schema::findTable(QStringLiteral("WorshipEventElements"));
    qel::db::Transaction work(connection);
    const QVariant start = connection.scalar(
        QStringLiteral("SELECT \"Event First Element Start Time\" FROM \"WorshipEvents\" WHERE \"Event ID Num\" = ?"),
        {eventId});
    QSqlQuery rows = connection.exec(QStringLiteral("SELECT \"Element ID Num\", \"Element Time\" FROM "
                                                    "\"WorshipEventElements\" WHERE \"Event ID Num\" = ? "
                                                    "ORDER BY \"Element Order\", \"Element ID Num\""),
                                     {eventId});
    QList<qint64> ids;
    QList<int> minutes;
    while (rows.next()) {
        ids << rows.value(0).toLongLong();
        minutes << rows.value(1).toInt();
    }
    const QList<QTime> times = RunningTimes(StoredTime(start), minutes);
    for (qsizetype i = 0; i < ids.size(); ++i)
        qel::db::RowSet(connection, elements, Filter::where("Element ID Num", Op::Equal, ids[i]))
            .update({{QStringLiteral("Element Running Time"), times[i]}});
    work.commit();
}

} // namespace qel::modules
