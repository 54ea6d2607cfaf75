/*
 * Supplies the data for the giving breakdown: the stored ranges, the gift lines of a date span,
 * the count and sum of those lines in each range, and the write-back of those totals. A run reads
 * the ranges and the gift lines, fills each range's Givers and Given with GetNumericSummary, and
 * then can store them with WriteRangeTotals. The printed reports and charts read the same Givers
 * and Given fields.
 */
#include "contributions/breakdown/GivingRanges.h"

#include "contributions/giving/GiftLines.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::IndivIdField;
using qel::db::Dialect;
using qel::db::Filter;
using qel::db::Op;

QString GivingRange::Display() const
{
    // The cut to 40 characters applies both to the Range Display column and to the chart slice
    // names.
    return (From.toCurrencyText() + QStringLiteral(" to ") + To.toCurrencyText()).left(40);
}

std::vector<GivingRange> ReadGivingRanges(qel::db::Connection& connection)
{
    qel::db::Query q(connection);
    q.setSelect(qel::db::Select(connection, QStringLiteral("GivingBreakdown"))
                    .column(QStringLiteral("GBRec"))
                    .column(QStringLiteral("FromVal"))
                    .column(QStringLiteral("ToVal")));
    // The ranges come in the order of the FROMVAL ORDER index. Givers and Given stay at their
    // defaults until GetNumericSummary fills them.
    q.setIndexName(QStringLiteral("FROMVAL ORDER"));
    q.open();
    std::vector<GivingRange> ranges;
    for (q.first(); !q.eof(); q.next()) {
        GivingRange range;
        range.Rec = qint32(q.fieldByName(QStringLiteral("GBRec")).asInteger());
        range.From = q.fieldByName(QStringLiteral("FromVal")).asCurrency();
        range.To = q.fieldByName(QStringLiteral("ToVal")).asCurrency();
        ranges.push_back(range);
    }
    return ranges;
}

std::vector<GiftLine> BreakdownGiftLines(qel::db::Connection& connection, const QDate& from, const QDate& to,
                                         const std::optional<QString>& account)
{
    const QString date = QStringLiteral("r.Con Date");
    // Both dates are included.
    const Filter where = Filter::where(date, Op::GreaterOrEqual, from) && Filter::where(date, Op::LessOrEqual, to);
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("r.Indiv ID Num"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.First Name"))
        .where(where);
    // With an account, only splits that WhereAccountIs matches to it are kept; without one, every
    // account is included.
    if (account)
        WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), *account);
    GiftLines gifts(s, QStringLiteral("r"));
    gifts.addAmount(QStringLiteral("Amount"));
    gifts.addAccount(QStringLiteral("Account"), NoAccountText);
    qel::db::Query q(connection);
    q.setSelect(s);
    // Lines are sorted by last name, then first name, and the names report prints them in this
    // order.
    q.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name")});
    q.open();
    std::vector<GiftLine> lines;
    lines.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        lines.push_back({q.fieldByName(QStringLiteral("Goes By")).asString(),
                         q.fieldByName(QStringLiteral("Last Name")).asString(),
                         q.fieldByName(QStringLiteral("Account")).asString(),
                         q.fieldByName(QStringLiteral("Amount")).asCurrency()});
    return lines;
}

void GetNumericSummary(std::vector<GivingRange>& ranges, const std::vector<GiftLine>& lines,
                       const BreakdownProgress& progress)
{
    // Clearing the totals first means a second run over the same ranges does not add to the first
    // run's totals.
    for (GivingRange& range : ranges) {
        range.Givers = 0;
        range.Given = {};
    }
    const int total = int(lines.size());
    for (int row = 0; row < total; ++row) {
        const qel::db::Currency& amount = lines[size_t(row)].Amount;
        // Each line counts in the first range, in vector order, that holds it, and in no other; a
        // line that no range holds is not counted at all. For example, with ranges $0 to $100 and
        // $50 to $200, a $75 line counts only in the first.
        for (GivingRange& range : ranges)
            if (range.Holds(amount)) {
                ++range.Givers;
                range.Given += amount;
                break;
            }
        // Progress is reported after every 20 lines and once more at the end with (total, total),
        // which is (0, 0) when there are no lines.
        if (progress && (row + 1) % 20 == 0)
            progress(row + 1, total);
    }
    if (progress)
        progress(total, total);
}

void WriteRangeTotals(qel::db::Connection& connection, const std::vector<GivingRange>& ranges)
{
    // One parameterised UPDATE per range, matched on GBRec, stores the count, the raw scaled
    // amount and the display text.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ?")
                            .arg(Dialect::quote(QStringLiteral("GivingBreakdown")), Dialect::quote(QStringLiteral("Total Givers")),
                                 Dialect::quote(QStringLiteral("Total Given")), Dialect::quote(QStringLiteral("Range Display")),
                                 Dialect::quote(QStringLiteral("GBRec")));
    // The updates are committed together once every range has been written.
    qel::db::Transaction work(connection);
    for (const GivingRange& range : ranges)
        connection.exec(sql, {range.Givers, qlonglong(range.Given.raw()), range.Display(), range.Rec});
    work.commit();
}

} // namespace qel::contributions
