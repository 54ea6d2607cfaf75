/*
 * Counts and sums the money of an import at both ends. MoneyChecked takes the figures from the
 * value check before anything is written, and MoneyStored takes them from the current tables
 * afterwards. ImplausibleMoneyWarning tests the checked figures for amounts far too large;
 * ImportedMoneyText phrases the stored figures for the closing message. The three table and field
 * pairs come from one list, so both ends count the same fields.
 */
#include "maintenance/import/ImportedMoney.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/ui/CountedChange.h"

#include <array>
#include <utility>

namespace qel::maintenance {

using qel::db::Currency;

namespace {

// The money an import takes: each table with its amount field.
const std::array<std::pair<QString, QString>, 3>& moneyColumns()
{
    // The order matters: the structured bindings below take gifts, splits and pledges in exactly
    // this order.
    static const std::array<std::pair<QString, QString>, 3> columns{
        std::pair{qel::core::schema::GiftsTable, QStringLiteral("Total")},
        std::pair{qel::core::schema::SplitsTable, QStringLiteral("Amount")},
        std::pair{QStringLiteral("ContribPledges"), QStringLiteral("Pledge Amount")}};
    return columns;
}

QString figuresText(const MoneyFigures& figures, const QString& one, const QString& many)
{
    // Three values summing 250 give text like "3 gifts ($250.00)".
    return QStringLiteral("%1 (%2)").arg(qel::ui::countOf(figures.values, one, many), figures.sum.toCurrencyText());
}

} // namespace

ImportedMoney MoneyChecked(const ValueCheck& check)
{
    const auto& [gifts, splits, pledges] = moneyColumns();
    // Each table is looked up by name and field in the check's money.
    return {check.money(gifts.first, gifts.second), check.money(splits.first, splits.second),
            check.money(pledges.first, pledges.second)};
}

ImportedMoney MoneyStored(qel::db::Connection& connection)
{
    const auto stored = [&connection](const std::pair<QString, QString>& field) {
        // Counts every row of the table and sums the named amount field over them.
        const qel::db::RowSet rows(connection, *connection.catalogueTable(field.first));
        MoneyFigures figures;
        figures.values = rows.count();
        figures.sum = rows.sumAmount(field.second);
        return figures;
    };
    const auto& [gifts, splits, pledges] = moneyColumns();
    return {stored(gifts), stored(splits), stored(pledges)};
}

QString ImplausibleMoneyWarning(const ImportedMoney& money)
{
    // With no gifts or splits there is no warning, which also keeps the mean below from dividing
    // by zero.
    const qint64 values = money.gifts.values + money.splits.values;
    if (values == 0)
        return {};
    // The share decides: a few amounts typed with cents among the copied raw numbers change nothing.
    const qint64 amounts = values + money.pledges.values;
    const qint64 whole = money.gifts.wholeValues + money.splits.wholeValues + money.pledges.wholeValues;
    // An integer test of the whole share against 90%. For 95 whole of 100 amounts, 9500 < 9000 is
    // false and the check goes on; for 80 of 100, 8000 < 9000 and there is no warning. Pledges
    // count in the share but not in the mean.
    if (whole * 100 < amounts * MostlyWholePercent)
        return {};
    // The mean covers gifts and splits only: sums of 2,000,000 over 100 values average 20,000,
    // which reaches the 10,000 bound and warns.
    const Currency mean = (money.gifts.sum + money.splits.sum) / values;
    if (mean < ImplausibleMeanGift)
        return {};
    // When every amount is whole the sentence says so; otherwise it gives the count of whole
    // amounts out of all of them.
    const QString share = whole == amounts
                              ? QStringLiteral("Every amount of its gifts, splits and pledges is a whole number of dollars")
                              : QStringLiteral("%1 of the %2 amounts of its gifts, splits and pledges are whole numbers "
                                               "of dollars")
                                    .arg(whole)
                                    .arg(amounts);
    return QStringLiteral("%1, and its gifts and splits average %2: they look 10,000 times "
                          "too large, as when the raw numbers of the older version's tables are copied as they are. "
                          "Check the converted file before you import it.")
        .arg(share, mean.toCurrencyText());
}

QString ImportedMoneyText(const ImportedMoney& money)
{
    return QStringLiteral("Imported: %1, %2 and %3.")
        .arg(figuresText(money.gifts, QStringLiteral("gift"), QStringLiteral("gifts")),
             figuresText(money.splits, QStringLiteral("split"), QStringLiteral("splits")),
             figuresText(money.pledges, QStringLiteral("pledge"), QStringLiteral("pledges")));
}

} // namespace qel::maintenance
