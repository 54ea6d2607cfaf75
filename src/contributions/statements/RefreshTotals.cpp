#include "contributions/statements/RefreshTotals.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

#include <vector>

namespace qel::contributions {

using qel::db::Dialect;

namespace {

const QString Gifts = QStringLiteral("ContribRecords");
const QString Splits = QStringLiteral("ContribSplits");
const QString GiftKeyField = QStringLiteral("Con ID Num");
const QString TotalField = QStringLiteral("Total");
const QString AmountField = QStringLiteral("Amount");
constexpr int ProgressStep = 20;

struct GiftSum {
    qint64 gift;
    bool matches;
    qint64 sum;  // ten-thousandths, as money is stored
};

std::vector<GiftSum> giftSums(qel::db::Connection& connection)
{
    const QString key = Dialect::quote(GiftKeyField);
    QSqlQuery rows = connection.exec(
        QStringLiteral("SELECT g.%1, g.%2, COALESCE(SUM(s.%3), 0) FROM %4 g LEFT JOIN %5 s ON s.%1 = g.%1 "
                       "GROUP BY g.%1, g.%2 ORDER BY g.%1")
            .arg(key, Dialect::quote(TotalField), Dialect::quote(AmountField), Dialect::quote(Gifts),
                 Dialect::quote(Splits)));
    std::vector<GiftSum> sums;
    while (rows.next()) {
        const qint64 sum = rows.value(2).toLongLong();
        const QVariant total = rows.value(1);
        sums.push_back({rows.value(0).toLongLong(), !total.isNull() && total.toLongLong() == sum, sum});
    }
    return sums;
}

} // namespace

RefreshTotalsResult RefreshGiftTotals(qel::db::Connection& connection,
                                      const std::function<void(int done, int total)>& progress)
{
    const std::vector<GiftSum> sums = giftSums(connection);
    RefreshTotalsResult result;
    result.gifts = int(sums.size());
    const bool anyToWrite = std::any_of(sums.begin(), sums.end(), [](const GiftSum& g) { return !g.matches; });
    if (anyToWrite)
        if (const qel::db::AccessPolicy* policy = connection.accessPolicy())
            if (const std::optional<QString> refusal = policy->refusePost(Gifts, {TotalField}))
                throw qel::db::RightsError(*refusal);

    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(Dialect::quote(Gifts), Dialect::quote(TotalField), Dialect::quote(GiftKeyField));
    qel::db::Transaction work(connection);
    int done = 0;
    for (const GiftSum& gift : sums) {
        if (!gift.matches) {
            connection.exec(update, {gift.sum, gift.gift});
            ++result.changed;
        }
        if (++done % ProgressStep == 0 && progress)
            progress(done, result.gifts);
    }
    work.commit();
    if (result.changed > 0)
        connection.storedRowsChanged(Gifts);
    return result;
}

} // namespace qel::contributions
