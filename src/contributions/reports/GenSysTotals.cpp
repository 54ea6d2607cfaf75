#include "contributions/reports/GenSysTotals.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiftsInStoredOrder.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QHash>
#include <QMap>

#include <optional>
#include <vector>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;

namespace {

// The sums of one stored account (NULL as empty): its splits before the report period and in it,
// and apart the stored totals of gifts without splits (whose account is empty, as a blank split's
// is).
struct StoredAccountSums {
    QString account;
    Currency prior, period;
    Currency noAccountPrior, noAccountPeriod;
    qint64 splits = 0;
};

// Summed by the engine, grouped by stored account, along the date index.
std::vector<StoredAccountSums> groupedSums(qel::db::Connection& connection, const QDate& priorStart, const QDate& from,
                                           const QDate& to)
{
    const QString date = QStringLiteral("r.Con Date");
    const qel::db::FieldDef& dateField
        = *connection.catalogueTable(QStringLiteral("ContribRecords"))->field(QStringLiteral("Con Date"));
    const QVariant fromValue = qel::db::FieldValue::toDatabase(dateField, from);
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    const GiftLines gifts(s, QStringLiteral("r"));
    const QString dateSql = s.sql(date);
    const QString prior = QStringLiteral("SUM(CASE WHEN %1 < ? THEN %2 ELSE 0 END)");
    const QString period = QStringLiteral("SUM(CASE WHEN %1 < ? THEN 0 ELSE %2 END)");
    s.column(QStringLiteral("s.Account"))
        .expression(prior.arg(dateSql, gifts.splitAmount()), QStringLiteral("Prior"), qel::db::FieldType::Money,
                    {fromValue})
        .expression(period.arg(dateSql, gifts.splitAmount()), QStringLiteral("Period"), qel::db::FieldType::Money,
                    {fromValue})
        .expression(prior.arg(dateSql, gifts.storedTotal()), QStringLiteral("No Account Prior"),
                    qel::db::FieldType::Money, {fromValue})
        .expression(period.arg(dateSql, gifts.storedTotal()), QStringLiteral("No Account Period"),
                    qel::db::FieldType::Money, {fromValue})
        .expression(QStringLiteral("COUNT(%1)").arg(s.sql(QStringLiteral("s.Split ID Num"))), QStringLiteral("Splits"),
                    qel::db::FieldType::Int32)
        .where(Filter::where(date, Op::GreaterOrEqual, priorStart) && Filter::where(date, Op::LessOrEqual, to))
        .groupBy(QStringLiteral("s.Account"));
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.open();
    std::vector<StoredAccountSums> sums;
    for (rows.first(); !rows.eof(); rows.next())
        sums.push_back({rows.value(QStringLiteral("Account")).toString(), rows.fieldByName(QStringLiteral("Prior")).asCurrency(),
                        rows.fieldByName(QStringLiteral("Period")).asCurrency(),
                        rows.fieldByName(QStringLiteral("No Account Prior")).asCurrency(),
                        rows.fieldByName(QStringLiteral("No Account Period")).asCurrency(),
                        rows.fieldByName(QStringLiteral("Splits")).asInteger()});
    return sums;
}

// Added up here from the gift lines read in stored order (ReadGiftLinesInStoredOrder); nothing
// where the engine gives no such read.
std::optional<std::vector<StoredAccountSums>> sumsInStoredOrder(const qel::db::Connection& connection,
                                                                const QDate& priorStart, const QDate& from,
                                                                const QDate& to)
{
    QHash<QByteArray, StoredAccountSums> byStored;
    StoredAccountSums withoutSplits;
    const bool read = ReadGiftLinesInStoredOrder(connection, priorStart, to, from, [&](const StoredGiftLine& line) {
        if (line.withoutSplits) {
            (line.before ? withoutSplits.noAccountPrior : withoutSplits.noAccountPeriod) += line.amount;
            return;
        }
        auto stored = byStored.find(QByteArray::fromRawData(line.account.data(), line.account.size()));
        if (stored == byStored.end()) {
            StoredAccountSums first;
            first.account = QString::fromUtf8(line.account);
            stored = byStored.insert(line.account.toByteArray(), first);
        }
        (line.before ? stored->prior : stored->period) += line.amount;
        ++stored->splits;
    });
    if (!read)
        return std::nullopt;
    std::vector<StoredAccountSums> sums(byStored.cbegin(), byStored.cend());
    sums.push_back(withoutSplits);
    return sums;
}

// The gifts dated priorStart .. to with at least one split whose account is blank.
qint64 giftsWithBlankAccounts(qel::db::Connection& connection, const QDate& priorStart, const QDate& to)
{
    const QString date = QStringLiteral("r.Con Date");
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    s.join(QStringLiteral("ContribSplits"), QStringLiteral("s"), QStringLiteral("Con ID Num"), QStringLiteral("r.Con ID Num"))
        .expression(QStringLiteral("COUNT(DISTINCT %1)").arg(s.sql(QStringLiteral("r.Con ID Num"))), QStringLiteral("Gifts"),
                    qel::db::FieldType::Int32)
        .where(Filter::where(date, Op::GreaterOrEqual, priorStart) && Filter::where(date, Op::LessOrEqual, to));
    WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), QString());
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.open();
    return rows.isEmpty() ? 0 : rows.fieldByName(QStringLiteral("Gifts")).asInteger();
}

} // namespace

tGenSysTotals GatherGenSysTotals(qel::db::Connection& connection, const QStringList& accounts, const QDate& priorStart,
                                 const QDate& from, const QDate& to)
{
    const qel::db::FieldDef& dateField
        = *connection.catalogueTable(QStringLiteral("ContribRecords"))->field(QStringLiteral("Con Date"));
    std::optional<std::vector<StoredAccountSums>> sums;
    if (ReadGiftsInStoredOrder(connection, qel::db::FieldValue::toDatabase(dateField, priorStart),
                               qel::db::FieldValue::toDatabase(dateField, to)))
        sums = sumsInStoredOrder(connection, priorStart, from, to);
    if (!sums)
        sums = groupedSums(connection, priorStart, from, to);

    tGenSysTotals totals;
    totals.Accounts = accounts;
    totals.PriorActivity.assign(size_t(accounts.size()), Currency());
    totals.ReportPeriod.assign(size_t(accounts.size()), Currency());
    // The first list position of each name, by the one account match.
    QHash<QString, int> position;
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        position.insert(AccountKey(accounts.at(i)), i);
    // The splits off the list by the one account match ("" for a blank account), each under the
    // spelling that sorts first.
    struct OffList {
        QString spelling;
        Currency prior, period;
    };
    QMap<QString, OffList> offList;
    Currency noAccountPrior, noAccountPeriod;
    for (const StoredAccountSums& stored : *sums) {
        noAccountPrior += stored.noAccountPrior;
        noAccountPeriod += stored.noAccountPeriod;
        if (stored.splits == 0)
            continue;  // only gifts without splits
        const QString folded = AccountKey(stored.account);
        if (const auto at = position.constFind(folded); at != position.cend() && !folded.isEmpty()) {
            totals.PriorActivity[size_t(*at)] += stored.prior;
            totals.ReportPeriod[size_t(*at)] += stored.period;
            continue;
        }
        const bool first = !offList.contains(folded);
        OffList& line = offList[folded];
        if (const QString spelt = stored.account.trimmed(); first || spelt < line.spelling)
            line.spelling = spelt;
        line.prior += stored.prior;
        line.period += stored.period;
    }
    // Their lines after the list's, inside the totals: each unknown name, then the blank account,
    // then the gifts without splits.
    const auto addLine = [&totals](const QString& account, const Currency& prior, const Currency& period) {
        if (prior.isZero() && period.isZero())
            return;
        totals.Accounts << account;
        totals.PriorActivity.push_back(prior);
        totals.ReportPeriod.push_back(period);
    };
    for (auto line = offList.cbegin(); line != offList.cend(); ++line)
        if (!line.key().isEmpty()) {
            totals.UnknownAccounts << line->spelling;
            addLine(line->spelling, line->prior, line->period);
        }
    if (const auto blank = offList.constFind(QString()); blank != offList.cend()) {
        totals.BlankAccountGifts = giftsWithBlankAccounts(connection, priorStart, to);
        addLine(BlankAccountText, blank->prior, blank->period);
    }
    addLine(NoAccountText, noAccountPrior, noAccountPeriod);
    for (size_t i = 0; i < totals.PriorActivity.size(); ++i) {
        totals.PriorTotal += totals.PriorActivity[i];
        totals.PeriodTotal += totals.ReportPeriod[i];
    }
    return totals;
}

QStringList GenSysAccountMessages(const tGenSysTotals& totals)
{
    QStringList messages;
    if (const qint64 gifts = totals.BlankAccountGifts; gifts > 0)
        messages << (gifts == 1 ? QStringLiteral("One of your contributions contained a blank account name.\r\r"
                                                 "Use the Scan for Blank Accounts item on the Contributions\r"
                                                 "Utility menu to see where it is located. You must have an\r"
                                                 "account name in every donation.")
                                : QStringLiteral("%1 of your contributions contained a blank account name.\r\r"
                                                 "Use the Scan for Blank Accounts item on the Contributions\r"
                                                 "Utility menu to see where they are located. You must have an\r"
                                                 "account name in every donation.")
                                      .arg(gifts));
    for (const QString& account : totals.UnknownAccounts)
        messages << QStringLiteral("The following account name does not appear to be on\raccounts list:  ") + account
                        + QStringLiteral("\r\rIf this account DOES appear, then exit the program and\r"
                                         "re-enter it. If you get the same error again, then you\r"
                                         "will have to re-enter your accounts list or contact us\r"
                                         "for help on how to extract it from a backup.\r\r"
                                         "If it is NOT in your accounts list, use the Scan for\r"
                                         "Account Names item on the Contributions Utility Menu.");
    return messages;
}

} // namespace qel::contributions
