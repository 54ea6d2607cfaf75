/*
 * Reads each of one giver's gifts together with the sum of its split amounts, next to the gift's
 * stored Total, in a single grouped query. It also formats these two figures as the list's cell
 * text and as its hint.
 */
#include "contributions/entry/GiftSplitSums.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"

#include <QSqlQuery>
#include <QVariantList>

namespace qel::contributions {

using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;

QHash<qint64, GiftSums> SplitSumsOfGiver(qel::db::Connection& connection, qint32 indivId)
{
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("g"));
    s.join(QStringLiteral("ContribSplits"), QStringLiteral("s"), QStringLiteral("Con ID Num"), QStringLiteral("g.Con ID Num"));
    s.column(QStringLiteral("g.Con ID Num"));
    s.column(QStringLiteral("g.Total"));
    s.expression(QStringLiteral("SUM(%1)").arg(s.sql(QStringLiteral("s.Amount"))), QStringLiteral("Splits"),
                 qel::db::FieldType::Money);
    s.where(Filter::where(QStringLiteral("g.Indiv ID Num"), Op::Equal, indivId));
    // Grouping also by the Total lets that column be selected next to SUM, while still giving one
    // row per gift.
    s.groupBy(QStringLiteral("g.Con ID Num"));
    s.groupBy(QStringLiteral("g.Total"));
    QSqlQuery rows = s.exec();
    // Column positions are looked up once, before the loop, and reused for every row.
    const int giftID = qel::db::resultColumn(rows, QStringLiteral("Con ID Num"));
    const int splits = qel::db::resultColumn(rows, QStringLiteral("Splits"));
    const int total = qel::db::resultColumn(rows, QStringLiteral("Total"));
    QHash<qint64, GiftSums> sums;
    // Grouping by Con ID Num gives each gift a single row, so insert never replaces an earlier
    // entry.
    while (rows.next())
        sums.insert(rows.value(giftID).toLongLong(),
                    {Currency::fromRaw(rows.value(splits).toLongLong()), Currency::fromRaw(rows.value(total).toLongLong())});
    return sums;
}

QString SplitSumBesideTotal(Currency splits, Currency stored)
{
    // The splits' sum comes first, then the stored total in parentheses.
    return QStringLiteral("%1 (stored %2)").arg(splits.toCurrencyText(), stored.toCurrencyText());
}

QString SplitSumBesideTotalHint(Currency splits, Currency stored)
{
    return QStringLiteral("The splits of this contribution add up to %1, but its stored Total is %2.\n"
                          "Statements and the deposit register count the splits. To store their sum, open the "
                          "contribution and save it.")
        .arg(splits.toCurrencyText(), stored.toCurrencyText());
}

} // namespace qel::contributions
