/*
 * Finds the gifts in the old data whose total is not the sum of their splits, and words the
 * warning about them. GiftsDisagreeingWithSplits uses walk to read the gifts table and then the
 * splits table. Walk turns each old value into the stored form of its current field. Both figures
 * are gathered per gift in a map keyed by gift number. DisagreeingGiftsWarning then turns the
 * resulting list into a heading and one line per named gift, each built by giftLine.
 */
#include "maintenance/import/GiftSplitAgreement.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/import/OldDataSource.h"
#include "platform/db/FieldValue.h"
#include "platform/ui/CountedChange.h"

#include <QMap>
#include <QStringList>

namespace qel::maintenance {

using qel::db::Currency;

namespace {

// The key field shared by the gifts and splits tables.
const QString GiftKey = QStringLiteral("Con ID Num");

// How many gifts the warning names one by one; the rest are counted.
constexpr qsizetype NamedGifts = 10;

// The old values of `field` of `table` walked with the gift each belongs to, as the import
// stores them.
template <typename Take>
void walk(const OldDataSource& source, const QString& table, const QString& field, Take take)
{
    // Expects the catalogue to declare the table with both "Con ID Num" and `field`, since the
    // lookups are used directly.
    const qel::db::TableDef& def = *qel::core::schema::findTable(table);
    const qel::db::FieldDef& key = *def.field(GiftKey);
    const qel::db::FieldDef& amount = *def.field(field);
    const auto rows = source.rows(table, QString(), RowOrder::Stored);
    // Each old value passes through oldValueFor and FieldValue::fromInput, so the amount reaches
    // take in the current field's raw stored units, which Currency::fromRaw reads back.
    const auto stored = [&rows](const qel::db::FieldDef& def, const QString& name) {
        return qel::db::FieldValue::fromInput(def, oldValueFor(def, rows->named(name)));
    };
    while (rows->next()) {
        const QVariant gift = stored(key, GiftKey);
        // A row with no gift number belongs to no gift and is passed over.
        if (gift.isNull() || !gift.isValid())
            continue;
        take(gift.toLongLong(), Currency::fromRaw(stored(amount, field).toLongLong()));
    }
}

QString giftLine(const DisagreeingGift& gift)
{
    // Figures apart only past the cents are shown to the four places they are kept to.
    const bool apartPastCents = gift.total.toCurrencyText() == gift.splits.toCurrencyText();
    // Example: a total of 10.0001 against splits of 10.0000 gives the same currency text for both,
    // so both are shown to four places and the difference can be seen.
    const auto shown = [apartPastCents](const Currency& amount) {
        return apartPastCents ? amount.toPlainString() : amount.toCurrencyText();
    };
    // A gift with no split rows keeps splits of zero, and the line says "no splits" instead of
    // showing that zero.
    const QString splits =
        gift.splitCount == 0 ? QStringLiteral("no splits") : QStringLiteral("splits %1").arg(shown(gift.splits));
    return QStringLiteral("Gift %1: total %2, %3").arg(gift.conId).arg(shown(gift.total), splits);
}

} // namespace

QList<DisagreeingGift> GiftsDisagreeingWithSplits(const OldDataSource& source)
{
    const QString giftsTable = qel::core::schema::GiftsTable;
    const QString splitsTable = qel::core::schema::SplitsTable;
    if (!source.hasTable(giftsTable) || !source.hasTable(splitsTable))
        return {};
    // Keyed by "Con ID Num", so the result comes out in ascending gift number. A number that
    // appears twice in the gifts table keeps the total of its last row.
    QMap<qint64, DisagreeingGift> gifts;
    walk(source, giftsTable, QStringLiteral("Total"), [&gifts](qint64 id, Currency total) {
        DisagreeingGift& gift = gifts[id];
        gift.conId = id;
        gift.total = total;
    });
    walk(source, splitsTable, QStringLiteral("Amount"), [&gifts](qint64 id, Currency amount) {
        // A split of no gift on file is the orphan scan's to find.
        const auto gift = gifts.find(id);
        if (gift == gifts.end())
            return;
        gift->splits += amount;
        ++gift->splitCount;
    });
    QList<DisagreeingGift> disagreeing;
    // A gift with no splits is listed only when its total is not zero, because its sum of splits
    // stays zero.
    for (const DisagreeingGift& gift : std::as_const(gifts))
        if (gift.total != gift.splits)
            disagreeing << gift;
    return disagreeing;
}

QString DisagreeingGiftsWarning(const QList<DisagreeingGift>& gifts)
{
    if (gifts.isEmpty())
        return {};
    // Example: 13 gifts give the heading, ten gift lines and a closing line that counts the other
    // three.
    QStringList lines{gifts.size() == 1
                          ? QStringLiteral("The total of 1 gift is not the sum of its splits; it is imported as it is:")
                          : QStringLiteral("The totals of %1 gifts are not the sums of their splits; they are imported "
                                           "as they are:")
                                .arg(gifts.size())};
    for (qsizetype i = 0; i < std::min(gifts.size(), NamedGifts); ++i)
        lines << giftLine(gifts[i]);
    if (gifts.size() > NamedGifts)
        lines << QStringLiteral("and %1.").arg(qel::ui::countOf(gifts.size() - NamedGifts, QStringLiteral("other"),
                                                                QStringLiteral("others")));
    // Lines are parted by carriage returns, like the \r breaks in the import's other messages.
    return lines.join(QLatin1Char('\r'));
}

} // namespace qel::maintenance
