#include "core/rules/GiftLines.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Dialect.h"
#include "platform/db/Select.h"

namespace qel::core {

using qel::db::Dialect;
using schema::ConIdField;
using schema::GiftsTable;
using schema::SplitsTable;

void JoinGiftLines(qel::db::Select& select, const QString& giftAlias)
{
    select.join(SplitsTable, QStringLiteral("s"), ConIdField, giftAlias + QStringLiteral(".") + ConIdField,
                qel::db::Select::Join::Left);
}

GiftLines::GiftLines(qel::db::Select& select, const QString& giftAlias)
    : select_(select)
    , giftAlias_(giftAlias)
{
}

QString GiftLines::withoutSplits() const
{
    return select_.sql(QStringLiteral("s.Split ID Num")) + QStringLiteral(" IS NULL");
}

QString GiftLines::amount() const
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
        .arg(withoutSplits(), select_.sql(giftAlias_ + QStringLiteral(".Total")), select_.sql(QStringLiteral("s.Amount")));
}

QString GiftLines::splitAmount() const
{
    return select_.sql(QStringLiteral("s.Amount"));
}

QString GiftLines::storedTotal() const
{
    // The gift's own row is looked up only on the line of a gift without splits, so that a sum
    // read along an index of the gifts (by date, by giver) reads no gift's row beside it.
    const QString own = Dialect::quote(giftAlias_ + QStringLiteral(" own"));
    return QStringLiteral("CASE WHEN %1 THEN (SELECT %2.%3 FROM %4 %2 WHERE %2.%5 = %6) END")
        .arg(withoutSplits(), own, Dialect::quote(QStringLiteral("Total")), Dialect::quote(GiftsTable),
             Dialect::quote(ConIdField), select_.sql(giftAlias_ + QStringLiteral(".") + ConIdField));
}

void GiftLines::addAccount(const QString& as, const QString& noAccount)
{
    select_.expression(
        QStringLiteral("CASE WHEN %1 THEN ? ELSE %2 END").arg(withoutSplits(), select_.sql(QStringLiteral("s.Account"))),
        as, qel::db::FieldType::Text, {noAccount});
}

void GiftLines::addAmount(const QString& as)
{
    select_.expression(amount(), as, qel::db::FieldType::Money);
}

} // namespace qel::core
