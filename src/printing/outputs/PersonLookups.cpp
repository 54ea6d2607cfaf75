#include "printing/outputs/PersonLookups.h"

#include "core/OlderSetDates.h"
#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/KeyBatch.h"
#include "platform/text/Blanks.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

using qel::db::Dialect;

namespace qel::printing {

namespace {

QString cutText(const QSqlQuery& q, int column, int width)
{
    return qel::text::withoutTrailingBlanks(q.value(column).toString()).left(width);
}

const char* const AddressColumns[] = {"Address1", "Address2", "City", "State", "Zip", "DPBC", "Map"};
const char* const AddressKinds[] = {"res", "mail", "alt"};
const int AddressWidths[] = {40, 40, 20, 4, 10, 4, 10};

struct DetailSource {
    QString table, field;
};

DetailSource detailSource(PersonLookups::DetailList list)
{
    static const struct {
        const char* table;
        const char* field;
    } lists[] = {{"Offices", "Office"}, {"Talents", "Talent"}, {"Activities", "Activity"},
                 {"User1", "User 1 Item"}, {"User2", "User 2 Item"}};
    const auto& l = lists[int(list)];
    return {Dialect::quote(QLatin1String(l.table)), Dialect::quote(QLatin1String(l.field))};
}

} // namespace

QDate StoredDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return qel::core::RealDateOrNone(value.toDate());
    return qel::core::RealDateOrNone(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

PersonLookups::PersonLookups(qel::db::Connection& connection, FamilyStatusSource statusSource)
    : connection_(connection), statusSource_(statusSource)
{
}

void PersonLookups::clear()
{
    families_.clear();
    members_.clear();
}

void PersonLookups::expectFamilies(const QList<qint32>& familyIds)
{
    ahead_.expect(familyIds);
}

const FamilyAddressRow* PersonLookups::family(qint32 familyId)
{
    auto it = families_.constFind(familyId);
    if (it == families_.constEnd()) {
        readFamilies(ahead_.batchFrom(familyId, [this](qint32 id) { return !families_.contains(id); }));
        it = families_.constFind(familyId);
    }
    return it->has_value() ? &**it : nullptr;
}

void PersonLookups::readFamilies(const QList<qint32>& familyIds)
{
    QStringList columns{Dialect::quote(QStringLiteral("Family ID Num"))};
    for (const char* kind : AddressKinds)
        for (const char* column : AddressColumns)
            columns << Dialect::quote(QLatin1String(kind) + QLatin1String(column));
    columns << Dialect::quote(QStringLiteral("Home Phone")) << Dialect::quote(QStringLiteral("Home Phone Confidential"));
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT %1 FROM \"FamilyRecords\" WHERE \"Family ID Num\" IN (%2)")
            .arg(columns.join(QStringLiteral(", ")), qel::db::KeyBatch::marks()),
        qel::db::KeyBatch::values(familyIds));
    for (const qint32 id : familyIds)
        families_.insert(id, std::nullopt);
    while (q->next()) {
        FamilyAddressRow row;
        int c = 1;
        for (FamilyAddressRow::Address* a : {&row.residence, &row.mailing, &row.alternate}) {
            QString* fields[] = {&a->address1, &a->address2, &a->city, &a->state, &a->zip, &a->deliveryPoint,
                                 &a->mapCode};
            for (int i = 0; i < 7; ++i)
                *fields[i] = cutText(*q, c++, AddressWidths[i]);
        }
        row.homePhone = cutText(*q, c, 20);
        row.homePhoneConfidential = q->value(c + 1).toInt() != 0;
        families_.insert(q->value(0).toInt(), row);
    }
}

const QList<PersonRow>& PersonLookups::familyMembers(qint32 familyId)
{
    auto it = members_.constFind(familyId);
    if (it == members_.constEnd()) {
        readMembers(ahead_.batchFrom(familyId, [this](qint32 id) { return !members_.contains(id); }));
        it = members_.constFind(familyId);
    }
    return *it;
}

void PersonLookups::readMembers(const QList<qint32>& familyIds)
{
    static const char* const names[] = {"Family ID Num", "Indiv ID Num", "Title", "First Name", "Middle Name",
                                        "Last Name", "Goes By", "Suffix", "Family Status", "EMail Address",
                                        "Work Phone", "Fax", "Cell", "Pager", "Other Phone"};
    QStringList columns;
    for (const char* name : names)
        columns << Dialect::quote(QLatin1String(name));
    // A prospect's place in the household is kept on the prospect row, not on the person row.
    if (statusSource_ == FamilyStatusSource::ProspectRows)
        columns[8] = QStringLiteral("(SELECT MAX(p.\"Family Status\") FROM \"InterestFile\" p "
                                    "WHERE p.\"Indiv ID Num\" = \"Individuals\".\"Indiv ID Num\")");
    for (const char* name : PersonDateColumns)
        columns << Dialect::quote(QLatin1String(name));
    for (const PhoneFieldNames& phone : MemberPhoneFields)
        columns << Dialect::quote(QLatin1String(phone.confidential));
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT %1 FROM \"Individuals\" WHERE \"Family ID Num\" IN (%2) "
                       "ORDER BY \"Family ID Num\", \"Family Rank Order\", \"Indiv ID Num\"")
            .arg(columns.join(QStringLiteral(", ")), qel::db::KeyBatch::marks()),
        qel::db::KeyBatch::values(familyIds));
    for (const qint32 id : familyIds)
        members_.insert(id, {});
    while (q->next()) {
        PersonRow p;
        PersonNameRecord& n = p.name;
        n.familyId = q->value(0).toInt();
        n.personId = q->value(1).toInt();
        static const std::pair<QString PersonNameRecord::*, int> texts[] = {
            {&PersonNameRecord::title, 10},     {&PersonNameRecord::firstName, 20},
            {&PersonNameRecord::middleName, 20}, {&PersonNameRecord::lastName, 20},
            {&PersonNameRecord::goesBy, 20},    {&PersonNameRecord::suffix, 6},
            {&PersonNameRecord::familyStatus, 20}, {&PersonNameRecord::email, 40},
            {&PersonNameRecord::workPhone, 20}, {&PersonNameRecord::fax, 20},
            {&PersonNameRecord::cell, 20},      {&PersonNameRecord::pager, 20},
            {&PersonNameRecord::otherPhone, 20}};
        for (int i = 0; i < 13; ++i)
            n.*texts[i].first = cutText(*q, i + 2, texts[i].second);
        for (int i = 0; i < int(p.dates.size()); ++i)
            p.dates[size_t(i)] = StoredDate(q->value(15 + i));
        for (int i = 0; i < int(n.phoneConfidential.size()); ++i)
            n.phoneConfidential[size_t(i)] = q->value(15 + int(p.dates.size()) + i).toInt() != 0;
        members_[n.familyId] << p;
    }
}

const PersonRow* PersonLookups::person(qint32 familyId, qint32 personId)
{
    for (const PersonRow& p : familyMembers(familyId))
        if (p.name.personId == personId)
            return &p;
    return nullptr;
}

QStringList PersonLookups::detailItems(DetailList list, qint32 personId)
{
    const DetailSource source = detailSource(list);
    // In the order of the list's index by person: the items alphabetically.
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT %1 FROM %2 WHERE \"Indiv ID Num\" = ? ORDER BY %1").arg(source.field, source.table),
        {personId});
    QStringList items;
    while (q->next())
        items << qel::text::withoutTrailingBlanks(q->value(0).toString());
    return items;
}

QHash<qint32, QStringList> PersonLookups::allDetailItems(DetailList list)
{
    const DetailSource source = detailSource(list);
    const qel::db::CachedQuery q =
        connection_.run(QStringLiteral("SELECT \"Indiv ID Num\", %1 FROM %2").arg(source.field, source.table));
    QHash<qint32, QStringList> items;
    while (q->next())
        items[q->value(0).toInt()] << qel::text::withoutTrailingBlanks(q->value(1).toString());
    return items;
}

QList<PersonLookups::Visit> PersonLookups::visits(qint32 personId)
{
    QList<Visit> result;
    if (!hasVisits_)
        hasVisits_ = connection_.tableExists(QStringLiteral("Visits"));
    if (!*hasVisits_)
        return result;
    // Sorted here: the engines put empty dates at different ends of an ORDER BY.
    const qel::db::CachedQuery q = connection_.run(QStringLiteral("SELECT \"Visit Date\", \"Visitor\", \"Visit Type\", "
                                                  "\"Visitor Comments\" FROM \"Visits\" WHERE \"Indiv ID Num\" = ? "
                                                  "ORDER BY \"Visit ID Num\""),
                                   {personId});
    const bool comments = !readRefusal(QStringLiteral("Visits"), QStringLiteral("Visitor Comments"));
    while (q->next())
        result << Visit{StoredDate(q->value(0)), q->value(1).toString().trimmed(), q->value(2).toString().trimmed(),
                        comments ? qel::text::withoutTrailingBlanks(q->value(3).toString()) : QString()};
    std::stable_sort(result.begin(), result.end(), [](const Visit& a, const Visit& b) {
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    return result;
}

QList<PersonLookups::OfficeTerm> PersonLookups::officeTerms(OfficeList list, qint32 personId)
{
    QList<OfficeTerm> result;
    if (list == OfficeList::Interested) {
        const qel::db::CachedQuery q = connection_.run(QStringLiteral("SELECT \"Office\", \"Position\" FROM \"OfficesInterest\" "
                                                      "WHERE \"Indiv ID Num\" = ? ORDER BY \"Offices Interest ID Num\""),
                                       {personId});
        while (q->next())
            result << OfficeTerm{q->value(0).toString().trimmed(), q->value(1).toString().trimmed(), {}, {}};
        return result;
    }
    const bool past = list == OfficeList::Past;
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT \"Office\", \"Position\", \"Term Start\", \"Term End\" FROM %1 "
                       "WHERE \"Indiv ID Num\" = ? ORDER BY \"Office\", %2")
            .arg(Dialect::quote(past ? QStringLiteral("OfficesHistory") : QStringLiteral("Offices")),
                 Dialect::quote(past ? QStringLiteral("Offices History ID Num") : QStringLiteral("Offices ID Num"))),
        {personId});
    while (q->next())
        result << OfficeTerm{q->value(0).toString().trimmed(), q->value(1).toString().trimmed(), StoredDate(q->value(2)),
                             StoredDate(q->value(3))};
    return result;
}

std::optional<QString> PersonLookups::readRefusal(const QString& table, const QString& field) const
{
    const qel::db::AccessPolicy* policy = connection_.accessPolicy();
    return policy ? policy->refuseRead(table, field) : std::nullopt;
}

QList<PersonLookups::Attendance> PersonLookups::attendance(qint32 personId)
{
    QList<Attendance> result;
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT \"Event Date\", \"Event\" FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"), {personId});
    while (q->next())
        result << Attendance{StoredDate(q->value(0)), q->value(1).toString().trimmed()};
    return result;
}

} // namespace qel::printing
