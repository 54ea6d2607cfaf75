/*
 * Recomputes each gift's stored total from its split rows and turns the outcome into a message.
 * giftSums reads one grouped row per gift that has splits and marks whether the stored Total
 * already equals the sum of its splits. RefreshGiftTotals checks the right to post Total only when
 * some gift differs, writes the differing gifts inside one transaction, and reports progress every
 * ProgressStep gifts. RefreshTotalsText turns the returned counts and the list of gifts without
 * splits into the closing sentence.
 */
#include "contributions/statements/RefreshTotals.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Permissions.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"
#include "platform/ui/WorkingSigns.h"

#include <algorithm>
#include <vector>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::ConIdField;
using qel::ui::ProgressStep;
using qel::core::schema::GiftsTable;
using qel::db::Currency;
using qel::db::Dialect;

namespace {

const QString TotalField = QStringLiteral("Total");

// One gift with splits: its Con ID Num, whether its stored Total already equals the split sum
// (false when Total is null), and the sum to write.
struct GiftSum {
    qint64 gift;
    bool matches;
    Currency sum;
};

// Each gift that has splits with the sum of its splits.
std::vector<GiftSum> giftSums(qel::db::Connection& connection)
{
    qel::db::Select s(connection, GiftsTable, QStringLiteral("g"));
    JoinGiftLines(s, QStringLiteral("g"));
    const GiftLines lines(s, QStringLiteral("g"));
    // Grouping by both the gift's id and its Total gives one row per gift, because Total is a
    // single value per gift row, and it lets Total be selected beside the aggregate.
    for (const char* column : {"g.Con ID Num", "g.Total"})
        s.column(QString::fromLatin1(column)).groupBy(QString::fromLatin1(column));
    s.expression(QStringLiteral("SUM(%1)").arg(lines.splitAmount()), QStringLiteral("Splits"), qel::db::FieldType::Money);
    // Gifts without splits are left out here; RefreshGiftTotals counts them from
    // AllGiftsWithoutSplits instead.
    s.whereSql(QStringLiteral("NOT (%1)").arg(lines.withoutSplits()));
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.setSortOrder({ConIdField});
    rows.open();

    std::vector<GiftSum> sums;
    sums.reserve(size_t(rows.recordCount()));
    for (rows.first(); !rows.eof(); rows.next()) {
        // A null Total never matches, so such a gift is always rewritten with its split sum, even
        // a zero one.
        const QVariant total = rows.value(TotalField);
        const Currency sum = rows.fieldByName(QStringLiteral("Splits")).asCurrency();
        sums.push_back({rows.fieldByName(ConIdField).asInteger(),
                        !total.isNull() && rows.fieldByName(TotalField).asCurrency() == sum, sum});
    }
    return sums;
}

// Gives the singular text when count is 1, otherwise the plural text with %1 replaced by the
// count, e.g. 3 gives "3 totals changed".
QString counted(qsizetype count, const char* one, const char* many)
{
    return count == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(count);
}

} // namespace

RefreshTotalsResult RefreshGiftTotals(qel::db::Connection& connection,
                                      const std::function<void(int done, int total)>& progress)
{
    const std::vector<GiftSum> sums = giftSums(connection);
    RefreshTotalsResult result;
    result.withoutSplits = AllGiftsWithoutSplits(connection);
    // Counts both kinds, though only gifts with splits can be written: e.g. 40 with splits and 2
    // without gives 42.
    result.gifts = int(sums.size() + size_t(result.withoutSplits.size()));
    // The post right is checked only when something will be written, so a refresh that changes
    // nothing still runs for a user without that right.
    const bool anyToWrite = std::any_of(sums.begin(), sums.end(), [](const GiftSum& g) { return !g.matches; });
    if (anyToWrite)
        if (const std::optional<QString> refusal = qel::db::RefusalToPost(connection, GiftsTable, {TotalField}))
            throw qel::db::RightsError(*refusal);

    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(Dialect::quote(GiftsTable), Dialect::quote(TotalField), Dialect::quote(ConIdField));
    qel::db::Transaction work(connection);
    int done = 0;
    for (const GiftSum& gift : sums) {
        if (!gift.matches) {
            // Bound as the raw integer form of the split sum, keyed by the gift's id.
            connection.exec(update, {qint64(gift.sum.raw()), gift.gift});
            ++result.changed;
        }
        // done counts every gift with splits, written or not, so progress ends at sums.size(); an
        // empty progress hears nothing.
        if (++done % ProgressStep == 0 && progress)
            progress(done, int(sums.size()));
    }
    // If exec or progress throws before this line, the transaction is not committed and no total
    // is changed.
    work.commit();
    // The gifts table is announced as changed only when at least one row was written.
    if (result.changed > 0)
        connection.storedRowsChanged(GiftsTable);
    return result;
}

QString RefreshTotalsText(const RefreshTotalsResult& result)
{
    const QString changed = result.changed == 0 ? QStringLiteral("No total needed a change")
                                                : counted(result.changed, "1 total changed", "%1 totals changed");
    // With no gifts left out, the sentence ends here; otherwise each gift left out is listed after
    // the NoAccountText label.
    if (result.withoutSplits.isEmpty())
        return changed + QStringLiteral("; every gift has splits.");
    return changed + QStringLiteral("; ")
           + counted(result.withoutSplits.size(),
                     "1 gift without splits was left as it was, counting its stored total under",
                     "%1 gifts without splits were left as they were, counting their stored totals under")
           + QStringLiteral(" \"%1\":\n").arg(NoAccountText) + GiftsWithoutSplitsLines(result.withoutSplits);
}

} // namespace qel::contributions
