#include "contributions/statements/StatementGifts.h"

#include "contributions/giving/GiftsInStoredOrder.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Filter.h"
#include "platform/db/Permissions.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"
#include "platform/db/SqliteRows.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantList>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::GiftsTable;
using qel::core::schema::PersonTable;
using qel::core::schema::SplitsTable;
using qel::db::Currency;
using qel::db::Filter;
using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::Op;
using qel::db::resultColumn;
using qel::db::Select;

namespace {

void refuseWithoutRights(const qel::db::Connection& connection)
{
    for (const QString& table : {PersonTable, GiftsTable, SplitsTable})
        if (const std::optional<QString> refusal = qel::db::RefusalToOpen(connection, table))
            throw qel::db::RightsError(*refusal);
}

// The picked givers of the range; no condition for every giver.
Filter pickedGivers(const StatementGiftRange& range)
{
    if (range.givers.isEmpty())
        return {};
    QVariantList ids;
    for (const qint32 id : range.givers)
        ids << id;
    return Filter::where(QStringLiteral("i.Indiv ID Num"), Op::InList, ids);
}

// Individuals joined to their gifts of the range (and, with `withSplits`, to their splits). The
// gifts are read giver by giver on the index of giver and date, which holds a gift's number, so
// a giver's gifts and splits come from neighbouring pages; read in date order instead, each gift
// of a period costs a page of its own.
Select rangeSelect(const qel::db::Connection& connection, const StatementGiftRange& range, bool withSplits)
{
    Select s(connection, PersonTable, QStringLiteral("i"));
    s.join(GiftsTable, QStringLiteral("g"), IndivIdField, QStringLiteral("i.Indiv ID Num"), Select::Join::InnerInOrder);
    if (withSplits)
        JoinGiftLines(s, QStringLiteral("g"));
    s.where(Filter::where(QStringLiteral("g.Con Date"), Op::GreaterOrEqual, range.from) &&
            Filter::where(QStringLiteral("g.Con Date"), Op::LessOrEqual, range.to) && pickedGivers(range));
    return s;
}

// A date as a statement binds it for a comparison with "Con Date".
QVariant boundGiftDate(const qel::db::Connection& connection, const QDate& date)
{
    const qel::db::FieldDef& field = *connection.catalogueTable(GiftsTable)->field(QStringLiteral("Con Date"));
    return qel::db::FieldValue::toDatabase(field, qel::db::FieldValue::fromInput(field, date));
}

QDate storedDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

namespace {

// Adds to the entry of the account, or starts one.
void addSum(std::vector<StatementAccountSum>& sums, const QString& account, bool withoutSplits, Currency prior,
            Currency current)
{
    const auto entry = std::find_if(sums.begin(), sums.end(), [&](const StatementAccountSum& sum) {
        return sum.withoutSplits == withoutSplits && sum.account == account;
    });
    if (entry == sums.end()) {
        sums.push_back({account, withoutSplits, prior, current});
        return;
    }
    entry->prior += prior;
    entry->current += current;
}

// The sums without the entries that add nothing, in their order: one form whichever way they
// were added up.
void settleSums(std::vector<StatementAccountSum>& sums)
{
    std::erase_if(sums, [](const StatementAccountSum& sum) { return sum.prior.isZero() && sum.current.isZero(); });
    std::sort(sums.begin(), sums.end(), [](const StatementAccountSum& a, const StatementAccountSum& b) {
        return std::tie(a.withoutSplits, a.account) < std::tie(b.withoutSplits, b.account);
    });
}

// The accounts of the lines read, by their stored bytes: few, each keyed once and its splits
// counted, then counted into a run's line counts at the end of the read.
struct StoredAccount {
    QString key;
    int splits = 0;
};
using StoredAccounts = QHash<QByteArray, StoredAccount>;

// Adds a line of the giver's gifts to its sums.
void addLineToSums(StatementGiver& giver, const StoredGiftLine& line, StoredAccounts& accounts, StatementLineCounts& counts)
{
    const Currency prior = line.before ? line.amount : Currency();
    const Currency current = line.before ? Currency() : line.amount;
    if (line.withoutSplits) {
        ++counts.giftsWithoutSplits;
        addSum(giver.sums, QString(), true, prior, current);
        return;
    }
    auto account = accounts.find(QByteArray::fromRawData(line.account.data(), line.account.size()));
    if (account == accounts.end())
        account = accounts.insert(line.account.toByteArray(), {AccountKey(QString::fromUtf8(line.account)), 0});
    ++account->splits;
    addSum(giver.sums, account->key, false, prior, current);
}

void countSplits(const StoredAccounts& accounts, StatementLineCounts& counts)
{
    for (auto account = accounts.cbegin(); account != accounts.cend(); ++account)
        counts.splitsByAccount[QString::fromUtf8(account.key())] += account->splits;
}

// For the notice before a run, to a select grouped by stored account: the splits of each, and
// the gifts without splits (one row each in the join to their splits).
void addLineCounts(Select& s, const GiftLines& lines)
{
    s.expression(QStringLiteral("COUNT(%1)").arg(s.sql(QStringLiteral("s.Split ID Num"))), QStringLiteral("Splits"),
                 qel::db::FieldType::Int32);
    s.expression(QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END)").arg(lines.withoutSplits()),
                 QStringLiteral("WithoutSplits"), qel::db::FieldType::Int32);
}

// Reads the counts of addLineCounts() row by row.
class LineCountColumns {
public:
    explicit LineCountColumns(const QSqlQuery& rows)
        : account_(resultColumn(rows, QStringLiteral("Account")))
        , splits_(resultColumn(rows, QStringLiteral("Splits")))
        , withoutSplits_(resultColumn(rows, QStringLiteral("WithoutSplits")))
    {
    }

    QString account(const QSqlQuery& rows) const { return rows.value(account_).toString(); }

    void add(const QSqlQuery& rows, StatementLineCounts& counts) const
    {
        if (const int splits = rows.value(splits_).toInt(); splits > 0)
            counts.splitsByAccount[account(rows)] += splits;
        counts.giftsWithoutSplits += rows.value(withoutSplits_).toInt();
    }

private:
    int account_;
    int splits_;
    int withoutSplits_;
};

} // namespace

std::vector<StatementAccountSum> SumsOfGifts(const std::vector<StatementGift>& gifts, const QDate& currentFrom)
{
    std::vector<StatementAccountSum> sums;
    for (const StatementGift& gift : gifts) {
        const bool prior = gift.date < currentFrom;
        const auto add = [&](const QString& account, bool withoutSplits, Currency amount) {
            addSum(sums, account, withoutSplits, prior ? amount : Currency(), prior ? Currency() : amount);
        };
        if (gift.splits.empty())
            add(QString(), true, gift.storedTotal);
        for (const StatementSplit& split : gift.splits)
            add(AccountKey(split.account), false, split.amount);
    }
    settleSums(sums);
    return sums;
}

StatementGiver CurrentPeriodOf(const StatementGiver& giver, const QDate& currentFrom)
{
    StatementGiver current = giver;
    std::erase_if(current.gifts, [&](const StatementGift& gift) { return gift.date < currentFrom; });
    for (StatementAccountSum& sum : current.sums)
        sum.prior = Currency();
    settleSums(current.sums);
    return current;
}

Currency StatementGift::amount() const
{
    if (splits.empty())
        return storedTotal;
    Currency sum;
    for (const StatementSplit& split : splits)
        sum += split.amount;
    return sum;
}

namespace {

QString nameOrder(const qel::db::Dialect& dialect, const Select& s)
{
    QStringList order;
    for (const char* text : {"i.Last Name", "i.First Name"})
        order << dialect.orderTerm(dialect.fold(s.sql(QString::fromLatin1(text))), false);
    order << dialect.orderTerm(s.sql(QStringLiteral("i.Indiv ID Num")), false);
    return order.join(QStringLiteral(", "));
}

// The condition of the givers after (`lastName`, `firstName`, `indivID`) in nameOrder(), names
// left empty first, its values appended to `values`. Where the last name is known, its lower
// bound alone narrows the index of names to where the rest begins.
QString afterInNameOrder(const qel::db::Dialect& dialect, const Select& s, const QVariant& lastName,
                         const QVariant& firstName, qint32 indivID, QVariantList& values)
{
    struct Condition {
        QString sql;
        QVariantList values;
    };
    const QString bound = dialect.fold(QStringLiteral("?"));
    // After `value` in the order of `column`; `equal` decides between rows with that value.
    const auto after = [&](const char* name, const QVariant& value, const Condition& equal) -> Condition {
        const QString column = s.sql(QString::fromLatin1(name));
        if (value.isNull())
            return {QStringLiteral("((%1 IS NULL AND %2) OR %1 IS NOT NULL)").arg(column, equal.sql), equal.values};
        return {QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3))").arg(dialect.fold(column), bound, equal.sql),
                QVariantList{value, value} + equal.values};
    };
    Condition condition =
        after("i.Last Name", lastName,
              after("i.First Name", firstName, {s.sql(QStringLiteral("i.Indiv ID Num")) + QStringLiteral(" > ?"), {indivID}}));
    if (!lastName.isNull()) {
        condition.sql = QStringLiteral("%1 >= %2 AND ").arg(dialect.fold(s.sql(QStringLiteral("i.Last Name"))), bound)
                      + condition.sql;
        condition.values.prepend(lastName);
    }
    values << condition.values;
    return condition.sql;
}

// The givers whose numbers the gifts hold, in order of number, from the one after the first value
// bound, as many as the second: each the least number after the one before it on the index of
// givers ("Giver"), with whether they are on file ("OnFile").
QString giversOfGiftsAfter()
{
    const auto quote = [](const QString& name) { return qel::db::Dialect::quote(name); };
    const QString next = QStringLiteral("(SELECT MIN(g.%2) FROM %1 g WHERE g.%2 > %3)").arg(quote(GiftsTable), quote(IndivIdField));
    return QStringLiteral("WITH RECURSIVE walked (giver, place) AS (SELECT %1, 1 UNION ALL SELECT %2, walked.place + 1 "
                          "FROM walked WHERE walked.giver IS NOT NULL AND walked.place < ?) "
                          "SELECT walked.giver AS \"Giver\", EXISTS (SELECT 1 FROM %3 i WHERE i.%4 = walked.giver) AS \"OnFile\" "
                          "FROM walked WHERE walked.giver IS NOT NULL")
        .arg(next.arg(QStringLiteral("?")), next.arg(QStringLiteral("walked.giver")), quote(PersonTable), quote(IndivIdField));
}

} // namespace

StatementGiftReader::StatementGiftReader(qel::db::Connection& connection, const StatementGiftRange& range,
                                         qsizetype batchSize)
    : connection_(connection)
    , range_(range)
    , batchSize_(std::max<qsizetype>(1, batchSize))
{
    refuseWithoutRights(connection);
    readOrder(batchSize_);
    wholeAtOnce_ = wholeOrder_;
    if (range_.withGifts)
        return;
    if (wholeOrder_)
        readEverySum();
    else
        readSums(rangeSelect(connection_, givenRange(order_), true));
    summedTo_ = order_.size();
    for (StatementGiver& giver : summed_)
        settleSums(giver.sums);
}

void StatementGiftReader::readOrder(qsizetype count)
{
    // Each person asked once whether a gift of the range is there, on the index of giver and
    // date, rather than every gift of the range joined and grouped by giver; the givers come along
    // the index of names from the last one read, so that each batch costs the same whatever the
    // size of the set.
    Select s(connection_, PersonTable, QStringLiteral("i"));
    s.where(pickedGivers(range_));
    const auto quote = [](const QString& name) { return qel::db::Dialect::quote(name); };
    s.whereSql(QStringLiteral("EXISTS (SELECT 1 FROM %1 g WHERE g.%2 = %3 AND g.%4 >= ? AND g.%4 <= ?)")
                   .arg(qel::db::Dialect::quote(GiftsTable), quote(IndivIdField), s.sql(QStringLiteral("i.Indiv ID Num")),
                        quote("Con Date")),
               {boundGiftDate(connection_, range_.from), boundGiftDate(connection_, range_.to)});
    const qel::db::Dialect& dialect = connection_.dialect();
    if (lastRead_) {
        QVariantList after;
        const QString condition = afterInNameOrder(dialect, s, lastRead_->lastName, lastRead_->firstName,
                                                   lastRead_->indivID, after);
        s.whereSql(condition, after);
    }
    for (const char* column : {"i.Indiv ID Num", "i.Last Name", "i.First Name"})
        s.column(QString::fromLatin1(column));
    QVariantList values;
    const QString sql = s.statement(dialect, values) + QStringLiteral(" ORDER BY ") + nameOrder(dialect, s)
                      + QStringLiteral(" LIMIT ?");
    values << count;
    QSqlQuery rows = connection_.exec(sql, values);
    const int indivID = resultColumn(rows, IndivIdField);
    const int lastName = resultColumn(rows, QStringLiteral("Last Name"));
    const int firstName = resultColumn(rows, QStringLiteral("First Name"));
    qsizetype read = 0;
    while (rows.next()) {
        ++read;
        order_ << rows.value(indivID).toInt();
        lastRead_ = OrderKey{rows.value(lastName), rows.value(firstName), order_.last()};
    }
    wholeOrder_ = read < count;
}

StatementGiftRange StatementGiftReader::givenRange(const QList<qint32>& givers) const
{
    StatementGiftRange batch = range_;
    batch.givers = givers;
    return batch;
}

void StatementGiftReader::readEverySum()
{
    if (range_.givers.isEmpty()
        && ReadGiftsInStoredOrder(connection_, boundGiftDate(connection_, range_.from), boundGiftDate(connection_, range_.to))
        && tallyInStoredOrder())
        return;
    // Batches of givers by number rather than by name: each reads neighbouring stretches of the
    // index of giver and date, not pages all over it, and no page again for the next batch.
    QList<qint32> byNumber = order_;
    std::sort(byNumber.begin(), byNumber.end());
    for (qsizetype from = 0; from < byNumber.size(); from += batchSize_)
        readSums(rangeSelect(connection_, givenRange(byNumber.mid(from, batchSize_)), true));
}

void StatementGiftReader::readWholeOrder()
{
    while (!wholeOrder_)
        readOrder(batchSize_);
}

bool StatementGiftReader::readAhead()
{
    if (!wholeOrder_) {
        readOrder(batchSize_);
        return true;
    }
    return readGoneGivers();
}

void StatementGiftReader::readNextBatchOfOrder()
{
    // A batch read as the run reaches it holds as many givers as the others.
    while (!wholeOrder_ && order_.size() - nextInOrder_ < batchSize_)
        readOrder(batchSize_);
}

void StatementGiftReader::readGifts()
{
    const StatementGiftRange batch = givenRange(order_.mid(nextInOrder_, batchSize_));
    nextInOrder_ += batch.givers.size();
    Select s = rangeSelect(connection_, batch, true);
    for (const char* column : {"i.Indiv ID Num", "i.Family ID Num", "g.Con ID Num", "g.Con Date", "g.Check Number",
                               "g.Total", "s.Split ID Num", "s.Account", "s.Amount"})
        s.column(QString::fromLatin1(column));
    const qel::db::Dialect& dialect = connection_.dialect();
    QVariantList values;
    QString sql = s.statement(dialect, values) + QStringLiteral(" ORDER BY ") + nameOrder(dialect, s);
    for (const char* key : {"g.Con Date", "g.Con ID Num", "s.Split ID Num"})
        sql += QStringLiteral(", ") + dialect.orderTerm(s.sql(QString::fromLatin1(key)), false);
    QSqlQuery rows = connection_.exec(sql, values);
    const int indivIDColumn = resultColumn(rows, IndivIdField);
    const int familyID = resultColumn(rows, FamilyIdField);
    const int giftIDColumn = resultColumn(rows, QStringLiteral("Con ID Num"));
    const int giftDate = resultColumn(rows, QStringLiteral("Con Date"));
    const int checkNumber = resultColumn(rows, QStringLiteral("Check Number"));
    const int storedTotal = resultColumn(rows, QStringLiteral("Total"));
    const int splitID = resultColumn(rows, QStringLiteral("Split ID Num"));
    const int account = resultColumn(rows, QStringLiteral("Account"));
    const int amount = resultColumn(rows, QStringLiteral("Amount"));
    const qsizetype first = qsizetype(batch_.size());
    while (rows.next()) {
        const qint32 indivID = rows.value(indivIDColumn).toInt();
        if (qsizetype(batch_.size()) == first || batch_.back().indivID != indivID) {
            batch_.emplace_back();
            batch_.back().indivID = indivID;
            batch_.back().familyID = rows.value(familyID).toInt();
        }
        std::vector<StatementGift>& gifts = batch_.back().gifts;
        const qint64 giftID = rows.value(giftIDColumn).toLongLong();
        if (gifts.empty() || gifts.back().giftID != giftID) {
            StatementGift gift;
            gift.giftID = giftID;
            gift.date = storedDate(rows.value(giftDate));
            gift.checkNumber = rows.value(checkNumber).toString().trimmed();
            gift.storedTotal = Currency::fromRaw(rows.value(storedTotal).toLongLong());
            gifts.push_back(std::move(gift));
        }
        // The lines of the notice are counted as stored, a gift without splits on its one row.
        if (rows.value(splitID).isNull()) {
            ++runCounts_.giftsWithoutSplits;
            continue;
        }
        const QString stored = rows.value(account).toString();
        ++runCounts_.splitsByAccount[stored];
        gifts.back().splits.push_back({stored.trimmed(), Currency::fromRaw(rows.value(amount).toLongLong())});
    }
    for (auto giver = batch_.begin() + first; giver != batch_.end(); ++giver)
        giver->sums = SumsOfGifts(giver->gifts, range_.currentFrom);
}

void StatementGiftReader::readSums(Select s)
{
    if (addUpLines(s))
        return;
    // Per giver and stored account: the splits' amounts and the stored totals of gifts without
    // splits (whose account is empty), each before the current period and from its start. The
    // sums stay whole numbers of ten-thousandths on both engines.
    for (const char* column : {"i.Indiv ID Num", "i.Family ID Num", "s.Account"})
        s.column(QString::fromLatin1(column)).groupBy(QString::fromLatin1(column));
    const qel::db::Dialect& dialect = connection_.dialect();
    const QString date = s.sql(QStringLiteral("g.Con Date"));
    const QVariant currentFrom = boundGiftDate(connection_, range_.currentFrom);
    const GiftLines lines(s, QStringLiteral("g"));
    // The sum of `amount` before the current period (`prior`) or from its start.
    const auto sumOf = [&](const QString& amount, bool prior) {
        return QStringLiteral("CAST(COALESCE(SUM(CASE WHEN %1 < ? THEN %2 END), 0) AS %3)")
            .arg(date, prior ? amount : QStringLiteral("NULL ELSE ") + amount, dialect.moneyType);
    };
    const auto amountType = qel::db::FieldType::Money;
    s.expression(sumOf(lines.splitAmount(), true), QStringLiteral("PriorSplits"), amountType, {currentFrom});
    s.expression(sumOf(lines.splitAmount(), false), QStringLiteral("CurrentSplits"), amountType, {currentFrom});
    s.expression(sumOf(lines.storedTotal(), true), QStringLiteral("PriorWithoutSplits"), amountType, {currentFrom});
    s.expression(sumOf(lines.storedTotal(), false), QStringLiteral("CurrentWithoutSplits"), amountType, {currentFrom});
    addLineCounts(s, lines);
    QVariantList values;
    QSqlQuery rows = connection_.exec(s.statement(dialect, values), values);
    const int indivID = resultColumn(rows, IndivIdField);
    const int familyID = resultColumn(rows, FamilyIdField);
    const int priorSplits = resultColumn(rows, QStringLiteral("PriorSplits"));
    const int currentSplits = resultColumn(rows, QStringLiteral("CurrentSplits"));
    const int priorWithoutSplits = resultColumn(rows, QStringLiteral("PriorWithoutSplits"));
    const int currentWithoutSplits = resultColumn(rows, QStringLiteral("CurrentWithoutSplits"));
    const LineCountColumns counted(rows);
    while (rows.next()) {
        const qint32 id = rows.value(indivID).toInt();
        StatementGiver& giver = summed_[id];
        giver.indivID = id;
        giver.familyID = rows.value(familyID).toInt();
        const auto amount = [&](int column) { return Currency::fromRaw(rows.value(column).toLongLong()); };
        addSum(giver.sums, AccountKey(counted.account(rows)), false, amount(priorSplits), amount(currentSplits));
        addSum(giver.sums, QString(), true, amount(priorWithoutSplits), amount(currentWithoutSplits));
        counted.add(rows, runCounts_);
    }
}

bool StatementGiftReader::addUpLines(const Select& gifts)
{
    StoredAccounts accounts;
    StatementGiver* giver = nullptr;
    const bool read = ReadGiftLines(connection_, gifts, range_.currentFrom, [&](const StoredGiftLine& line) {
        // A giver's lines come together: it is looked up when they begin.
        if (!giver || giver->indivID != *line.giver) {
            giver = &summed_[*line.giver];
            giver->indivID = *line.giver;
            giver->familyID = line.family;
        }
        addLineToSums(*giver, line, accounts, runCounts_);
    });
    countSplits(accounts, runCounts_);
    return read;
}

void StatementGiftReader::readNextSums()
{
    const QList<qint32> givers = order_.mid(summedTo_, batchSize_);
    summedTo_ += givers.size();
    readSums(rangeSelect(connection_, givenRange(givers), true));
    for (StatementGiver& giver : summed_)
        settleSums(giver.sums);
}

bool StatementGiftReader::tallyInStoredOrder()
{
    // Every person on file with the household, read from the index that holds both (the order of
    // givers came from the index of names, which does not).
    Select people(connection_, PersonTable, QStringLiteral("i"));
    people.column(QStringLiteral("i.Indiv ID Num")).column(QStringLiteral("i.Family ID Num"));
    QVariantList values;
    std::optional<qel::db::SqliteRows> onFile = connection_.readDirect(people.statement(connection_.dialect(), values), values);
    if (!onFile)
        return false;
    QHash<qint32, qint32> families;
    while (onFile->next())
        families.insert(qint32(onFile->integer(0)), qint32(onFile->integer(1)));
    StoredAccounts accounts;
    std::map<std::optional<qint32>, GiverNotOnFile> notOnFile;
    // Every giver of the order has gifts of the range: their sums grow in place.
    summed_.reserve(order_.size());
    StatementGiver* giver = nullptr;
    GiverNotOnFile* gone = nullptr;
    std::optional<qint64> gift;
    const bool read = ReadGiftLinesInStoredOrder(
        connection_, range_.from, range_.to, range_.currentFrom, [&](const StoredGiftLine& line) {
            // A gift's giver is looked up on its first line.
            if (line.gift != gift) {
                gift = line.gift;
                const auto family = line.giver ? families.constFind(*line.giver) : families.constEnd();
                giver = nullptr;
                gone = nullptr;
                if (family == families.constEnd()) {
                    gone = &notOnFile[line.giver];
                    gone->indivID = line.giver;
                    ++gone->gifts;
                } else if (const auto found = summed_.find(*line.giver); found != summed_.end()) {
                    giver = &*found;
                } else {
                    giver = &summed_[*line.giver];
                    giver->indivID = *line.giver;
                    giver->familyID = *family;
                }
            }
            if (gone)
                gone->given += line.amount;
            else
                addLineToSums(*giver, line, accounts, runCounts_);
        });
    if (!read)
        return false;
    countSplits(accounts, runCounts_);
    notOnFile_.emplace();
    for (const auto& [id, tally] : notOnFile)
        *notOnFile_ << tally;
    return true;
}

std::optional<StatementGiver> StatementGiftReader::nextGiver()
{
    if (!range_.withGifts) {
        while (true) {
            if (nextInOrder_ == summedTo_)
                readNextBatchOfOrder();
            if (nextInOrder_ == order_.size())
                return std::nullopt;
            if (nextInOrder_ == summedTo_)
                readNextSums();
            if (const auto found = summed_.find(order_[nextInOrder_++]); found != summed_.end()) {
                StatementGiver giver = std::move(*found);
                summed_.erase(found);
                return giver;
            }
        }
    }
    if (batch_.empty()) {
        readNextBatchOfOrder();
        if (nextInOrder_ < order_.size())
            readGifts();
    }
    if (batch_.empty())
        return std::nullopt;
    StatementGiver giver = std::move(batch_.front());
    batch_.pop_front();
    return giver;
}

namespace {

// The splits by stored account (NULL as "") of those not on `accounts`; accounts that differ only
// in capitals or trailing blanks are one account here, named as stored first in the map's order.
QList<OffListAccount> offListOf(const QMap<QString, int>& splitsByAccount, const QStringList& accounts)
{
    QSet<QString> listed;
    for (const QString& account : accounts)
        listed.insert(AccountKey(account));
    QMap<QString, OffListAccount> offList;
    for (auto stored = splitsByAccount.cbegin(); stored != splitsByAccount.cend(); ++stored) {
        const QString key = AccountKey(stored.key());
        if (listed.contains(key))
            continue;
        OffListAccount& entry = offList[key];
        if (entry.splits == 0)
            entry.account = stored.key().trimmed();
        entry.splits += stored.value();
    }
    return offList.values();
}

} // namespace

bool StatementGiftReader::linesCounted() const
{
    return wholeOrder_ && (range_.withGifts ? nextInOrder_ : summedTo_) == order_.size();
}

bool StatementGiftReader::noticeRead() const
{
    return linesCounted() && (!range_.givers.isEmpty() || notOnFile_);
}

const StatementLineCounts& StatementGiftReader::lineCounts() const
{
    if (linesCounted())
        return runCounts_;
    if (!rangeCounts_) {
        Select s = rangeSelect(connection_, range_, true);
        s.column(QStringLiteral("s.Account")).groupBy(QStringLiteral("s.Account"));
        addLineCounts(s, GiftLines(s, QStringLiteral("g")));
        QSqlQuery rows = s.exec();
        const LineCountColumns counted(rows);
        StatementLineCounts counts;
        while (rows.next())
            counted.add(rows, counts);
        rangeCounts_ = std::move(counts);
    }
    return *rangeCounts_;
}

bool StatementGiftReader::readGoneGivers() const
{
    if (!range_.givers.isEmpty() || notOnFile_ || wholeAtOnce_)
        return false;
    const Filter dates = Filter::where(QStringLiteral("g.Con Date"), Op::GreaterOrEqual, range_.from)
                         && Filter::where(QStringLiteral("g.Con Date"), Op::LessOrEqual, range_.to);
    const QString giver = QStringLiteral("g.Indiv ID Num");
    const auto count = [this](const Filter& gifts) {
        for (const GiverNotOnFile& gone : GiftsOfGiversNotOnFile(connection_, gifts)) {
            GiverNotOnFile& tally = gone_[gone.indivID];
            tally.indivID = gone.indivID;
            tally.gifts += gone.gifts;
            tally.given += gone.given;
        }
    };
    // The gifts that name no giver come first, along the index of givers.
    if (!goneAfter_)
        count(Filter::where(giver, Op::IsEmpty) && dates);
    // The next batch of the givers whose numbers the gifts hold, each found with one look along the
    // index of givers, and asked whether they are on file: the gifts of a giver who is not are read.
    QList<qint32> walked;
    QVariantList gone;
    QSqlQuery rows = connection_.exec(giversOfGiftsAfter(),
                                      {goneAfter_.value_or(std::numeric_limits<qint32>::min()), qint64(batchSize_)});
    const int number = resultColumn(rows, QStringLiteral("Giver"));
    const int onFile = resultColumn(rows, QStringLiteral("OnFile"));
    while (rows.next()) {
        goneAfter_ = rows.value(number).toInt();
        walked << *goneAfter_;
        if (!rows.value(onFile).toBool())
            gone << *goneAfter_;
    }
    if (!gone.isEmpty())
        count(Filter::where(giver, Op::InList, gone) && dates);
    if (walked.size() == batchSize_)
        return true;
    notOnFile_.emplace();
    for (const auto& [id, tally] : gone_)
        *notOnFile_ << tally;
    gone_.clear();
    return false;
}

QList<OffListAccount> StatementGiftReader::offListAccounts(const QStringList& accounts) const
{
    return offListOf(lineCounts().splitsByAccount, accounts);
}

QList<GiftWithoutSplits> StatementGiftReader::giftsWithoutSplits() const
{
    // Only their names are still to read, and only when there are some.
    if (lineCounts().giftsWithoutSplits == 0)
        return {};
    return GiftsWithoutSplits(connection_, range_);
}

QList<GiverNotOnFile> StatementGiftReader::giversNotOnFile() const
{
    if (!range_.givers.isEmpty())
        return {};
    // A run of one batch has few gifts: they are looked at in one read.
    if (wholeAtOnce_ && !notOnFile_)
        return GiversNotOnFile(connection_, range_.from, range_.to);
    while (readGoneGivers()) {
    }
    return NamedGiversNotOnFile(connection_, *notOnFile_);
}

QList<GiftWithoutSplits> GiftsWithoutSplits(qel::db::Connection& connection, const StatementGiftRange& range)
{
    refuseWithoutRights(connection);
    Select s = rangeSelect(connection, range, true);
    for (const char* column : {"g.Con ID Num", "i.Last Name", "i.First Name", "g.Con Date", "g.Total"})
        s.column(QString::fromLatin1(column));
    s.whereSql(GiftLines(s, QStringLiteral("g")).withoutSplits());
    const qel::db::Dialect& dialect = connection.dialect();
    QVariantList values;
    QString sql = s.statement(dialect, values) + QStringLiteral(" ORDER BY ") + nameOrder(dialect, s);
    for (const char* key : {"g.Con Date", "g.Con ID Num"})
        sql += QStringLiteral(", ") + dialect.orderTerm(s.sql(QString::fromLatin1(key)), false);
    QSqlQuery rows = connection.exec(sql, values);
    const int giftID = resultColumn(rows, QStringLiteral("Con ID Num"));
    const int lastName = resultColumn(rows, QStringLiteral("Last Name"));
    const int firstName = resultColumn(rows, QStringLiteral("First Name"));
    const int giftDate = resultColumn(rows, QStringLiteral("Con Date"));
    const int total = resultColumn(rows, QStringLiteral("Total"));
    QList<GiftWithoutSplits> gifts;
    while (rows.next())
        gifts.append({rows.value(giftID).toLongLong(),
                      rows.value(lastName).toString().trimmed() + QStringLiteral(", ")
                          + rows.value(firstName).toString().trimmed(),
                      storedDate(rows.value(giftDate)), Currency::fromRaw(rows.value(total).toLongLong())});
    return gifts;
}

} // namespace qel::contributions
