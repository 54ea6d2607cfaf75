#include "contributions/deposit/DepositList.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/FieldValue.h"

#include <algorithm>
#include <optional>

namespace qel::contributions {

using qel::db::Dialect;

namespace {

// The statements of the walk, each one seek along the index: the next date, the next deposit of a
// date as the column compares, whether a date holds gifts without a deposit. A date is bound as
// stored; a null date stands for the undated gifts.
class DepositWalk {
public:
    explicit DepositWalk(const qel::db::Connection& connection)
        : connection_(connection)
        , from_(QStringLiteral("SELECT %1 FROM ") + Dialect::quote(qel::core::schema::GiftsTable)
                + QStringLiteral(" WHERE "))
        , date_(Dialect::quote(QStringLiteral("Con Date")))
        , deposit_(Dialect::quote(QStringLiteral("Deposit")))
    {
    }

    // The newest date before `date` (the newest of all without one); nothing past the oldest.
    std::optional<QVariant> dateBefore(const std::optional<QVariant>& date) const
    {
        const QString sql = from_.arg(date_) + date_ + (date ? QStringLiteral(" < ?") : QStringLiteral(" IS NOT NULL"))
                            + QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(date_);
        const QVariant found = connection_.scalar(sql, date ? QVariantList{*date} : QVariantList{});
        return found.isNull() ? std::nullopt : std::optional(found);
    }

    bool holdsUndated() const
    {
        return !connection_.scalar(from_.arg(QStringLiteral("1")) + date_ + QStringLiteral(" IS NULL LIMIT 1")).isNull();
    }

    // The deposits of `date` as stored, in the column's order.
    QStringList depositsOn(const QVariant& date) const
    {
        QStringList deposits;
        for (QVariant deposit = next(date, {}); !deposit.isNull(); deposit = next(date, deposit))
            deposits << deposit.toString();
        return deposits;
    }

    bool holdsNoDeposit(const QVariant& date) const
    {
        QVariantList values;
        const QString sql = from_.arg(QStringLiteral("1")) + dated(date, values) + QStringLiteral(" AND %1 IS NULL LIMIT 1").arg(deposit_);
        return !connection_.scalar(sql, values).isNull();
    }

private:
    QString dated(const QVariant& date, QVariantList& values) const
    {
        if (date.isNull())
            return date_ + QStringLiteral(" IS NULL");
        values << date;
        return date_ + QStringLiteral(" = ?");
    }

    // The deposit of `date` after `after` (the first where null).
    QVariant next(const QVariant& date, const QVariant& after) const
    {
        QVariantList values;
        QString sql = from_.arg(deposit_) + dated(date, values);
        if (after.isNull()) {
            sql += QStringLiteral(" AND %1 IS NOT NULL").arg(deposit_);
        } else {
            sql += QStringLiteral(" AND %1 > ?").arg(deposit_);
            values << after;
        }
        return connection_.scalar(sql + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(deposit_), values);
    }

    const qel::db::Connection& connection_;
    const QString from_;
    const QString date_;
    const QString deposit_;
};

} // namespace

QStringList DepositList(qel::db::Connection& connection)
{
    const DepositWalk walk(connection);
    const qel::db::FieldDef& depositField
        = *connection.catalogueTable(qel::core::schema::GiftsTable)->field(QStringLiteral("Deposit"));
    QStringList list;
    const auto addDate = [&](const QVariant& date) {
        QStringList deposits = walk.depositsOn(date);
        // The few deposits of a date take the order of the deposit index, reversed.
        std::stable_sort(deposits.begin(), deposits.end(), [&](const QString& a, const QString& b) {
            return qel::db::FieldValue::compareKeys(depositField, a, b, connection.dialect()) > 0;
        });
        list << deposits;
        if (walk.holdsNoDeposit(date))
            list << QString();
    };
    for (std::optional<QVariant> date = walk.dateBefore(std::nullopt); date; date = walk.dateBefore(date))
        addDate(*date);
    if (walk.holdsUndated())
        addDate(QVariant());
    return list;
}

} // namespace qel::contributions
