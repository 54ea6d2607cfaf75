/*
 * Works out how far a pledge has come. PledgePeriod picks the date range for a pledge year,
 * GivenToPledge sums one person's giving to an account within that range, and UpdateProgress turns
 * the pledge, the giving and the period into a balance, a suggested amount to date and how far
 * ahead the giver is. The current time is passed in rather than read inside.
 */
#include "contributions/pledges/PledgeProgress.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/SuggestedPayment.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::db::Currency;
using qel::db::Filter;
using qel::db::Op;

tPledgePeriod PledgePeriod(std::optional<int> pledgeYear, const QDateTime& now)
{
    const QDate today = now.date();
    // For a pledge in today's year, the range runs from January 1 to today and is marked as the
    // current year.
    if (pledgeYear == today.year())
        return {QDate(today.year(), 1, 1), today, true};
    const QDate first = pledgeYear ? QDate(*pledgeYear, 1, 1) : QDate();
    // The validity test comes first, so an empty year is never dereferenced. With no year, or one
    // outside 1 to 9999, the range is today alone, still marked current.
    if (!first.isValid() || *pledgeYear < 1 || *pledgeYear > 9999)
        return {today, today, true};
    // Any other year, past or future, covers its whole calendar year and is not current.
    return {first, QDate(*pledgeYear, 12, 31), false};
}

Currency GivenToPledge(qel::db::Connection& connection, qint32 indivID, const QString& account,
                       const tPledgePeriod& period)
{
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    // The sum is over the gift-line amounts of this person between the period's ends, both
    // inclusive. The account filter below applies to the lines' "s.Account".
    s.expression(QStringLiteral("SUM(%1)").arg(GiftLines(s, QStringLiteral("r")).amount()), QStringLiteral("Given"),
                 qel::db::FieldType::Money)
        .where(Filter::where(QStringLiteral("r.Indiv ID Num"), Op::Equal, indivID)
               && Filter::where(QStringLiteral("r.Con Date"), Op::GreaterOrEqual, period.From)
               && Filter::where(QStringLiteral("r.Con Date"), Op::LessOrEqual, period.To));
    WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), account);
    qel::db::Query sum(connection);
    sum.setSelect(s);
    sum.open();
    // With no result row, zero is returned.
    return sum.isEmpty() ? Currency() : sum.fieldByName(QStringLiteral("Given")).asCurrency();
}

tPledgeProgress UpdateProgress(const tPledgeValues& pledge, Currency paymentPerPeriod, Currency given,
                               const tPledgePeriod& period, const QDateTime& now)
{
    tPledgeProgress progress;
    progress.Given = given;
    // The balance goes below zero when more was given than pledged.
    progress.Balance = pledge.Amount - given;
    // Outside the current year, the whole pledge counts as due.
    progress.SuggestedYTD =
        period.CurrentYear ? SuggestedYTDPayment(pledge.Interval, paymentPerPeriod, now) : pledge.Amount;
    // Ahead is below zero when the giver is behind. For example, 300 suggested and 250 given gives
    // -50.
    progress.Ahead = given - progress.SuggestedYTD;
    return progress;
}

} // namespace qel::contributions
