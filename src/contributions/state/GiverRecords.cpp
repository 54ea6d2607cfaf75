/*
 * Reads givers, household members and family addresses by key through three prepared statements,
 * and fills ContributionsState from them. GiverRecords answers each lookup from its held batch
 * when it can. A key announced with expectGivers triggers readBatch, which reads the next batch of
 * givers, holds their households' addresses and notes those households so that members are read
 * when the first member list is asked for. A key neither held nor expected is read alone and
 * leaves the held batch as it is. The free functions look up a giver or family, set
 * Contributions() values and return whether the key found a row.
 */
#include "contributions/state/GiverRecords.h"

#include "contributions/state/ContributionsState.h"
#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"

#include <QSqlQuery>

#include <array>
#include <iterator>
#include <utility>

namespace qel::contributions {

using namespace qel::core;
using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyTable;
using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;
using qel::db::RowsByKey;
using qel::db::Select;
using qel::db::SelectStatement;

namespace {

// A field of a giver and where its value goes.
struct GiverField {
    QString name;
    // The setter converts the column value into its tGiver member.
    void (*set)(tGiver& giver, const QVariant& value);
};

// The order matters: columnsOf and giverOf pair the i-th field with the i-th result column, and
// every person read selects all of these fields.
const GiverField GiverFields[] = {
    {IndivIdField, [](tGiver& g, const QVariant& v) { g.IndivID = v.toInt(); }},
    {QStringLiteral("Family ID Num"), [](tGiver& g, const QVariant& v) { g.FamilyID = v.toInt(); }},
    {QStringLiteral("Title"), [](tGiver& g, const QVariant& v) { g.Name.Title = v.toString(); }},
    {QStringLiteral("First Name"), [](tGiver& g, const QVariant& v) { g.Name.FirstName = v.toString(); }},
    {QStringLiteral("Middle Name"), [](tGiver& g, const QVariant& v) { g.Name.MiddleName = v.toString(); }},
    {QStringLiteral("Goes By"), [](tGiver& g, const QVariant& v) { g.Name.GoesBy = v.toString(); }},
    {QStringLiteral("Last Name"), [](tGiver& g, const QVariant& v) { g.Name.LastName = v.toString(); }},
    {QStringLiteral("Suffix"), [](tGiver& g, const QVariant& v) { g.Name.Suffix = v.toString(); }},
    {QStringLiteral("Family Status"), [](tGiver& g, const QVariant& v) { g.FamilyStatus = v.toString(); }},
    {QStringLiteral("Address Statement To"), [](tGiver& g, const QVariant& v) { g.AddressStatementTo = v.toString(); }},
    {QStringLiteral("Env Num"), [](tGiver& g, const QVariant& v) { g.EnvNum = v.toInt(); }},
};

// A family's address field and the member that keeps it.
struct AddressField {
    QString name;
    QString tFamilyAddresses::*member;
};

// Each value is trimmed by addressesOf; the family number is not listed, so readAddresses looks it
// up separately.
const AddressField AddressFields[] = {
    {QStringLiteral("mailAddress1"), &tFamilyAddresses::mailAddress1},
    {QStringLiteral("mailAddress2"), &tFamilyAddresses::mailAddress2},
    {QStringLiteral("mailCity"), &tFamilyAddresses::mailCity},
    {QStringLiteral("mailState"), &tFamilyAddresses::mailState},
    {QStringLiteral("mailZip"), &tFamilyAddresses::mailZip},
    {QStringLiteral("mailCountry"), &tFamilyAddresses::mailCountry},
    {QStringLiteral("resAddress1"), &tFamilyAddresses::resAddress1},
    {QStringLiteral("resAddress2"), &tFamilyAddresses::resAddress2},
    {QStringLiteral("resCity"), &tFamilyAddresses::resCity},
    {QStringLiteral("resState"), &tFamilyAddresses::resState},
    {QStringLiteral("resZip"), &tFamilyAddresses::resZip},
    {QStringLiteral("resCountry"), &tFamilyAddresses::resCountry},
    {QStringLiteral("altAddress1"), &tFamilyAddresses::altAddress1},
    {QStringLiteral("altAddress2"), &tFamilyAddresses::altAddress2},
    {QStringLiteral("altCity"), &tFamilyAddresses::altCity},
    {QStringLiteral("altState"), &tFamilyAddresses::altState},
    {QStringLiteral("altZip"), &tFamilyAddresses::altZip},
    {QStringLiteral("altCountry"), &tFamilyAddresses::altCountry},
    {QStringLiteral("IntlAddress"), &tFamilyAddresses::IntlAddress},
};

// The fields of `table` read by a batch of keys of `keyField`.
template<typename Field, size_t N>
Select batchRead(const qel::db::Connection& connection, const QString& table, const QString& keyField,
                 const Field (&fields)[N])
{
    // Each field becomes a column, and the key filter on `keyField` is left to RowsByKey::where.
    Select s(connection, table);
    for (const Field& field : fields)
        s.column(field.name);
    return RowsByKey::where(s, keyField);
}

// Where each of the fields sits in the statement's result, looked up once per statement.
template<typename Field, size_t N>
std::array<int, N> columnsOf(const QSqlQuery& rows, const Field (&fields)[N])
{
    // Columns are found by name once per statement, so each row is then read by index.
    std::array<int, N> columns{};
    for (size_t i = 0; i < N; ++i)
        columns[i] = qel::db::resultColumn(rows, fields[i].name);
    return columns;
}

using GiverColumns = std::array<int, std::size(GiverFields)>;

// Each giver field is set from the result column found for it.
tGiver giverOf(const QSqlQuery& row, const GiverColumns& columns)
{
    tGiver g;
    for (size_t i = 0; i < columns.size(); ++i)
        GiverFields[i].set(g, row.value(columns[i]));
    return g;
}

tFamilyAddresses addressesOf(const QSqlQuery& row, const std::array<int, std::size(AddressFields)>& columns)
{
    tFamilyAddresses addresses;
    for (size_t i = 0; i < columns.size(); ++i)
        addresses.*AddressFields[i].member = row.value(columns[i]).toString().trimmed();
    return addresses;
}

// People in their households' order, each household's members in rank order.
Select& inFamilyOrder(Select& s)
{
    // The individual number breaks ties, so members of equal rank still come out in a fixed order.
    return s.orderBy(FamilyIdField).orderBy(QStringLiteral("Family Rank Order")).orderBy(IndivIdField);
}

// Each person the read of `keys` finds, in the order read.
template <typename Each>
void forEachPersonRead(const SelectStatement& read, const QList<qint32>& keys, const Each& each)
{
    // One statement run serves the whole list of keys.
    const qel::db::CachedQuery q = read.run(RowsByKey::values(keys));
    const GiverColumns columns = columnsOf(*q, GiverFields);
    while (q->next())
        each(giverOf(*q, columns));
}

// The readers of a batch of keys put each row read into `into` by its key (a held batch, or one key
// read alone); a key without a row is left out.
template <typename Into>
void readGivers(const SelectStatement& read, const QList<qint32>& indivIDs, Into& into)
{
    // With ReadAlone the key is ignored and the single key's row lands in its one slot; with a
    // held batch each giver goes under its own number.
    forEachPersonRead(read, indivIDs, [&into](const tGiver& giver) { into[giver.IndivID] = giver; });
}

// The people by their households, in the order read.
template <typename Into>
void readMembers(const SelectStatement& read, const QList<qint32>& familyIDs, Into& into)
{
    // `<<` appends, so each family's list keeps the order inFamilyOrder reads.
    forEachPersonRead(read, familyIDs, [&into](const tGiver& member) { into[member.FamilyID] << member; });
}

// Households by number with their addresses.
template <typename Into>
void readAddresses(const SelectStatement& read, const QList<qint32>& familyIDs, Into& into)
{
    const qel::db::CachedQuery q = read.run(RowsByKey::values(familyIDs));
    // The family number column is the one the constructor adds to the address read.
    const int familyID = qel::db::resultColumn(*q, FamilyIdField);
    const auto columns = columnsOf(*q, AddressFields);
    while (q->next())
        into[q->value(familyID).toInt()] = addressesOf(*q, columns);
}

// The row of one key read alone, which no batch holds: a reader fills it (it stays an empty Row
// when the key has none).
template <typename Row>
struct ReadAlone {
    // The row starts empty (an empty optional or list), which is what a key without rows returns.
    Row row;
    // Every key reaches the same row.
    Row& operator[](qint32) { return row; }
};

tStatementNameStyle currentStyle()
{
    // Preferences are read at each call, so a changed name style applies to the next name built.
    return tStatementNameStyle::FromPreferences(Program().GlobalPreferences);
}

} // namespace

// Each statement is given a builder of its select on this connection: people by number, people by
// household, and family addresses.
GiverRecords::GiverRecords(qel::db::Connection& connection)
    : giversRead_([&c = connection] { return batchRead(c, PersonTable, IndivIdField, GiverFields); }),
      membersRead_([&c = connection] {
          Select s = batchRead(c, PersonTable, FamilyIdField, GiverFields);
          // Members of the household come back in household and rank order.
          return inFamilyOrder(s);
      }),
      addressesRead_([&c = connection] {
          Select s = batchRead(c, FamilyTable, FamilyIdField, AddressFields);
          // The family number is added because AddressFields lacks it and readAddresses keys rows
          // by it.
          return s.column(FamilyIdField);
      })
{
}

void GiverRecords::expectGivers(const QList<qint32>& indivIDs)
{
    ahead_.expect(indivIDs);
}

std::optional<tGiver> GiverRecords::Giver(qint32 indivID) const
{
    // A held key without a row yields an empty optional with no new read.
    if (const std::optional<tGiver>* held = givers_.find(indivID))
        return *held;
    // An unexpected key is read alone and not held, so the run's current batch stays.
    if (!ahead_.expects(indivID)) {
        ReadAlone<std::optional<tGiver>> alone;
        readGivers(giversRead_, {indivID}, alone);
        return alone.row;
    }
    // givers_.get is given the expected keys and readBatch as the reader of the batch that holds
    // indivID.
    return givers_.get(indivID, ahead_, [this](const QList<qint32>& indivIDs) { readBatch(indivIDs); });
}

QList<tGiver> GiverRecords::FamilyMembers(qint32 familyID) const
{
    if (const QList<tGiver>* held = members_.find(familyID))
        return *held;
    // A household outside the last batch is read alone.
    if (!membersAhead_.contains(familyID)) {
        ReadAlone<QList<tGiver>> alone;
        readMembers(membersRead_, {familyID}, alone);
        return alone.row;
    }
    // std::exchange empties membersAhead_ as it is passed, so that batch's households are read in
    // one statement once; later asks find them held.
    members_.hold(std::exchange(membersAhead_, {}),
                  [this](const QList<qint32>& familyIDs) { readMembers(membersRead_, familyIDs, members_); });
    return *members_.find(familyID);
}

std::optional<tFamilyAddresses> GiverRecords::FamilyAddresses(qint32 familyID) const
{
    if (const std::optional<tFamilyAddresses>* held = addresses_.find(familyID))
        return *held;
    // Addresses not held are read alone; readBatch already holds those of each household in the
    // batch.
    ReadAlone<std::optional<tFamilyAddresses>> alone;
    readAddresses(addressesRead_, {familyID}, alone);
    return alone.row;
}

void GiverRecords::readBatch(const QList<qint32>& indivIDs) const
{
    // The batch's giver rows go into the held givers.
    readGivers(giversRead_, indivIDs, givers_);
    QList<qint32> families;
    // Households are gathered once each, in first-seen order, from givers that found a row: givers
    // of families 2, 2 and 3 give {2, 3}.
    for (const qint32 indivID : indivIDs)
        if (const std::optional<tGiver>* giver = givers_.find(indivID); giver && *giver && !families.contains((*giver)->FamilyID))
            families << (*giver)->FamilyID;
    // This replaces the previous batch's households, whose members are read only on demand.
    membersAhead_ = families;
    addresses_.hold(families,
                    [this](const QList<qint32>& familyIDs) { readAddresses(addressesRead_, familyIDs, addresses_); });
}

tGiver GiverOfRow(const qel::db::Dataset& people)
{
    // The same field table is used, so a row of a dataset yields the giver that a read would.
    tGiver g;
    for (const GiverField& field : GiverFields)
        field.set(g, people.value(field.name));
    return g;
}

bool HusbandWifeName(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText)
{
    // Clearing first means a missing giver leaves empty parts, not the previous giver's.
    ClearNameParts(Contributions().HusbandNameParts);
    ClearNameParts(Contributions().WifeNameParts);
    nameText.clear();
    const auto giver = records.Giver(indivID);
    if (!giver)
        return false;
    const tCouple couple = FindCouple(records.FamilyMembers(giver->FamilyID));
    Contributions().HusbandNameParts = couple.Husband;
    Contributions().WifeNameParts = couple.Wife;
    const tStatementNameStyle style = currentStyle();
    // When the couple gives no name, the giver's own statement name is used; both are computed.
    nameText = HusbandWifeName(couple, withTitle, style).value_or(IndividualStatementName(*giver, withTitle, style));
    return true;
}

bool StatementAddressee(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText)
{
    nameText.clear();
    // Cleared first, so a missing giver leaves 0.
    Contributions().StatementEnvNum = 0;
    const auto giver = records.Giver(indivID);
    if (!giver)
        return false;
    QList<tGiver> members;
    // Only "Husband/Wife" reads the members and updates the couple parts; otherwise `members`
    // stays empty.
    if (giver->AddressStatementTo == QLatin1String("Husband/Wife")) {
        members = records.FamilyMembers(giver->FamilyID);
        const tCouple couple = FindCouple(members);
        Contributions().HusbandNameParts = couple.Husband;
        Contributions().WifeNameParts = couple.Wife;
    }
    nameText = StatementAddressee(*giver, members, withTitle, currentStyle());
    // StatementEnvNum is set only once the giver is found.
    Contributions().StatementEnvNum = giver->EnvNum;
    return true;
}

bool LoadStatementAddress(const GiverRecords& records, qint32 familyID)
{
    const auto family = records.FamilyAddresses(familyID);
    // A missing family yields a default address, so every statement value is still overwritten.
    const tStatementAddress address = family ? StatementAddressOf(*family) : tStatementAddress();
    Contributions().StatementAddress1 = address.Address1;
    Contributions().StatementAddress2 = address.Address2;
    Contributions().StatementCity = address.City;
    Contributions().StatementState = address.State;
    Contributions().StatementZip = address.Zip;
    Contributions().StatementCountry = address.Country;
    Contributions().StatementInternational = address.International;
    return family.has_value();
}

qel::db::Currency SuggestedYTDPayment(const qel::db::Dataset& pledge, const QDateTime& now)
{
    // The pledge's "Pledge Interval" on its current row is priced at the program's per-period
    // payment setting.
    return SuggestedYTDPayment(pledge.value(QStringLiteral("Pledge Interval")).toString(), Program().PledgePaymentPerPeriod, now);
}

} // namespace qel::contributions
