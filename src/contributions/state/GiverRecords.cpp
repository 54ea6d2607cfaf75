#include "contributions/state/GiverRecords.h"

#include "contributions/state/ContributionsState.h"
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

#include <functional>

namespace qel::contributions {

using namespace qel::core;

namespace {

const QStringList GiverFields = {"Indiv ID Num", "Family ID Num", "Title",        "First Name",
                                 "Middle Name",  "Goes By",       "Last Name",    "Suffix",
                                 "Family Status", "Address Statement To", "Env Num"};

QString columnList(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << QLatin1Char('"') + field + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// One giver from values in the order of GiverFields.
tGiver giverOf(const std::function<QVariant(int)>& value)
{
    tGiver g;
    g.IndivID = value(0).toInt();
    g.FamilyID = value(1).toInt();
    g.Name.Title = value(2).toString();
    g.Name.FirstName = value(3).toString();
    g.Name.MiddleName = value(4).toString();
    g.Name.GoesBy = value(5).toString();
    g.Name.LastName = value(6).toString();
    g.Name.Suffix = value(7).toString();
    g.FamilyStatus = value(8).toString();
    g.AddressStatementTo = value(9).toString();
    g.EnvNum = value(10).toInt();
    return g;
}

const QStringList AddressFields = {"mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip",
                                   "resAddress1",  "resAddress2",  "resCity",  "resState",  "resZip"};

// A family's addresses from the row's columns in the order of AddressFields, from `first` on.
tFamilyAddresses addressesOf(const QSqlQuery& q, int first)
{
    const auto text = [&](int i) { return q.value(first + i).toString().trimmed(); };
    return tFamilyAddresses{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9)};
}

tStatementNameStyle currentStyle()
{
    return tStatementNameStyle::FromPreferences(Program().GlobalPreferences);
}

} // namespace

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
    static const QString sql = QStringLiteral("SELECT %1 FROM \"Individuals\" WHERE \"Indiv ID Num\" IN (%2)")
                                   .arg(columnList(GiverFields), qel::db::KeyBatch::marks());
    QHash<qint32, std::optional<tGiver>> givers;
    for (const qint32 id : indivIDs)
        givers.insert(id, std::nullopt);
    const qel::db::CachedQuery q = connection_.run(sql, qel::db::KeyBatch::values(indivIDs));
    while (q->next()) {
        const tGiver giver = giverOf([&](int i) { return q->value(i); });
        givers.insert(giver.IndivID, giver);
    }
    return givers;
}

QHash<qint32, QList<tGiver>> GiverRecords::readMembers(const QList<qint32>& familyIDs) const
{
    static const QString sql = QStringLiteral("SELECT %1 FROM \"Individuals\" WHERE \"Family ID Num\" IN (%2) "
                                              "ORDER BY \"Family ID Num\", \"Family Rank Order\", \"Indiv ID Num\"")
                                   .arg(columnList(GiverFields), qel::db::KeyBatch::marks());
    QHash<qint32, QList<tGiver>> members;
    for (const qint32 id : familyIDs)
        members.insert(id, {});
    const qel::db::CachedQuery q = connection_.run(sql, qel::db::KeyBatch::values(familyIDs));
    while (q->next()) {
        const tGiver member = giverOf([&](int i) { return q->value(i); });
        members[member.FamilyID] << member;
    }
    return members;
}

QHash<qint32, std::optional<tFamilyAddresses>> GiverRecords::readAddresses(const QList<qint32>& familyIDs) const
{
    static const QString sql = QStringLiteral("SELECT \"Family ID Num\", %1 FROM \"FamilyRecords\" "
                                              "WHERE \"Family ID Num\" IN (%2)")
                                   .arg(columnList(AddressFields), qel::db::KeyBatch::marks());
    QHash<qint32, std::optional<tFamilyAddresses>> addresses;
    for (const qint32 id : familyIDs)
        addresses.insert(id, std::nullopt);
    const qel::db::CachedQuery q = connection_.run(sql, qel::db::KeyBatch::values(familyIDs));
    while (q->next())
        addresses.insert(q->value(0).toInt(), addressesOf(*q, 1));
    return addresses;
}

void GiverRecords::readBatch(qint32 indivID) const
{
    batch_ = {};
    batch_.givers = readGivers(ahead_.batchFrom(indivID, [](qint32) { return true; }));
    QList<qint32> families;
    for (const std::optional<tGiver>& giver : std::as_const(batch_.givers))
        if (giver && !families.contains(giver->FamilyID))
            families << giver->FamilyID;
    if (families.isEmpty())
        return;
    batch_.members = readMembers(families);
    batch_.addresses = readAddresses(families);
}

tGiver GiverOfRow(const qel::db::Dataset& people)
{
    return giverOf([&](int i) { return people.value(GiverFields[i]); });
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
    return family.has_value();
}

qel::db::Currency SuggestedYTDPayment(const qel::db::Dataset& pledge, const QDateTime& now)
{
    return SuggestedYTDPayment(pledge.value(QStringLiteral("Pledge Interval")).toString(), Program().PledgePaymentPerPeriod, now);
}

} // namespace qel::contributions
