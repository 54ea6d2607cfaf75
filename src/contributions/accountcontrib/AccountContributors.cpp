/*
 * Reads one account's giving. giftLines builds the shared select: gifts joined with their splits
 * of the account and the giver's Individuals row, dated between the two ends, both included.
 * AccountContributors reduces it to one row per person. AccountContributionLines starts from the
 * first of the year and keeps every split with its date and amount. Both sort by last name, first
 * name, then ID. AccConAddressBlock formats an addressee and the family's statement address from
 * the shared contributions state.
 */
#include "contributions/accountcontrib/AccountContributors.h"

#include "contributions/giving/GiftLines.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

namespace qel::contributions {

using qel::core::GiftLines;
using qel::core::JoinGiftLines;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

namespace {

// The gift lines of the account (its splits) in gifts of the dates, with the giver's row joined.
qel::db::Select giftLines(qel::db::Connection& connection, const QString& account, const QDate& from, const QDate& to)
{
    // The alias r makes the filter use the gift record's date.
    const QString date = QStringLiteral("r.Con Date");
    qel::db::Select s(connection, QStringLiteral("ContribRecords"), QStringLiteral("r"));
    JoinGiftLines(s, QStringLiteral("r"));
    s.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("r.Indiv ID Num"))
        .where(Filter::where(date, Op::GreaterOrEqual, from) && Filter::where(date, Op::LessOrEqual, to));
    // The account is matched on the split column s.Account, with the dialect passed to
    // WhereAccountIs.
    WhereAccountIs(s, connection.dialect(), QStringLiteral("s.Account"), account);
    return s;
}

// The ID comes last, so people who share a name still form separate runs of adjacent rows, and the
// amount list groups by those runs.
const QStringList GiverNameOrder{QStringLiteral("Last Name"), QStringLiteral("First Name"), IndivIdField};

} // namespace

std::vector<AccConGiver> AccountContributors(qel::db::Connection& connection, const QString& account,
                                             const QDate& from, const QDate& to)
{
    qel::db::Select s = giftLines(connection, account, from, to);
    s.column(QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.First Name"))
        .distinct();
    qel::db::Query q(connection);
    q.setSelect(s);
    q.setSortOrder(GiverNameOrder);
    q.open();
    std::vector<AccConGiver> givers;
    givers.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        givers.push_back({qint32(q.fieldByName(IndivIdField).asInteger()),
                          q.fieldByName(QStringLiteral("Goes By")).asString(),
                          q.fieldByName(QStringLiteral("Last Name")).asString(),
                          q.fieldByName(QStringLiteral("First Name")).asString()});
    return givers;
}

std::vector<AccConLine> AccountContributionLines(qel::db::Connection& connection, const QString& account,
                                                 const QDate& from, const QDate& to)
{
    // Starting at the first of the period's year brings in the earlier gifts of that year for the
    // prior-activity column; a period starting in April reads from 1 January.
    qel::db::Select s = giftLines(connection, account, FirstOfYearOf(from), to);
    s.column(QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.First Name"))
        .column(QStringLiteral("r.Con Date"));
    // There is no distinct here, so every split is a line of its own, with its amount added by
    // GiftLines.
    GiftLines(s, QStringLiteral("r")).addAmount(QStringLiteral("Amount"));
    qel::db::Query q(connection);
    q.setSelect(s);
    q.setSortOrder(GiverNameOrder);
    q.open();
    std::vector<AccConLine> lines;
    lines.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        lines.push_back({qint32(q.fieldByName(IndivIdField).asInteger()),
                         q.fieldByName(QStringLiteral("Goes By")).asString(),
                         q.fieldByName(QStringLiteral("Last Name")).asString(),
                         q.fieldByName(QStringLiteral("Con Date")).asDate().value_or(QDate()),
                         q.fieldByName(QStringLiteral("Amount")).asCurrency()});
    return lines;
}

QStringList AccConAddressBlock(const GiverRecords& records, qint32 indivID, bool withTitles, bool cityLineAlways)
{
    QString addressee;
    // StatementAddressee writes the addressee into its out parameter.
    StatementAddressee(records, indivID, withTitles, addressee);
    const std::optional<tGiver> giver = records.Giver(indivID);
    // Without a giver record, family ID 0 is passed. LoadStatementAddress fills the
    // Contributions() statement fields read below, so it must come first.
    LoadStatementAddress(records, giver ? giver->FamilyID : 0);
    // An international address replaces every domestic line after the addressee.
    if (!Contributions().StatementInternational.isEmpty())
        return QStringList{addressee} + Contributions().StatementInternational;
    QStringList block{addressee, Contributions().StatementAddress1.str()};
    if (!Contributions().StatementAddress2.str().isEmpty())
        block << Contributions().StatementAddress2.str();
    // With cityLineAlways the line is kept even for an empty city, and it then begins with a
    // space.
    if (cityLineAlways || !Contributions().StatementCity.str().isEmpty())
        block << Contributions().StatementCity.str() + QLatin1Char(' ') + Contributions().StatementState.str() +
                     QLatin1Char(' ') + Contributions().StatementZip.str();
    if (!Contributions().StatementCountry.str().isEmpty())
        block << Contributions().StatementCountry.str();
    return block;
}

} // namespace qel::contributions
