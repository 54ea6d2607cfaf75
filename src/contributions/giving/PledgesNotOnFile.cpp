/*
 * Counts and adds up the pledges whose "Indiv ID Num" matches no person and turns the result into
 * a NotCountedLine. The one-year overload passes its year as both ends of the range, and a missing
 * year leaves both ends open.
 */
#include "contributions/giving/PledgesNotOnFile.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

namespace qel::contributions {

using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;

QString PledgesNotCountedLine(qel::db::Connection& connection, std::optional<int> year,
                              const std::optional<QString>& account)
{
    return year ? PledgesNotCountedLine(connection, *year, *year, account)
                : PledgesNotCountedLine(connection, std::nullopt, std::nullopt, account);
}

QString PledgesNotCountedLine(qel::db::Connection& connection, std::optional<int> firstYear, std::optional<int> lastYear,
                              const std::optional<QString>& account)
{
    Select s(connection, QStringLiteral("ContribPledges"), QStringLiteral("p"));
    // The left join keeps pledges with no matching row in Individuals; the person's columns then
    // come back empty, and the filter below selects exactly those pledges.
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("p.Indiv ID Num"),
           Select::Join::Left)
        .expression(QStringLiteral("COUNT(*)"), QStringLiteral("Pledges"), qel::db::FieldType::Int32)
        .expression(QStringLiteral("SUM(%1)").arg(s.sql(QStringLiteral("p.Pledge Amount"))), QStringLiteral("Pledged"),
                    qel::db::FieldType::Money);
    Filter gone = Filter::where(QStringLiteral("i.Indiv ID Num"), Op::IsEmpty);
    // The year bounds are inclusive: a first year of 2023 and a last year of 2024 keep the pledges
    // of both years.
    if (firstYear)
        gone = gone && Filter::where(QStringLiteral("p.Pledge Year"), Op::GreaterOrEqual, *firstYear);
    if (lastYear)
        gone = gone && Filter::where(QStringLiteral("p.Pledge Year"), Op::LessOrEqual, *lastYear);
    s.where(gone);
    // With an account, only pledges to it count, matched by WhereAccountIs.
    if (account)
        WhereAccountIs(s, connection.dialect(), QStringLiteral("p.Pledge Account"), *account);
    Query sums(connection);
    sums.setSelect(s);
    sums.open();
    // This test covers a select that returns no row. A zero count is left to NotCountedLine, which
    // returns empty text for it.
    if (sums.isEmpty())
        return {};
    return NotCountedLine(sums.fieldByName(QStringLiteral("Pledges")).asInteger(), QStringLiteral("pledge"),
                          QStringLiteral("pledges"), sums.fieldByName(QStringLiteral("Pledged")).asCurrency(),
                          QStringLiteral("of pledgers no longer on file"));
}

} // namespace qel::contributions
