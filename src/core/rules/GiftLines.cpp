#include "core/rules/GiftLines.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Select.h"

namespace qel::core {

using schema::ConIdField;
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
    return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(withoutSplits(), select_.sql(giftAlias_ + QStringLiteral(".Total")));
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
