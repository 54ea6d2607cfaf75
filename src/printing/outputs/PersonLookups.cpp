#include "printing/outputs/PersonLookups.h"

#include "core/OlderSetDates.h"
#include "core/schema/CommonNames.h"
#include "platform/db/AccessPolicy.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/KeyBatch.h"
#include "platform/db/ResultColumn.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

using qel::db::Dialect;

namespace qel::printing {

using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::columnText;
using qel::db::resultColumn;
using qel::db::Trim;

namespace {

const char* const AddressColumns[] = {"Address1", "Address2", "City", "State", "Zip", "DPBC", "Map", "Country"};
const char* const AddressKinds[] = {"res", "mail", "alt"};
const int AddressWidths[] = {40, 40, 20, 4, 10, 4, 10, 20};

// The table and field of a detail list, each as named and as a statement writes it.
struct DetailSource {
    QString table, field;
    QString quotedTable, quotedField;
};

DetailSource detailSource(PersonLookups::DetailList list)
{
    static const struct {
        const char* table;
        const char* field;
    } DetailTables[] = {{"Offices", "Office"}, {"Talents", "Talent"}, {"Activities", "Activity"},
                        {"User1", "User 1 Item"}, {"User2", "User 2 Item"}};
    const auto& l = DetailTables[int(list)];
    return {QLatin1String(l.table), QLatin1String(l.field), Dialect::quote(QLatin1String(l.table)), Dialect::quote(QLatin1String(l.field))};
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
    const QString homePhoneField = QStringLiteral("Home Phone");
    const QString homePhoneConfidentialField = QStringLiteral("Home Phone Confidential");
    // Each kind's address fields ("resAddress1", "mailCity", ...) in the order of AddressColumns.
    QStringList addressFields;
    for (const char* kind : AddressKinds)
        for (const char* part : AddressColumns)
            addressFields << QLatin1String(kind) + QLatin1String(part);
    QStringList columns{Dialect::quote(FamilyIdField)};
    for (const QString& field : std::as_const(addressFields))
        columns << Dialect::quote(field);
    columns << Dialect::quote(homePhoneField) << Dialect::quote(homePhoneConfidentialField);
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT %1 FROM \"FamilyRecords\" WHERE \"Family ID Num\" IN (%2)")
            .arg(columns.join(QStringLiteral(", ")), qel::db::KeyBatch::marks()),
        qel::db::KeyBatch::values(familyIds));
    for (const qint32 id : familyIds)
        families_.insert(id, std::nullopt);
    const int familyId = resultColumn(*q, FamilyIdField);
    QList<int> addressPlaces;
    for (const QString& field : std::as_const(addressFields))
        addressPlaces << resultColumn(*q, field);
    const int homePhone = resultColumn(*q, homePhoneField);
    const int homePhoneConfidential = resultColumn(*q, homePhoneConfidentialField);
    while (q->next()) {
        FamilyAddressRow row;
        auto place = addressPlaces.cbegin();
        for (FamilyAddressRow::Address* a : {&row.residence, &row.mailing, &row.alternate}) {
            QString* fields[] = {&a->address1, &a->address2, &a->city, &a->state, &a->zip, &a->deliveryPoint,
                                 &a->mapCode, &a->country};
            for (size_t i = 0; i < std::size(fields); ++i)
                *fields[i] = columnText(*q, *place++, Trim::TrailingBlanks, AddressWidths[i]);
        }
        row.homePhone = columnText(*q, homePhone, Trim::TrailingBlanks, 20);
        row.homePhoneConfidential = q->value(homePhoneConfidential).toInt() != 0;
        families_.insert(q->value(familyId).toInt(), row);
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
    const QString familyStatusField = QStringLiteral("Family Status");
    // The name fields of a person with the width each keeps, in the order of the statement.
    static const std::pair<QString PersonNameRecord::*, std::pair<const char*, int>> nameFields[] = {
        {&PersonNameRecord::title, {"Title", 10}},
        {&PersonNameRecord::firstName, {"First Name", 20}},
        {&PersonNameRecord::middleName, {"Middle Name", 20}},
        {&PersonNameRecord::lastName, {"Last Name", 20}},
        {&PersonNameRecord::goesBy, {"Goes By", 20}},
        {&PersonNameRecord::suffix, {"Suffix", 6}},
        {&PersonNameRecord::familyStatus, {"Family Status", 20}},
        {&PersonNameRecord::email, {"EMail Address", 40}},
        {&PersonNameRecord::workPhone, {"Work Phone", 20}},
        {&PersonNameRecord::fax, {"Fax", 20}},
        {&PersonNameRecord::cell, {"Cell", 20}},
        {&PersonNameRecord::pager, {"Pager", 20}},
        {&PersonNameRecord::otherPhone, {"Other Phone", 20}}};
    QStringList columns{Dialect::quote(FamilyIdField), Dialect::quote(IndivIdField)};
    for (const auto& [member, field] : nameFields)
        columns << Dialect::quote(QLatin1String(field.first));
    // A prospect's place in the household is kept on the prospect row, not on the person row.
    if (statusSource_ == FamilyStatusSource::ProspectRows)
        columns.replace(columns.indexOf(Dialect::quote(familyStatusField)),
                        QStringLiteral("(SELECT MAX(p.%1) FROM %2 p WHERE p.%3 = %4.%3) AS %1")
                            .arg(Dialect::quote(familyStatusField), Dialect::quote(QStringLiteral("InterestFile")), Dialect::quote(IndivIdField),
                                 Dialect::quote(QStringLiteral("Individuals"))));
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
    const int familyId = resultColumn(*q, FamilyIdField);
    const int personId = resultColumn(*q, IndivIdField);
    std::array<int, std::size(nameFields)> textPlaces{};
    for (size_t i = 0; i < textPlaces.size(); ++i)
        textPlaces[i] = resultColumn(*q, QLatin1String(nameFields[i].second.first));
    std::array<int, PersonDateColumns.size()> datePlaces{};
    for (size_t i = 0; i < datePlaces.size(); ++i)
        datePlaces[i] = resultColumn(*q, QLatin1String(PersonDateColumns[i]));
    std::array<int, std::size(MemberPhoneFields)> confidentialPlaces{};
    for (size_t i = 0; i < confidentialPlaces.size(); ++i)
        confidentialPlaces[i] = resultColumn(*q, QLatin1String(MemberPhoneFields[i].confidential));
    while (q->next()) {
        PersonRow p;
        PersonNameRecord& n = p.name;
        n.familyId = q->value(familyId).toInt();
        n.personId = q->value(personId).toInt();
        for (size_t i = 0; i < textPlaces.size(); ++i)
            n.*nameFields[i].first = columnText(*q, textPlaces[i], Trim::TrailingBlanks, nameFields[i].second.second);
        for (size_t i = 0; i < datePlaces.size(); ++i)
            p.dates[i] = StoredDate(q->value(datePlaces[i]));
        for (size_t i = 0; i < confidentialPlaces.size(); ++i)
            n.phoneConfidential[i] = q->value(confidentialPlaces[i]).toInt() != 0;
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
    const qel::db::CachedQuery q = connection_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                                       .arg(source.quotedField, source.quotedTable, Dialect::quote(IndivIdField)),
                                                   {personId});
    const int item = resultColumn(*q, source.field);
    QStringList items;
    while (q->next())
        items << columnText(*q, item);
    return items;
}

QHash<qint32, QStringList> PersonLookups::allDetailItems(DetailList list)
{
    const DetailSource source = detailSource(list);
    const qel::db::CachedQuery q = connection_.run(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(Dialect::quote(IndivIdField), source.quotedField, source.quotedTable));
    const int personId = resultColumn(*q, IndivIdField);
    const int item = resultColumn(*q, source.field);
    QHash<qint32, QStringList> items;
    while (q->next())
        items[q->value(personId).toInt()] << columnText(*q, item);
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
    const QString visitDateField = QStringLiteral("Visit Date");
    const QString visitorField = QStringLiteral("Visitor");
    const QString visitTypeField = QStringLiteral("Visit Type");
    const QString commentsField = QStringLiteral("Visitor Comments");
    static const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %7")
            .arg(Dialect::quote(visitDateField), Dialect::quote(visitorField), Dialect::quote(visitTypeField), Dialect::quote(commentsField),
                 Dialect::quote(QStringLiteral("Visits")), Dialect::quote(IndivIdField), Dialect::quote(QStringLiteral("Visit ID Num")));
    const qel::db::CachedQuery q = connection_.run(sql, {personId});
    const bool comments = !readRefusal(QStringLiteral("Visits"), commentsField);
    const int date = resultColumn(*q, visitDateField);
    const int visitor = resultColumn(*q, visitorField);
    const int type = resultColumn(*q, visitTypeField);
    const int commentsText = resultColumn(*q, commentsField);
    while (q->next())
        result << Visit{StoredDate(q->value(date)), q->value(visitor).toString().trimmed(), q->value(type).toString().trimmed(),
                        comments ? columnText(*q, commentsText) : QString()};
    std::stable_sort(result.begin(), result.end(), [](const Visit& a, const Visit& b) {
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    return result;
}

QList<PersonLookups::OfficeTerm> PersonLookups::officeTerms(OfficeList list, qint32 personId)
{
    const QString officeField = QStringLiteral("Office");
    const QString positionField = QStringLiteral("Position");
    const QString termStartField = QStringLiteral("Term Start");
    const QString termEndField = QStringLiteral("Term End");
    QList<OfficeTerm> result;
    if (list == OfficeList::Interested) {
        static const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %5")
                                       .arg(Dialect::quote(officeField), Dialect::quote(positionField),
                                            Dialect::quote(QStringLiteral("OfficesInterest")), Dialect::quote(IndivIdField),
                                            Dialect::quote(QStringLiteral("Offices Interest ID Num")));
        const qel::db::CachedQuery q = connection_.run(sql, {personId});
        const int office = resultColumn(*q, officeField);
        const int position = resultColumn(*q, positionField);
        while (q->next())
            result << OfficeTerm{q->value(office).toString().trimmed(), q->value(position).toString().trimmed(), {}, {}};
        return result;
    }
    const bool past = list == OfficeList::Past;
    // The terms of one list: the current offices or the past ones.
    const auto termsOf = [&](const QString& table, const QString& order) {
        return QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %1, %7")
            .arg(Dialect::quote(officeField), Dialect::quote(positionField), Dialect::quote(termStartField), Dialect::quote(termEndField),
                 Dialect::quote(table), Dialect::quote(IndivIdField), Dialect::quote(order));
    };
    static const QString current = termsOf(QStringLiteral("Offices"), QStringLiteral("Offices ID Num"));
    static const QString history = termsOf(QStringLiteral("OfficesHistory"), QStringLiteral("Offices History ID Num"));
    const qel::db::CachedQuery q = connection_.run(past ? history : current, {personId});
    const int office = resultColumn(*q, officeField);
    const int position = resultColumn(*q, positionField);
    const int termStart = resultColumn(*q, termStartField);
    const int termEnd = resultColumn(*q, termEndField);
    while (q->next())
        result << OfficeTerm{q->value(office).toString().trimmed(), q->value(position).toString().trimmed(),
                             StoredDate(q->value(termStart)), StoredDate(q->value(termEnd))};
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
    const QString eventDateField = QStringLiteral("Event Date");
    const QString eventField = QStringLiteral("Event");
    static const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                   .arg(Dialect::quote(eventDateField), Dialect::quote(eventField), Dialect::quote(QStringLiteral("Attendance")),
                                        Dialect::quote(IndivIdField));
    const qel::db::CachedQuery q = connection_.run(sql, {personId});
    const int date = resultColumn(*q, eventDateField);
    const int event = resultColumn(*q, eventField);
    while (q->next())
        result << Attendance{StoredDate(q->value(date)), q->value(event).toString().trimmed()};
    return result;
}

} // namespace qel::printing
