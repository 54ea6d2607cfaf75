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
    void (*set)(tGiver& giver, const QVariant& value);
};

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
    Select s(connection, table);
    for (const Field& field : fields)
        s.column(field.name);
    return RowsByKey::where(s, keyField);
}

// Where each of the fields sits in the statement's result, looked up once per statement.
template<typename Field, size_t N>
std::array<int, N> columnsOf(const QSqlQuery& rows, const Field (&fields)[N])
{
    std::array<int, N> columns{};
    for (size_t i = 0; i < N; ++i)
        columns[i] = qel::db::resultColumn(rows, fields[i].name);
    return columns;
}

using GiverColumns = std::array<int, std::size(GiverFields)>;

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
    return s.orderBy(FamilyIdField).orderBy(QStringLiteral("Family Rank Order")).orderBy(IndivIdField);
}

// The people by their households, in the order read.
void addMembers(QSqlQuery& rows, QHash<qint32, QList<tGiver>>& members)
{
    const GiverColumns columns = columnsOf(rows, GiverFields);
    while (rows.next()) {
        const tGiver member = giverOf(rows, columns);
        members[member.FamilyID] << member;
    }
}

// Households by number with their addresses.
void addAddresses(QSqlQuery& rows, QHash<qint32, std::optional<tFamilyAddresses>>& addresses)
{
    const int familyID = qel::db::resultColumn(rows, FamilyIdField);
    const auto columns = columnsOf(rows, AddressFields);
    while (rows.next())
        addresses.insert(rows.value(familyID).toInt(), addressesOf(rows, columns));
}

tStatementNameStyle currentStyle()
{
    return tStatementNameStyle::FromPreferences(Program().GlobalPreferences);
}

} // namespace

GiverRecords::GiverRecords(qel::db::Connection& connection)
    : giversRead_([&c = connection] { return batchRead(c, PersonTable, IndivIdField, GiverFields); }),
      membersRead_([&c = connection] {
          Select s = batchRead(c, PersonTable, FamilyIdField, GiverFields);
          return inFamilyOrder(s);
      }),
      addressesRead_([&c = connection] {
          Select s = batchRead(c, FamilyTable, FamilyIdField, AddressFields);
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
    if (!batch_.givers.contains(indivID)) {
        if (!ahead_.expects(indivID))
            return readGivers({indivID}).value(indivID);
        readBatch(indivID);
    }
    return batch_.givers.value(indivID);
}

QList<tGiver> GiverRecords::FamilyMembers(qint32 familyID) const
{
    if (!batch_.membersRead && batch_.families.contains(familyID)) {
        batch_.members = readMembers(batch_.families);
        batch_.membersRead = true;
    }
    if (const auto found = batch_.members.constFind(familyID); found != batch_.members.constEnd())
        return *found;
    return readMembers({familyID}).value(familyID);
}

std::optional<tFamilyAddresses> GiverRecords::FamilyAddresses(qint32 familyID) const
{
    if (const auto found = batch_.addresses.constFind(familyID); found != batch_.addresses.constEnd())
        return *found;
    return readAddresses({familyID}).value(familyID);
}

// Each reader marks every key it was given, so a key without a row is known to have none.
QHash<qint32, std::optional<tGiver>> GiverRecords::readGivers(const QList<qint32>& indivIDs) const
{
    QHash<qint32, std::optional<tGiver>> givers;
    for (const qint32 id : indivIDs)
        givers.insert(id, std::nullopt);
    const qel::db::CachedQuery q = giversRead_.run(RowsByKey::values(indivIDs));
    const GiverColumns columns = columnsOf(*q, GiverFields);
    while (q->next()) {
        const tGiver giver = giverOf(*q, columns);
        givers.insert(giver.IndivID, giver);
    }
    return givers;
}

QHash<qint32, QList<tGiver>> GiverRecords::readMembers(const QList<qint32>& familyIDs) const
{
    QHash<qint32, QList<tGiver>> members;
    for (const qint32 id : familyIDs)
        members.insert(id, {});
    const qel::db::CachedQuery q = membersRead_.run(RowsByKey::values(familyIDs));
    addMembers(*q, members);
    return members;
}

QHash<qint32, std::optional<tFamilyAddresses>> GiverRecords::readAddresses(const QList<qint32>& familyIDs) const
{
    QHash<qint32, std::optional<tFamilyAddresses>> addresses;
    for (const qint32 id : familyIDs)
        addresses.insert(id, std::nullopt);
    const qel::db::CachedQuery q = addressesRead_.run(RowsByKey::values(familyIDs));
    addAddresses(*q, addresses);
    return addresses;
}

void GiverRecords::readBatch(qint32 indivID) const
{
    batch_ = {};
    batch_.givers = readGivers(ahead_.batchFrom(indivID, [](qint32) { return true; }));
    for (const std::optional<tGiver>& giver : std::as_const(batch_.givers))
        if (giver && !batch_.families.contains(giver->FamilyID))
            batch_.families << giver->FamilyID;
    if (!batch_.families.isEmpty())
        batch_.addresses = readAddresses(batch_.families);
}

tGiver GiverOfRow(const qel::db::Dataset& people)
{
    tGiver g;
    for (const GiverField& field : GiverFields)
        field.set(g, people.value(field.name));
    return g;
}

bool HusbandWifeName(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText)
{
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
    nameText = HusbandWifeName(couple, withTitle, style).value_or(IndividualStatementName(*giver, withTitle, style));
    return true;
}

bool StatementAddressee(const GiverRecords& records, qint32 indivID, bool withTitle, QString& nameText)
{
    nameText.clear();
    Contributions().StatementEnvNum = 0;
    const auto giver = records.Giver(indivID);
    if (!giver)
        return false;
    QList<tGiver> members;
    if (giver->AddressStatementTo == QLatin1String("Husband/Wife")) {
        members = records.FamilyMembers(giver->FamilyID);
        const tCouple couple = FindCouple(members);
        Contributions().HusbandNameParts = couple.Husband;
        Contributions().WifeNameParts = couple.Wife;
    }
    nameText = StatementAddressee(*giver, members, withTitle, currentStyle());
    Contributions().StatementEnvNum = giver->EnvNum;
    return true;
}

bool LoadStatementAddress(const GiverRecords& records, qint32 familyID)
{
    const auto family = records.FamilyAddresses(familyID);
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
    return SuggestedYTDPayment(pledge.value(QStringLiteral("Pledge Interval")).toString(), Program().PledgePaymentPerPeriod, now);
}

} // namespace qel::contributions
