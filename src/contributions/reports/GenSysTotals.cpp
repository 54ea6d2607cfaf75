#include "contributions/reports/GenSysTotals.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiftsInStoredOrder.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"
#include "platform/db/SqliteRows.h"

#include <QHash>
#include <QMap>

#include <algorithm>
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

// The sums by stored account as lines come in: a split's under its account as stored (UTF-8), a
// gift without splits' stored total apart.
class SumsByStoredAccount {
public:
    void addSplit(QByteArrayView account, bool before, const Currency& amount)
    {
        auto stored = byStored_.find(QByteArray::fromRawData(account.data(), account.size()));
        if (stored == byStored_.end()) {
            StoredAccountSums first;
            first.account = QString::fromUtf8(account);
            stored = byStored_.insert(account.toByteArray(), first);
        }
        (before ? stored->prior : stored->period) += amount;
        ++stored->splits;
    }
    void addWithoutSplits(bool before, const Currency& total)
    {
        (before ? withoutSplits_.noAccountPrior : withoutSplits_.noAccountPeriod) += total;
    }
    std::vector<StoredAccountSums> sums() const
    {
        std::vector<StoredAccountSums> sums(byStored_.cbegin(), byStored_.cend());
        sums.push_back(withoutSplits_);
        return sums;
    }

private:
    QHash<QByteArray, StoredAccountSums> byStored_;
    StoredAccountSums withoutSplits_;
};

// What the first read learnt of each gift by its number, half a byte a gift from the lowest number
// of the file: whether it is of the dates, dated before the report period, and met with a split.
class DatedGifts {
public:
    enum Mark : quint8 { Dated = 1, Before = 2, Split = 4 };

    DatedGifts(qint64 lowest, qint64 highest)
        : lowest_(lowest)
        , marks_(size_t(std::max<qint64>(0, (highest - lowest) / 2 + 1)), 0)
    {
    }
    quint8 marks(qint64 gift) const
    {
        const qint64 at = gift - lowest_;
        if (at < 0 || size_t(at / 2) >= marks_.size())
            return 0;  // written after the first read
        return quint8(marks_[size_t(at / 2)] >> (at % 2 * 4)) & 15;
    }
    void mark(qint64 gift, quint8 marks)
    {
        const qint64 at = gift - lowest_;
        if (at >= 0 && size_t(at / 2) < marks_.size())
            marks_[size_t(at / 2)] |= quint8(marks << (at % 2 * 4));
    }
    qint64 lowest() const { return lowest_; }
    qint64 highest() const { return lowest_ + qint64(marks_.size()) * 2 - 1; }

private:
    qint64 lowest_;
    std::vector<quint8> marks_;
};

// Added up from two reads in stored order, neither of which looks a row up in the other table: the
// gifts of the dates along the date index, which holds their numbers; then every split of the
// file, counted where its gift is one of them. The gifts of the dates without a split add their
// stored totals, read by number. Over a good share of the gifts that reads far less than the
// splits of each gift looked up in turn. Nothing where the engine gives no such read.
std::optional<std::vector<StoredAccountSums>> sumsFromSplits(qel::db::Connection& connection, const QDate& priorStart,
                                                             const QDate& from, const QDate& to)
{
    using qel::core::schema::ConIdField;
    using qel::core::schema::GiftsTable;
    const qel::db::FieldDef& dateField = *connection.catalogueTable(GiftsTable)->field(QStringLiteral("Con Date"));
    const auto bound = [&dateField](const QDate& day) { return qel::db::FieldValue::toDatabase(dateField, day); };
    const QString gift = qel::db::Dialect::quote(ConIdField);
    const QString date = qel::db::Dialect::quote(QStringLiteral("Con Date"));
    const QString gifts = qel::db::Dialect::quote(GiftsTable);
    // Each end of the numbers asked on its own: the engine finds it at the end of the key, where
    // asking both at once reads the whole table.
    const auto end = [&](const char* which) {
        std::optional<qel::db::SqliteRows> row
            = connection.readDirect(QStringLiteral("SELECT %1(%2) FROM %3").arg(QLatin1String(which), gift, gifts), {});
        return row && row->next() ? std::optional(row->integer(0)) : std::nullopt;
    };
    const std::optional<qint64> lowest = end("MIN");
    const std::optional<qint64> highest = end("MAX");
    if (!lowest || !highest)
        return std::nullopt;
    DatedGifts dated(*lowest, *highest);
    std::optional<qel::db::SqliteRows> ofDates = connection.readDirect(
        QStringLiteral("SELECT %1, %2 < ? FROM %3 WHERE %2 >= ? AND %2 <= ?").arg(gift, date, gifts),
        {bound(from), bound(priorStart), bound(to)});
    while (ofDates->next())
        dated.mark(ofDates->integer(0), DatedGifts::Dated | (ofDates->integer(1) != 0 ? DatedGifts::Before : 0));
    ofDates.reset();

    SumsByStoredAccount sums;
    std::optional<qel::db::SqliteRows> splits
        = connection.readDirect(QStringLiteral("SELECT %1, %2, %3 FROM %4%5")
                                    .arg(gift, qel::db::Dialect::quote(QStringLiteral("Account")),
                                         qel::db::Dialect::quote(QStringLiteral("Amount")),
                                         qel::db::Dialect::quote(qel::core::schema::SplitsTable),
                                         connection.dialect().wholeTableScan),
                                {});
    while (splits->next()) {
        const qint64 number = splits->integer(0);
        const quint8 marks = dated.marks(number);
        if (!(marks & DatedGifts::Dated))
            continue;
        dated.mark(number, DatedGifts::Split);
        sums.addSplit(splits->bytes(1), marks & DatedGifts::Before, Currency::fromRaw(splits->integer(2)));
    }
    splits.reset();

    // The gifts of the dates that no split named, a batch of numbers at a time.
    QList<qint32> batch;
    const auto readBatch = [&] {
        qel::db::Select s(connection, GiftsTable, QStringLiteral("r"));
        s.column(QStringLiteral("r.Con ID Num")).column(QStringLiteral("r.Total"));
        qel::db::RowsByKey::where(s, QStringLiteral("r.Con ID Num"), batch);
        qel::db::Query rows(connection);
        rows.setSelect(s);
        rows.open();
        for (rows.first(); !rows.eof(); rows.next())
            sums.addWithoutSplits(dated.marks(rows.fieldByName(ConIdField).asInteger()) & DatedGifts::Before,
                                  rows.fieldByName(QStringLiteral("Total")).asCurrency());
        batch.clear();
    };
    for (qint64 number = dated.lowest(); number <= dated.highest(); ++number) {
        if ((dated.marks(number) & (DatedGifts::Dated | DatedGifts::Split)) != DatedGifts::Dated)
            continue;
        batch << qint32(number);
        if (batch.size() == qel::db::RowsByKey::BatchSize)
            readBatch();
    }
    if (!batch.isEmpty())
        readBatch();
    return sums.sums();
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
        sums = sumsFromSplits(connection, priorStart, from, to);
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
