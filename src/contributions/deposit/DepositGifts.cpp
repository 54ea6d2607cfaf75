/*
 * Hands out the gifts of one deposit one at a time, in a register's sort order, with their giver
 * details and split lines, reading a batch at a time. The constructor decides how the sorted list
 * of gift keys is obtained. For a name sort of a deposit with more than walkedFrom gifts, a walk
 * over givers (walk_) adds keys one group of givers at a time. Otherwise the sorted keys are read
 * directly, at first no more than one batch. next serves gifts from batch_. When the batch is used
 * up, it reads the next keys in order_, or extends order_ when every key has been served. order_,
 * given_, batch_, inBatch_ and wholeOrder_ form the shared cursor; ordered_ keeps a key from
 * entering order_ twice while walking.
 */
#include "contributions/deposit/DepositGifts.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "core/rules/GiftLines.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::ConIdField;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::db::TextCase;

namespace {

// The gifts of `deposit` as it is spelt, found along the deposit's index, whose key folds case.
Filter ofDeposit(const QString& deposit)
{
    const QString column = QStringLiteral("r.Deposit");
    // Both conditions must hold. For a deposit spelt "Dep1", a gift stored under "DEP1" passes the
    // case-insensitive condition but not the exact one, so only gifts stored exactly as "Dep1" are
    // returned.
    return Filter::where(column, Op::Equal, deposit, TextCase::Insensitive) && Filter::where(column, Op::Equal, deposit);
}

// `g` (the gifts joined to their givers as "r" and "i") with the columns a register prints and sorts
// by, narrowed to `deposit`.
Select withColumns(Select& g, const QString& deposit)
{
    // "Gone" is 1 when the left join found no person row for the gift's giver, and 0 otherwise.
    g.column(QStringLiteral("r.Con ID Num"))
        .column(QStringLiteral("r.Indiv ID Num"))
        .column(QStringLiteral("r.Check Number"))
        .column(QStringLiteral("r.Con Date"))
        .column(QStringLiteral("i.Indiv ID Num"), QStringLiteral("Giver"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Env Num"))
        .expression(QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END").arg(g.sql(QStringLiteral("i.Indiv ID Num"))),
                    QStringLiteral("Gone"), qel::db::FieldType::Int32)
        .where(ofDeposit(deposit));
    return g;
}

} // namespace

// The batch size is clamped to the range 1 to RowsByKey::BatchSize. For example, a batch size of 0
// becomes 1, and one above the limit becomes the limit.
DepositGifts::DepositGifts(qel::db::Connection& connection, const QString& deposit, tDepositReportType type, int sort,
                           qsizetype batchSize, int walkedFrom)
    : connection_(connection)
    , deposit_(deposit)
    , sortColumns_(DepositSortColumns(type, sort))
    , batchSize_(std::clamp<qsizetype>(batchSize, 1, qel::db::RowsByKey::BatchSize))
{
    // count() runs before any key has been read.
    if (DepositSortsByName(type, sort) && count() > walkedFrom) {
        walk_.emplace(connection_, batchSize_);
        return;
    }
    // At most one batch of keys is read. Fewer keys than the batch size means the whole deposit
    // fit: with a batch of 100 and 37 keys, wholeOrder_ is set. Exactly 100 keys leaves
    // wholeOrder_ unset, and the rest is read later.
    order_ = readOrder(batchSize_);
    wholeOrder_ = order_.size() < batchSize_;
}

Select DepositGifts::gifts() const
{
    // A left join keeps gifts whose giver has no person row; such a gift has an empty "Giver"
    // column.
    Select g(connection_, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    g.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("r.Indiv ID Num"),
           Select::Join::Left);
    return withColumns(g, deposit_);
}

Select DepositGifts::giftsOf(const QList<qint32>& givers) const
{
    // From the givers to their gifts along the giver's index, the deposit compared on each: along
    // the deposit's index the engine would read the whole deposit for every batch.
    QVariantList keys;
    for (const qint32 key : givers)
        keys << key;
    Select g(connection_, QStringLiteral("Individuals"), QStringLiteral("i"));
    g.join(QStringLiteral("ContribRecords"), QStringLiteral("r"), IndivIdField, QStringLiteral("i.Indiv ID Num"),
           Select::Join::InnerInOrder)
        .where(Filter::where(QStringLiteral("i.Indiv ID Num"), Op::InList, keys));
    return withColumns(g, deposit_);
}

QList<qint32> DepositGifts::readOrder(std::optional<qint64> limit) const
{
    Query rows(connection_);
    rows.setSelect(gifts());
    rows.setSortOrder(sortColumns_);
    QList<qint32> keys;
    // With a limit of nullopt, every key of the deposit is read.
    rows.readRows({ConIdField}, [&](const QVariantList& values) { keys << qint32(values.first().toLongLong()); }, limit);
    return keys;
}

int DepositGifts::count() const
{
    // Once the whole order is known, its length is the count and no query is needed.
    if (wholeOrder_)
        return int(order_.size());
    Select s(connection_, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    s.expression(QStringLiteral("COUNT(*)"), QStringLiteral("Gifts"), qel::db::FieldType::Int32).where(ofDeposit(deposit_));
    Query counted(connection_);
    counted.setSelect(s);
    counted.open();
    return counted.fieldByName(QStringLiteral("Gifts")).asInteger();
}

std::optional<tDepositGift> DepositGifts::next()
{
    // The loop runs until the batch has a gift to serve. If every key has been served and the
    // order is complete, reading ends; if the order is not complete, it is extended. If keys
    // remain unserved, the next batch is read.
    while (inBatch_ == batch_.size()) {
        if (given_ == order_.size()) {
            if (wholeOrder_)
                return std::nullopt;
            readMoreOrder();
            continue;
        }
        readBatch();
    }
    // The gift is moved out of the batch, so its slot is not read again; inBatch_ has already
    // moved past it.
    return std::move(batch_[inBatch_++]);
}

void DepositGifts::readMoreOrder()
{
    if (!walk_) {
        // The rest of the order behind the gifts given out, any of them met again left out.
        const QList<qint32> given = order_.mid(0, given_);
        const QSet<qint32> seen(given.begin(), given.end());
        QList<qint32> whole = given;
        for (const qint32 key : readOrder(std::nullopt))
            if (!seen.contains(key))
                whole << key;
        order_ = whole;
        wholeOrder_ = true;
        return;
    }
    // Each step of the walk yields a group of givers, whose deposit gifts are added to the end of
    // the order.
    if (const std::optional<QList<qint32>> givers = walk_->next()) {
        appendOrder(giftsOf(*givers));
        return;
    }
    // A gift whose giver has no person row (none now, or one deleted since the walk passed) sorts
    // after every name; one already given is not given again.
    Select gone = gifts();
    // The walk is finished, so the gifts whose giver id found no person row are added last.
    // Because of ordered_, a gift that was already added is not added again.
    gone.where(Filter::where(QStringLiteral("i.Indiv ID Num"), Op::IsEmpty));
    appendOrder(gone);
    wholeOrder_ = true;
}

void DepositGifts::appendOrder(Select gifts)
{
    Query rows(connection_);
    rows.setSelect(gifts);
    rows.setSortOrder(sortColumns_);
    rows.readRows({ConIdField}, [&](const QVariantList& values) {
        const auto key = qint32(values.first().toLongLong());
        // Only keys not yet in the order are added, so a gift seen in an earlier group is not
        // added a second time.
        if (!ordered_.contains(key)) {
            ordered_.insert(key);
            order_ << key;
        }
    });
}

void DepositGifts::readBatch()
{
    // The next keys, up to one batch. given_ grows by the number of keys actually taken, which can
    // be fewer at the end of the order.
    const QList<qint32> keys = order_.mid(given_, batchSize_);
    given_ += keys.size();
    batch_.clear();
    inBatch_ = 0;

    Select g = gifts();
    qel::db::RowsByKey::where(g, QStringLiteral("r.Con ID Num"), keys);
    Query rows(connection_);
    rows.setSelect(g);
    rows.open();
    QHash<qint32, tDepositGift> read;
    // The gift rows are read without a sort order. They are collected by gift id and put back into
    // key order at the end of this method.
    for (rows.first(); !rows.eof(); rows.next()) {
        tDepositGift gift;
        gift.ConId = qint32(rows.fieldByName(ConIdField).asInteger());
        // IndivId stays empty when the gift has no giver id, and OnFile stays false when the join
        // found no person row.
        if (!rows.value(IndivIdField).isNull())
            gift.IndivId = qint32(rows.fieldByName(IndivIdField).asInteger());
        gift.OnFile = !rows.value(QStringLiteral("Giver")).isNull();
        gift.LastName = rows.value(QStringLiteral("Last Name")).toString();
        gift.GoesBy = rows.value(QStringLiteral("Goes By")).toString();
        gift.EnvNum = qint32(rows.fieldByName(QStringLiteral("Env Num")).asInteger());
        gift.CheckNumber = rows.value(QStringLiteral("Check Number")).toString();
        gift.ConDate = rows.value(QStringLiteral("Con Date")).toDate();
        read.insert(gift.ConId, gift);
    }

    Select s(connection_, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    s.column(QStringLiteral("r.Con ID Num")).column(QStringLiteral("s.Split ID Num"));
    GiftLines lines(s, QStringLiteral("r"));
    lines.addAccount(QStringLiteral("Account"), NoAccountText);
    lines.addAmount(QStringLiteral("Amount"));
    qel::db::RowsByKey::where(s, QStringLiteral("r.Con ID Num"), keys);
    Query lineRows(connection_);
    lineRows.setSelect(s);
    // The lines are sorted by gift and then by split, so each gift's Splits list keeps split
    // order.
    lineRows.setSortOrder({ConIdField, QStringLiteral("Split ID Num")});
    lineRows.open();
    for (lineRows.first(); !lineRows.eof(); lineRows.next()) {
        const auto gift = read.find(qint32(lineRows.fieldByName(ConIdField).asInteger()));
        // A split line whose gift was not read in the first query is skipped.
        if (gift != read.end())
            gift->Splits.append({lineRows.value(QStringLiteral("Account")).toString(),
                                 lineRows.fieldByName(QStringLiteral("Amount")).asCurrency()});
    }

    // The givers gone from the file by the name the statement notice gives them.
    QVariantList gone;
    for (const tDepositGift& gift : std::as_const(read))
        if (!gift.OnFile && gift.IndivId)
            gone << *gift.IndivId;
    // Archived names are looked up once per batch, and only when some gift's giver is off file. A
    // giver with no archived name gets an empty string from value().
    const QHash<qint32, QString> archived = gone.isEmpty() ? QHash<qint32, QString>() : ArchivedNames(connection_, gone);
    // A gift deleted since its key was read is left out.
    for (const qint32 key : keys)
        if (const auto gift = read.find(key); gift != read.end()) {
            if (!gift->OnFile && gift->IndivId)
                gift->ArchivedName = archived.value(*gift->IndivId);
            batch_ << *gift;
        }
}

QList<tDepositGift> GatherDepositGifts(qel::db::Connection& connection, const QString& deposit,
                                       tDepositReportType type, int sort)
{
    // Reads every gift of the deposit into one list through the batching reader.
    DepositGifts reader(connection, deposit, type, sort);
    QList<tDepositGift> gifts;
    while (std::optional<tDepositGift> gift = reader.next())
        gifts << std::move(*gift);
    return gifts;
}

} // namespace qel::contributions
