/*
 * Reads everything the clerk's membership report needs for one period and fills one
 * ClerkGathering. The anonymous helpers each run one query: people counted as members at the
 * start, people who joined in the period, people archived in the period, people archived after it,
 * and logged address changes. Filters are built from Filter::where terms joined with && and ||.
 * When the period names an affiliation, withAffiliation adds that test to each query.
 * GatherClerkReport calls the helpers in a fixed order, because the starting membership is
 * finished only after the outgoing count exists.
 */
#include "modules/clerk/ClerkGathering.h"

#include "core/OlderSetDates.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"

namespace qel::modules {

using qel::core::NoDateOfOlderSets;
using qel::core::schema::AffiliationField;
using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;

namespace {

// Column names used both in filters and when reading rows back. gatherOutgoing and archivedAfter
// both test ArchiveDateField, so their two date ranges meet exactly at period.end.
const QString JoiningField = QStringLiteral("Joining");
const QString ArchiveDateField = QStringLiteral("Archive Date");

// Both ends are inclusive, so a row dated on the start day or on the end day is inside the period.
Filter between(const QString& field, const QDate& from, const QDate& to)
{
    return Filter::where(field, Op::GreaterOrEqual, from) && Filter::where(field, Op::LessOrEqual, to);
}

// Adds the affiliation test only when the period names one. An empty optional returns the filter
// unchanged, so every affiliation counts. The caller passes the field name because joined queries
// need the table alias, as in "i.Affiliation".
Filter withAffiliation(Filter filter, const QString& field, const ClerkPeriod& period)
{
    return period.affiliation ? filter && Filter::where(field, Op::Equal, *period.affiliation) : filter;
}

// A status of the members list, however many items it has.
Filter memberStatus(const QStringList& members)
{
    // Starts empty, so the first non-blank status becomes the filter and each later one is OR-ed
    // on. For {"A", "", "B"} the result is status = "A" || status = "B". Blank items are skipped,
    // so a list holding only blanks also falls to the fallback below.
    Filter any;
    for (const QString& status : members) {
        if (status.isEmpty())
            continue;
        const Filter one = Filter::where(QStringLiteral("Membership Status"), Op::Equal, status);
        any = any.isEmpty() ? one : any || one;
    }
    // An empty list names no member.
    return any.isEmpty() ? Filter::where(IndivIdField, Op::Less, 0) : any;
}

qint32 membersAtStart(qel::db::Connection& connection, const ClerkPeriod& period, const QStringList& members)
{
    const Filter noJoining = Filter::where(JoiningField, Op::IsEmpty)
                             || Filter::where(JoiningField, Op::Equal, NoDateOfOlderSets);
    const Filter joinedBefore = Filter::where(JoiningField, Op::Less, period.start) || noJoining;
    const auto& people = *qel::core::schema::findTable(QStringLiteral("Individuals"));
    return qint32(
        qel::db::RowSet(connection, people, withAffiliation(joinedBefore && memberStatus(members), AffiliationField, period))
            .count());
}

// Reads one named column as text; every text field of the gathered rows goes through here.
QString gatheredText(const Query& q, const QString& field)
{
    return q.value(field).toString();
}

// Builds a ClerkAddress from five caller-named columns plus "Home Phone". The caller names the
// columns because the family residence and the Archive table use different column names.
ClerkAddress addressOf(const Query& q, const QString& line1, const QString& line2, const QString& city,
                       const QString& state, const QString& zip)
{
    return {gatheredText(q, line1), gatheredText(q, line2), gatheredText(q, city), gatheredText(q, state), gatheredText(q, zip), gatheredText(q, QStringLiteral("Home Phone"))};
}

// Joins each person to their family row to get the residence. Keeps people whose joining date
// falls inclusively within the period. Excludes the NoDateOfOlderSets marker, which membersAtStart
// counts as a prior member instead. Rows come back sorted by last name, then first name.
void gatherIncoming(qel::db::Connection& connection, const ClerkPeriod& period, const QStringList& methods,
                    ClerkGathering& g)
{
    Select s(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    s.join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), FamilyIdField, QStringLiteral("i.Family ID Num"));
    for (const char* field : {"First Name", "Last Name", "Birth", "Baptism", "Joining", "Joining Method", "Joining Specifics"})
        s.column(QStringLiteral("i.") + QLatin1String(field));
    for (const char* field : {"resAddress1", "resAddress2", "resCity", "resState", "resZip", "Home Phone"})
        s.column(QStringLiteral("f.") + QLatin1String(field));
    s.where(withAffiliation(between(QStringLiteral("i.Joining"), period.start, period.end)
                                && Filter::where(QStringLiteral("i.Joining"), Op::NotEqual, NoDateOfOlderSets),
                            QStringLiteral("i.Affiliation"), period));
    Query q(connection);
    q.setSelect(s);
    q.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name")});
    q.open();
    // One zeroed counter per joining method, so index i of incomingByMethod counts methods[i]. It
    // must be sized before the loop below indexes into it.
    g.incomingByMethod = QList<qint32>(methods.size(), 0);
    for (q.first(); !q.eof(); q.next()) {
        ClerkIncoming row{gatheredText(q, QStringLiteral("First Name")),
                          gatheredText(q, QStringLiteral("Last Name")),
                          q.value(QStringLiteral("Birth")).toDate(),
                          q.value(QStringLiteral("Baptism")).toDate(),
                          q.value(JoiningField).toDate(),
                          gatheredText(q, QStringLiteral("Joining Method")),
                          gatheredText(q, QStringLiteral("Joining Specifics")),
                          addressOf(q, QStringLiteral("resAddress1"), QStringLiteral("resAddress2"),
                                    QStringLiteral("resCity"), QStringLiteral("resState"), QStringLiteral("resZip"))};
        // indexOf is an exact, case-sensitive match that returns the first hit. A duplicated list
        // item therefore only ever receives the first counter. A method outside the list adds to
        // no counter and not to listedMethodCount, yet the person is still listed. The gap between
        // incomingCount and listedMethodCount is what makes the preview print its note.
        if (const qsizetype at = methods.indexOf(row.joiningMethod); at >= 0) {
            ++g.incomingByMethod[at];
            ++g.listedMethodCount;
        }
        g.incoming << row;
    }
    g.incomingCount = qint32(g.incoming.size());
}

// Reads archived people whose archive date falls inclusively in the period, with the address
// stored in the archive row. Each is counted by leave reason the same way joining methods are
// counted. A reason outside the list is still listed but is counted under no reason.
void gatherOutgoing(qel::db::Connection& connection, const ClerkPeriod& period, const QStringList& reasons,
                    ClerkGathering& g)
{
    Select s(connection, QStringLiteral("Archive"));
    for (const char* field : {"First Name", "Last Name", "Clerk Comments", "Address1", "Address2", "City", "State", "Zip",
                              "Home Phone", "Birth", "Leave Reason", "Archive Date"})
        s.column(QLatin1String(field));
    s.where(withAffiliation(between(ArchiveDateField, period.start, period.end), AffiliationField, period));
    Query q(connection);
    q.setSelect(s);
    q.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name")});
    q.open();
    g.outgoingByReason = QList<qint32>(reasons.size(), 0);
    for (q.first(); !q.eof(); q.next()) {
        ClerkOutgoing row{gatheredText(q, QStringLiteral("First Name")),
                          gatheredText(q, QStringLiteral("Last Name")),
                          gatheredText(q, QStringLiteral("Clerk Comments")),
                          addressOf(q, QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("City"),
                                    QStringLiteral("State"), QStringLiteral("Zip")),
                          q.value(QStringLiteral("Birth")).toDate(),
                          gatheredText(q, QStringLiteral("Leave Reason")),
                          q.value(ArchiveDateField).toDate()};
        if (const qsizetype at = reasons.indexOf(row.leaveReason); at >= 0)
            ++g.outgoingByReason[at];
        g.outgoing << row;
    }
    g.outgoingCount = qint32(g.outgoing.size());
}

// Uses strictly after period.end, so an archive row dated on the end day is counted once, by
// gatherOutgoing, and not again here.
qint32 archivedAfter(qel::db::Connection& connection, const ClerkPeriod& period)
{
    const auto& archive = *qel::core::schema::findTable(QStringLiteral("Archive"));
    return qint32(qel::db::RowSet(connection, archive,
                                  withAffiliation(Filter::where(ArchiveDateField, Op::Greater, period.end),
                                                  AffiliationField, period))
                      .count());
}

// Reads the address change log for the period. The left join to FamilyRecords means a log row
// whose family no longer exists is still returned, with null family columns.
void gatherAddressChanges(qel::db::Connection& connection, const ClerkPeriod& period, ClerkGathering& g)
{
    Select s(connection, QStringLiteral("AddressChanges"), QStringLiteral("a"));
    s.join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), FamilyIdField, QStringLiteral("a.Family ID Num"),
           Select::Join::Left);
    for (const char* field : {"Family ID Num", "Family Name", "Address1", "Address2", "City", "State", "Zip", "Home Phone",
                              "Date Added"})
        s.column(QStringLiteral("a.") + QLatin1String(field));
    // The aliases keep the family's current ID, name and phone apart from the log's columns of the
    // same names. The resAddress columns have no counterpart in the log, so they need no alias.
    s.column(QStringLiteral("f.Family ID Num"), QStringLiteral("Current ID"))
        .column(QStringLiteral("f.Family Name"), QStringLiteral("Current Name"))
        .column(QStringLiteral("f.resAddress1"))
        .column(QStringLiteral("f.resAddress2"))
        .column(QStringLiteral("f.resCity"))
        .column(QStringLiteral("f.resState"))
        .column(QStringLiteral("f.resZip"))
        .column(QStringLiteral("f.Home Phone"), QStringLiteral("Current Phone"));
    s.where(withAffiliation(between(QStringLiteral("a.Date Added"), period.start, period.end),
                            QStringLiteral("a.Affiliation"), period));
    Query q(connection);
    q.setSelect(s);
    // The sort uses the log's family name, so a family that was renamed sorts by its logged name.
    q.setSortOrder({QStringLiteral("Family Name"), QStringLiteral("Date Added")});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ClerkAddressChange row;
        row.familyId = q.value(FamilyIdField).toInt();
        row.familyName = gatheredText(q, QStringLiteral("Family Name"));
        row.logged = addressOf(q, QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("City"),
                               QStringLiteral("State"), QStringLiteral("Zip"));
        row.dateAdded = q.value(QStringLiteral("Date Added")).toDate();
        // A family no longer on file has no current address to show.
        if (!q.value(QStringLiteral("Current ID")).isNull()) {
            row.currentFamilyName = gatheredText(q, QStringLiteral("Current Name"));
            // Filled only when the family row exists. Otherwise currentFamilyName stays empty and
            // current keeps its default, which the printer shows as blank new-information lines.
            row.current = {gatheredText(q, QStringLiteral("resAddress1")), gatheredText(q, QStringLiteral("resAddress2")),
                           gatheredText(q, QStringLiteral("resCity")),     gatheredText(q, QStringLiteral("resState")),
                           gatheredText(q, QStringLiteral("resZip")),      gatheredText(q, QStringLiteral("Current Phone"))};
        }
        g.addressChanges << row;
    }
    g.addressChangeCount = qint32(g.addressChanges.size());
}

} // namespace

// Call order matters. membersAtStart must set priorMembership first, and gatherOutgoing must run
// before the addition below, which reads outgoingCount.
ClerkGathering GatherClerkReport(qel::db::Connection& connection, const ClerkPeriod& period, const QStringList& members,
                                 const QStringList& joiningMethods, const QStringList& leaveReasons)
{
    ClerkGathering g;
    g.joiningMethods = joiningMethods;
    g.leaveReasons = leaveReasons;
    g.priorMembership = membersAtStart(connection, period, members);
    gatherIncoming(connection, period, joiningMethods, g);
    gatherOutgoing(connection, period, leaveReasons, g);
    // Archived people no longer appear in Individuals, so they are added back. Example: 100
    // current prior members, 3 archived in the period and 2 after it give priorMembership 105.
    // With 10 incoming, closingMembership is then 105 + 10 - 3 = 112.
    g.priorMembership += g.outgoingCount + archivedAfter(connection, period);
    gatherAddressChanges(connection, period, g);
    return g;
}

} // namespace qel::modules
