#include "contributions/statements/RefreshTotals.h"

#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qel::contributions {

using qel::db::Currency;
using qel::db::Dialect;

namespace {

const QString Gifts = QStringLiteral("ContribRecords");
const QString GiftKeyField = QStringLiteral("Con ID Num");
const QString TotalField = QStringLiteral("Total");
constexpr int ProgressStep = 20;

struct GiftSum {
    qint64 gift;
    bool matches;
    Currency sum;
};

struct ReadSums {
    std::vector<GiftSum> withSplits;
    QList<GiftWithoutSplits> withoutSplits;
};

// Each gift with the sum of its splits, and the gifts without splits named by their giver (a
// giver no longer on file by number).
ReadSums giftSums(qel::db::Connection& connection)
{
    qel::db::Select s(connection, Gifts, QStringLiteral("g"));
    JoinGiftLines(s, QStringLiteral("g"));
    const GiftLines lines(s, QStringLiteral("g"));
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), QStringLiteral("Indiv ID Num"),
           QStringLiteral("g.Indiv ID Num"), qel::db::Select::Join::Left);
    for (const char* column : {"g.Con ID Num", "g.Total", "g.Indiv ID Num", "g.Con Date", "i.Last Name", "i.First Name"})
        s.column(QString::fromLatin1(column)).groupBy(QString::fromLatin1(column));
    s.column(QStringLiteral("i.Indiv ID Num"), QStringLiteral("Giver")).groupBy(QStringLiteral("i.Indiv ID Num"));
    s.expression(QStringLiteral("SUM(%1)").arg(lines.splitAmount()), QStringLiteral("Splits"), qel::db::FieldType::Money);
    s.expression(QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(lines.withoutSplits()),
                 QStringLiteral("Without Splits"), qel::db::FieldType::Int32);
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.setSortOrder({GiftKeyField});
    rows.open();

    ReadSums read;
    read.withSplits.reserve(size_t(rows.recordCount()));
    struct Named {
        GiftWithoutSplits gift;
        QString last, first;
        qint32 giver;
    };
    std::vector<Named> named;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 gift = rows.fieldByName(GiftKeyField).asInteger();
        const QVariant total = rows.value(TotalField);
        if (rows.fieldByName(QStringLiteral("Without Splits")).asInteger() == 0) {
            const Currency sum = rows.fieldByName(QStringLiteral("Splits")).asCurrency();
            read.withSplits.push_back({gift, !total.isNull() && rows.fieldByName(TotalField).asCurrency() == sum, sum});
            continue;
        }
        const qint32 giver = qint32(rows.fieldByName(QStringLiteral("Indiv ID Num")).asInteger());
        const QString last = rows.fieldByName(QStringLiteral("Last Name")).asString();
        const QString first = rows.fieldByName(QStringLiteral("First Name")).asString();
        const QString name = rows.value(QStringLiteral("Giver")).isNull()
                                 ? QStringLiteral("%1 (not on file)").arg(giver)
                                 : last + QStringLiteral(", ") + first;
        named.push_back({{gift, name, rows.fieldByName(QStringLiteral("Con Date")).asDate().value_or(QDate()),
                          rows.fieldByName(TotalField).asCurrency()},
                         last.toCaseFolded(), first.toCaseFolded(), giver});
    }
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.last, a.first, a.giver, a.gift.date, a.gift.giftID)
               < std::tie(b.last, b.first, b.giver, b.gift.date, b.gift.giftID);
    });
    for (const Named& gift : named)
        read.withoutSplits << gift.gift;
    return read;
}

QString counted(qsizetype count, const char* one, const char* many)
{
    return count == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(count);
}

} // namespace

RefreshTotalsResult RefreshGiftTotals(qel::db::Connection& connection,
                                      const std::function<void(int done, int total)>& progress)
{
    const ReadSums sums = giftSums(connection);
    RefreshTotalsResult result;
    result.gifts = int(sums.withSplits.size() + size_t(sums.withoutSplits.size()));
    result.withoutSplits = sums.withoutSplits;
    const bool anyToWrite =
        std::any_of(sums.withSplits.begin(), sums.withSplits.end(), [](const GiftSum& g) { return !g.matches; });
    if (anyToWrite)
        if (const qel::db::AccessPolicy* policy = connection.accessPolicy())
            if (const std::optional<QString> refusal = policy->refusePost(Gifts, {TotalField}))
                throw qel::db::RightsError(*refusal);

    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(Dialect::quote(Gifts), Dialect::quote(TotalField), Dialect::quote(GiftKeyField));
    qel::db::Transaction work(connection);
    int done = 0;
    for (const GiftSum& gift : sums.withSplits) {
        if (!gift.matches) {
            connection.exec(update, {qint64(gift.sum.raw()), gift.gift});
            ++result.changed;
        }
        if (++done % ProgressStep == 0 && progress)
            progress(done, int(sums.withSplits.size()));
    }
    work.commit();
    if (result.changed > 0)
        connection.storedRowsChanged(Gifts);
    return result;
}

QString RefreshTotalsText(const RefreshTotalsResult& result)
{
    const QString changed = result.changed == 0 ? QStringLiteral("No total needed a change")
                                                : counted(result.changed, "1 total changed", "%1 totals changed");
    if (result.withoutSplits.isEmpty())
        return changed + QStringLiteral("; every gift has splits.");
    return changed + QStringLiteral("; ")
           + counted(result.withoutSplits.size(),
                     "1 gift without splits was left as it was, counting its stored total under",
                     "%1 gifts without splits were left as they were, counting their stored totals under")
           + QStringLiteral(" \"%1\":\n").arg(NoAccountText) + GiftsWithoutSplitsLines(result.withoutSplits);
}

} // namespace qel::contributions
