/*
 * Walks the Individuals table by folded last name, a batch per call. The first call gives everyone
 * without a last name. Each later call gives the next batchSize people after the name held in
 * after_, widened to the end of the last name it reached. Each read is one ranged query along the
 * name index, and done_ is set once a read returns fewer rows than asked.
 */
#include "contributions/deposit/DepositNameWalk.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/Select.h"

#include <QSqlQuery>

namespace qel::contributions {

using qel::core::schema::IndivIdField;
using qel::db::Select;

// At least one, so a zero or negative size still moves the walk forward.
DepositNameWalk::DepositNameWalk(qel::db::Connection& connection, qsizetype batchSize)
    : connection_(connection)
    , batchSize_(std::max<qsizetype>(batchSize, 1))
{
}

QList<qint32> DepositNameWalk::people(const QString& condition, const QVariantList& values,
                                      std::optional<qsizetype> limit, QVariant* lastName) const
{
    const qel::db::Dialect& dialect = connection_.dialect();
    Select s(connection_, QStringLiteral("Individuals"), QStringLiteral("i"));
    const QString name = dialect.fold(s.sql(QStringLiteral("i.Last Name")));
    s.column(QStringLiteral("i.Indiv ID Num"))
        .expression(name, QStringLiteral("Name Key"), qel::db::FieldType::Text)
        .whereSql(condition.arg(name), values);
    QVariantList bound;
    QString sql = s.statement(dialect, bound);
    // By the folded name alone, without a rule for missing names (the condition leaves them out
    // or takes them alone), so that the engine reads along the name index.
    sql += QStringLiteral(" ORDER BY ") + name;
    if (limit) {
        sql += QStringLiteral(" LIMIT ?");
        bound << qint64(*limit);
    }
    const qel::db::CachedQuery rows = connection_.run(sql, bound);
    QList<qint32> keys;
    // Each row overwrites lastName, so it ends as the folded name of the last and highest row
    // read. With no rows, it is left as passed.
    while (rows->next()) {
        keys << qint32(rows->value(0).toLongLong());
        if (lastName)
            *lastName = rows->value(1);
    }
    return keys;
}

std::optional<QList<qint32>> DepositNameWalk::next()
{
    while (!done_) {
        if (!begun_) {
            begun_ = true;
            // No limit: people without a name have no name to resume after, so they all come in
            // the first batch.
            const QList<qint32> unnamed = people(QStringLiteral("%1 IS NULL"), {}, std::nullopt);
            if (!unnamed.isEmpty())
                return unnamed;
            continue;
        }
        const QString fromAnchor = QStringLiteral("%1 > ") + connection_.dialect().fold(QStringLiteral("?"));
        QVariant last;
        QList<qint32> batch = after_ ? people(fromAnchor, {*after_}, batchSize_, &last)
                                     : people(QStringLiteral("%1 IS NOT NULL"), {}, batchSize_, &last);
        // A short batch reached the end of the names, so it is the last. An empty one means the
        // previous batch ended exactly at the end.
        if (batch.size() < batchSize_)
            done_ = true;
        if (batch.isEmpty())
            break;
        // The rest of the last name the batch reached.
        const QString sameName = QStringLiteral("%1 = ") + connection_.dialect().fold(QStringLiteral("?"));
        // With batchSize 3 over names A, B, B, B, C, the read gives A, B, B and this adds the
        // third B. The next call reads after B, gets C alone, and ends the walk.
        if (!done_)
            for (const qint32 key : people(sameName, {last}, std::nullopt))
                if (!batch.contains(key))
                    batch << key;
        after_ = last;
        return batch;
    }
    return std::nullopt;
}

} // namespace qel::contributions
