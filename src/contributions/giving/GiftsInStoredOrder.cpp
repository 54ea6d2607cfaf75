/*
 * Decides whether a date range of gifts should be read by scanning the gifts table in stored
 * order, and performs such reads. ReadGiftsInStoredOrder compares a capped count of the range with
 * the size of the table. ReadGiftLinesInStoredOrder and ReadGiftLines each build a select and pass
 * it to readLines. readLines adds the columns in LineColumn order and hands each row to the caller
 * as one StoredGiftLine.
 */
#include "contributions/giving/GiftsInStoredOrder.h"

#include "core/rules/GiftLines.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Filter.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"
#include "platform/db/SqliteRows.h"

namespace qel::contributions {

namespace {

// The columns of readLines()' statement, in their order.
enum class LineColumn { Giver, Gift, StoredTotal, Split, Account, Amount, Before, Family };

} // namespace

bool ReadGiftsInStoredOrder(const qel::db::Connection& connection, const QVariant& first, const QVariant& last)
{
    using qel::db::Dialect;
    using qel::db::RowsByKey;
    // An engine without the whole-table-scan hint never gets a stored-order read, so the answer is
    // false before anything is counted.
    if (connection.dialect().wholeTableScan.isEmpty())
        return false;
    const QString gifts = Dialect::quote(qel::core::schema::GiftsTable);
    const qint64 all = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(gifts)).toLongLong();
    const qint64 enough = RowsByKey::wholeTableFrom(all);
    // A zero threshold from wholeTableFrom ends the check before the gifts of the range are
    // counted.
    if (enough == 0)
        return false;
    // LIMIT stops the count at `enough` rows, so a wide range costs no more than the threshold
    // needs.
    const qint64 dated
        = connection
              .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 >= ? AND %2 <= ? LIMIT ?) dated")
                          .arg(gifts, Dialect::quote(QStringLiteral("Con Date"))),
                      {first, last, enough})
              .toLongLong();
    return RowsByKey::readsWholeTable(dated, all);
}

namespace {

// Calls `each` with every line of the gifts that `s` reads, a gift's stored total taken from the
// column `storedTotal` (SQL) on the line of a gift without splits.
bool readLines(const qel::db::Connection& connection, qel::db::Select& s, const QString& storedTotal, const QDate& split,
               const std::function<void(const StoredGiftLine&)>& each)
{
    using qel::db::SqliteRows;
    // The date's field definition converts `split` into the form stored in "Con Date", so the
    // bound value compares like the stored dates.
    const qel::db::FieldDef& date
        = *connection.catalogueTable(qel::core::schema::GiftsTable)->field(QStringLiteral("Con Date"));
    // Columns are added in exactly the LineColumn order. Moving one would make every index read
    // below take the wrong column.
    for (const char* column : {"g.Indiv ID Num", "g.Con ID Num"})
        s.column(QString::fromLatin1(column));
    s.expression(storedTotal, QStringLiteral("Stored Total"), qel::db::FieldType::Money);
    for (const char* column : {"s.Split ID Num", "s.Account", "s.Amount"})
        s.column(QString::fromLatin1(column));
    // "Before" is 1 when the gift's date is earlier than `split`, with the split date bound as a
    // parameter.
    s.expression(s.sql(QStringLiteral("g.Con Date")) + QStringLiteral(" < ?"), QStringLiteral("Before"),
                 qel::db::FieldType::Int32,
                 {qel::db::FieldValue::toDatabase(date, qel::db::FieldValue::fromInput(date, split))});
    // "Family" is added only when the select already has people joined as "i". Otherwise
    // line.family stays 0.
    const bool withFamily = s.source(QStringLiteral("i.Family ID Num")).has_value();
    if (withFamily)
        s.column(QStringLiteral("i.Family ID Num"));
    QVariantList values;
    std::optional<SqliteRows> rows = connection.readDirect(s.statement(connection.dialect(), values), values);
    if (!rows)
        return false;
    const auto at = [](LineColumn column) { return int(column); };
    const auto isNull = [&rows](LineColumn column) { return rows->storageClass(int(column)) == SqliteRows::StorageClass::Null; };
    // One StoredGiftLine is reused for every row. Its account view points into the current row's
    // bytes, so `each` has to copy the account if it keeps it.
    StoredGiftLine line;
    while (rows->next()) {
        line.giver = isNull(LineColumn::Giver) ? std::nullopt : std::optional(qint32(rows->integer(at(LineColumn::Giver))));
        line.gift = rows->integer(at(LineColumn::Gift));
        line.before = rows->integer(at(LineColumn::Before)) != 0;
        // A null split id marks the single line of a gift with no splits. That line takes the
        // stored total and an empty account.
        line.withoutSplits = isNull(LineColumn::Split);
        line.account = line.withoutSplits ? QByteArrayView() : rows->bytes(at(LineColumn::Account));
        line.amount = qel::db::Currency::fromRaw(
            rows->integer(at(line.withoutSplits ? LineColumn::StoredTotal : LineColumn::Amount)));
        if (withFamily)
            line.family = qint32(rows->integer(at(LineColumn::Family)));
        each(line);
    }
    return true;
}

} // namespace

bool ReadGiftLinesInStoredOrder(const qel::db::Connection& connection, const QDate& first, const QDate& last,
                                const QDate& split, const std::function<void(const StoredGiftLine&)>& each)
{
    using qel::db::Filter;
    using qel::db::Op;
    qel::db::Select s(connection, qel::core::schema::GiftsTable, QStringLiteral("g"));
    // Asks for a scan in stored order instead of along the date index. The date bounds still apply
    // as a filter.
    s.scanWholeTable();
    qel::core::JoinGiftLines(s, QStringLiteral("g"));
    s.where(Filter::where(QStringLiteral("g.Con Date"), Op::GreaterOrEqual, first)
            && Filter::where(QStringLiteral("g.Con Date"), Op::LessOrEqual, last));
    // The gifts' rows are read anyway.
    return readLines(connection, s, s.sql(QStringLiteral("g.Total")), split, each);
}

// `gifts` is taken by value, so the columns readLines adds do not change the caller's select.
bool ReadGiftLines(const qel::db::Connection& connection, qel::db::Select gifts, const QDate& split,
                   const std::function<void(const StoredGiftLine&)>& each)
{
    const QString storedTotal = qel::core::GiftLines(gifts, QStringLiteral("g")).storedTotal();
    return readLines(connection, gifts, storedTotal, split, each);
}

} // namespace qel::contributions
