#include "contributions/giving/GiftsInStoredOrder.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace qel::contributions {

namespace {

constexpr qint64 StoredOrderShare = 8;  // one gift in eight

} // namespace

bool ReadGiftsInStoredOrder(const qel::db::Connection& connection, const QVariant& first, const QVariant& last)
{
    using qel::db::Dialect;
    if (connection.dialect().wholeTableScan.isEmpty())
        return false;
    const QString gifts = Dialect::quote(qel::core::schema::GiftsTable);
    const qint64 share = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(gifts)).toLongLong()
                       / StoredOrderShare;
    if (share == 0)
        return false;
    const qint64 dated
        = connection
              .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 >= ? AND %2 <= ? LIMIT ?) dated")
                          .arg(gifts, Dialect::quote(QStringLiteral("Con Date"))),
                      {first, last, share})
              .toLongLong();
    return dated >= share;
}

} // namespace qel::contributions
