/*
 * Reads, for a print run, the family address rows and member rows in batches of family IDs, and a
 * person's detail items, visits, office terms and attendance one person at a time. The builders in
 * the unnamed namespace describe each statement. The constructor wraps each builder in a
 * SelectStatement that is built at its first run. family() and familyMembers() go through
 * HeldRows::get with ahead_, which calls readFamilies or readMembers with a batch of IDs. Those
 * fill families_ and members_ from every row returned. Text is trimmed to a kept width by
 * columnText, and dates pass through StoredDate.
 */
#include "printing/outputs/PersonLookups.h"

#include "core/OlderSetDates.h"
#include "core/schema/CommonNames.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Permissions.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

namespace qel::printing {

using qel::core::schema::FamilyIdField;
using qel::core::schema::EventDateField;
using qel::core::schema::FamilyTable;
using qel::core::schema::HomePhoneField;
using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;
using qel::db::columnText;
using qel::db::Filter;
using qel::db::RowsByKey;
using qel::db::Op;
using qel::db::resultColumn;
using qel::db::Select;
using qel::db::SelectStatement;
using qel::db::Trim;

namespace {

// AddressWidths[i] is the width kept for AddressColumns[i]; for example "City" keeps 20 characters
// and "State" keeps 4. readFamilies relies on the two arrays lining up.
const char* const AddressColumns[] = {"Address1", "Address2", "City", "State", "Zip", "DPBC", "Map", "Country"};
// The order here must match residence, mailing, alternate in readFamilies, which fills the
// addresses by position.
const char* const AddressKinds[] = {"res", "mail", "alt"};
const int AddressWidths[] = {40, 40, 20, 4, 10, 4, 10, 20};

const QString HomePhoneConfidentialField = QStringLiteral("Home Phone Confidential");
const QString FamilyStatusField = QStringLiteral("Family Status");
const QString VisitDateField = QStringLiteral("Visit Date");
const QString VisitorField = QStringLiteral("Visitor");
const QString VisitTypeField = QStringLiteral("Visit Type");
const QString VisitCommentsField = QStringLiteral("Visitor Comments");
const QString OfficeField = QStringLiteral("Office");
const QString PositionField = QStringLiteral("Position");
const QString TermStartField = QStringLiteral("Term Start");
const QString TermEndField = QStringLiteral("Term End");
const QString EventField = QStringLiteral("Event");

// Each kind's address fields ("resAddress1", "mailCity", ...) in the order of AddressColumns.
QStringList familyAddressFields()
{
    // Kind outer and part inner: 3 kinds times 8 parts gives 24 names, "resAddress1" through
    // "resCountry", then "mailAddress1" and so on.
    QStringList fields;
    for (const char* kind : AddressKinds)
        for (const char* part : AddressColumns)
            fields << QLatin1String(kind) + QLatin1String(part);
    return fields;
}

// The name fields of a person with the width each keeps, in the order of the statement.
const std::pair<QString PersonNameRecord::*, std::pair<const char*, int>> MemberNameFields[] = {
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

// The table and field of a detail list.
struct DetailSource {
    QString table, field;
};

// Indexes by the enum's value, so the table rows must stay in DetailList order; for example
// Talents is 1, which gives "Talents" and "Talent".
DetailSource detailSource(PersonLookups::DetailList list)
{
    static const struct {
        const char* table;
        const char* field;
    } DetailTables[] = {{"Offices", "Office"}, {"Talents", "Talent"}, {"Activities", "Activity"},
                        {"User1", "User 1 Item"}, {"User2", "User 2 Item"}};
    const auto& l = DetailTables[int(list)];
    return {QLatin1String(l.table), QLatin1String(l.field)};
}

Select familiesSelect(const qel::db::Connection& connection)
{
    Select s(connection, FamilyTable);
    s.column(FamilyIdField);
    for (const QString& field : familyAddressFields())
        s.column(field);
    s.column(HomePhoneField).column(HomePhoneConfidentialField);
    // The statement is filtered on the family ID against the values given at each run;
    // readFamilies passes RowsByKey::values of its batch.
    return RowsByKey::where(s, FamilyIdField);
}

Select membersSelect(const qel::db::Connection& connection, FamilyStatusSource statusSource)
{
    Select s(connection, PersonTable);
    s.column(FamilyIdField).column(IndivIdField);
    for (const auto& [member, field] : MemberNameFields) {
        const QString name = QLatin1String(field.first);
        // A prospect's place in the household is kept on the prospect row, not on the person row.
        if (name == FamilyStatusField && statusSource == FamilyStatusSource::ProspectRows)
            s.expression(QStringLiteral("SELECT MAX(p.%1) FROM %2 p WHERE p.%3 = %4")
                             .arg(qel::db::Dialect::quote(FamilyStatusField),
                                  qel::db::Dialect::quote(qel::core::schema::InterestFileTable),
                                  qel::db::Dialect::quote(IndivIdField), s.sql(IndivIdField)),
                         FamilyStatusField, qel::db::FieldType::Text);
        else
            s.column(name);
    }
    // The dates are read back by position into PersonRow::dates.
    for (const char* name : PersonDateColumns)
        s.column(QLatin1String(name));
    for (const PhoneFieldNames& phone : MemberPhoneFields)
        s.column(QLatin1String(phone.confidential));
    // Ordering by family, then rank, then person means the rows appended to each family in
    // readMembers arrive in rank order.
    return RowsByKey::where(s, FamilyIdField)
        .orderBy(FamilyIdField)
        .orderBy(QStringLiteral("Family Rank Order"))
        .orderBy(IndivIdField);
}

// The rows of one person in `table`.
Select lookupSelect(const qel::db::Connection& connection, const QString& table)
{
    Select s(connection, table);
    // Each caller runs the statement with {personId}, which selects the rows of that person.
    return s.where(Filter::where(IndivIdField, Op::Equal, 0));
}

Select detailSelect(const qel::db::Connection& connection, PersonLookups::DetailList list)
{
    const DetailSource source = detailSource(list);
    // In the order of the list's index by person: the items alphabetically.
    return lookupSelect(connection, source.table).column(source.field).orderBy(source.field);
}

Select officesSelect(const qel::db::Connection& connection, PersonLookups::OfficeList list)
{
    using List = PersonLookups::OfficeList;
    // The wished-for offices have no term columns, so only office and position are read, in entry
    // order.
    if (list == List::Interested)
        return lookupSelect(connection, QStringLiteral("OfficesInterest"))
            .column(OfficeField)
            .column(PositionField)
            .orderBy(QStringLiteral("Offices Interest ID Num"));
    const bool past = list == List::Past;
    // Current and past offices add the term dates. Rows are sorted by office and then by entry ID,
    // so terms of the same office keep their entry order.
    return lookupSelect(connection, past ? QStringLiteral("OfficesHistory") : QStringLiteral("Offices"))
        .column(OfficeField)
        .column(PositionField)
        .column(TermStartField)
        .column(TermEndField)
        .orderBy(OfficeField)
        .orderBy(past ? QStringLiteral("Offices History ID Num") : QStringLiteral("Offices ID Num"));
}

} // namespace

// Null gives an invalid QDate. Text keeps only its first ten characters before ISO parsing, so
// "YYYY-MM-DD hh:mm:ss" parses as "YYYY-MM-DD".
QDate StoredDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return qel::core::RealDateOrNone(value.toDate());
    return qel::core::RealDateOrNone(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

// Every lambda captures the connection by reference, so the connection must outlive this object
// and its statements.
PersonLookups::PersonLookups(qel::db::Connection& connection, FamilyStatusSource statusSource)
    : connection_(connection), familiesRead_([&c = connection] { return familiesSelect(c); }),
      membersRead_([&c = connection, statusSource] { return membersSelect(c, statusSource); }),
      visitsRead_([&c = connection] {
          return lookupSelect(c, QStringLiteral("Visits"))
              .column(VisitDateField)
              .column(VisitorField)
              .column(VisitTypeField)
              .column(VisitCommentsField)
              .orderBy(QStringLiteral("Visit ID Num"));
      }),
      attendanceRead_([&c = connection] {
          return lookupSelect(c, QStringLiteral("Attendance")).column(EventDateField).column(EventField);
      })
{
    // The statements are pushed in enum order, because detailReads_.at(size_t(list)) and
    // officeReads_.at(size_t(list)) find them by the enum's value.
    for (const DetailList list : {DetailList::Offices, DetailList::Talents, DetailList::Activities, DetailList::User1,
                                  DetailList::User2})
        detailReads_.emplace_back([&c = connection, list] { return detailSelect(c, list); });
    for (const OfficeList list : {OfficeList::Current, OfficeList::Past, OfficeList::Interested})
        officeReads_.emplace_back([&c = connection, list] { return officesSelect(c, list); });
}

void PersonLookups::clear()
{
    // ahead_ and hasVisits_ are kept; only the held family and member rows are dropped.
    families_.clear();
    members_.clear();
}

void PersonLookups::expectFamilies(const QList<qint32>& familyIds)
{
    ahead_.expect(familyIds);
}

const FamilyAddressRow* PersonLookups::family(qint32 familyId)
{
    const std::optional<FamilyAddressRow>& row =
        families_.get(familyId, ahead_, [this](const QList<qint32>& ids) { readFamilies(ids); });
    // An empty optional for the family gives nullptr. The pointer points into families_, so it
    // holds only as long as families_ keeps that row.
    return row.has_value() ? &*row : nullptr;
}

void PersonLookups::readFamilies(const QList<qint32>& familyIds)
{
    const qel::db::CachedQuery q = familiesRead_.run(RowsByKey::values(familyIds));
    // Column positions are looked up by name once, before the row loop.
    const int familyId = resultColumn(*q, FamilyIdField);
    QList<int> addressPlaces;
    for (const QString& field : familyAddressFields())
        addressPlaces << resultColumn(*q, field);
    const int homePhone = resultColumn(*q, HomePhoneField);
    const int homePhoneConfidential = resultColumn(*q, HomePhoneConfidentialField);
    while (q->next()) {
        FamilyAddressRow row;
        // The iterator walks addressPlaces in familyAddressFields order, which the kind and part
        // loops below repeat; each row uses up all 24 positions.
        auto place = addressPlaces.cbegin();
        for (FamilyAddressRow::Address* a : {&row.residence, &row.mailing, &row.alternate}) {
            QString* fields[] = {&a->address1, &a->address2, &a->city, &a->state, &a->zip, &a->deliveryPoint,
                                 &a->mapCode, &a->country};
            for (size_t i = 0; i < std::size(fields); ++i)
                *fields[i] = columnText(*q, *place++, Trim::TrailingBlanks, AddressWidths[i]);
        }
        row.homePhone = columnText(*q, homePhone, Trim::TrailingBlanks, 20);
        // Any nonzero value counts as confidential.
        row.homePhoneConfidential = q->value(homePhoneConfidential).toInt() != 0;
        // Rows are stored under their own family ID, so one batch read fills every family in the
        // batch.
        families_[q->value(familyId).toInt()] = row;
    }
}

const QList<PersonRow>& PersonLookups::familyMembers(qint32 familyId)
{
    return members_.get(familyId, ahead_, [this](const QList<qint32>& ids) { readMembers(ids); });
}

void PersonLookups::readMembers(const QList<qint32>& familyIds)
{
    const qel::db::CachedQuery q = membersRead_.run(RowsByKey::values(familyIds));
    const int familyId = resultColumn(*q, FamilyIdField);
    const int personId = resultColumn(*q, IndivIdField);
    // The positions follow the order of MemberNameFields, PersonDateColumns and MemberPhoneFields,
    // and the loops below rely on that.
    std::array<int, std::size(MemberNameFields)> textPlaces{};
    for (size_t i = 0; i < textPlaces.size(); ++i)
        textPlaces[i] = resultColumn(*q, QLatin1String(MemberNameFields[i].second.first));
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
            n.*MemberNameFields[i].first = columnText(*q, textPlaces[i], Trim::TrailingBlanks, MemberNameFields[i].second.second);
        for (size_t i = 0; i < datePlaces.size(); ++i)
            p.dates[i] = StoredDate(q->value(datePlaces[i]));
        for (size_t i = 0; i < confidentialPlaces.size(); ++i)
            n.phoneConfidential[i] = q->value(confidentialPlaces[i]).toInt() != 0;
        // Appending keeps the rank order from the statement's ORDER BY.
        members_[n.familyId] << p;
    }
}

const PersonRow* PersonLookups::person(qint32 familyId, qint32 personId)
{
    // A linear search within the family; the result is nullptr when the family has no such person.
    for (const PersonRow& p : familyMembers(familyId))
        if (p.name.personId == personId)
            return &p;
    return nullptr;
}

QStringList PersonLookups::detailItems(DetailList list, qint32 personId)
{
    // Items come back alphabetical, as ordered in detailSelect.
    const qel::db::CachedQuery q = detailReads_.at(size_t(list)).run({personId});
    const int item = resultColumn(*q, detailSource(list).field);
    QStringList items;
    while (q->next())
        items << columnText(*q, item);
    return items;
}

QHash<qint32, QStringList> PersonLookups::allDetailItems(DetailList list)
{
    const DetailSource source = detailSource(list);
    // A fresh statement with no filter on the person, so it reads the whole table in one go; the
    // held detailReads_ statement is not used.
    Select s(connection_, source.table);
    const qel::db::CachedQuery q = s.column(IndivIdField).column(source.field).run();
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
    // The table check runs only once per object and is kept even across clear().
    if (!hasVisits_)
        hasVisits_ = connection_.tableExists(QStringLiteral("Visits"));
    if (!*hasVisits_)
        return result;
    // Sorted here: the engines put empty dates at different ends of an ORDER BY.
    const qel::db::CachedQuery q = visitsRead_.run({personId});
    // When the group may not read the comments, every visit gets empty comments; the other columns
    // are still read.
    const bool comments = !readRefusal(QStringLiteral("Visits"), VisitCommentsField);
    const int date = resultColumn(*q, VisitDateField);
    const int visitor = resultColumn(*q, VisitorField);
    const int type = resultColumn(*q, VisitTypeField);
    const int commentsText = resultColumn(*q, VisitCommentsField);
    while (q->next())
        result << Visit{StoredDate(q->value(date)), q->value(visitor).toString().trimmed(), q->value(type).toString().trimmed(),
                        comments ? columnText(*q, commentsText) : QString()};
    std::stable_sort(result.begin(), result.end(), [](const Visit& a, const Visit& b) {
        // When both dates are valid they compare by date. Otherwise a sorts before b only when a
        // has no date and b has one. For example dated D2, undated, dated D1 become undated, D1,
        // D2. The stable sort keeps "Visit ID Num" order for equal dates.
        return a.date.isValid() && b.date.isValid() ? a.date < b.date : !a.date.isValid() && b.date.isValid();
    });
    return result;
}

QList<PersonLookups::OfficeTerm> PersonLookups::officeTerms(OfficeList list, qint32 personId)
{
    QList<OfficeTerm> result;
    const qel::db::CachedQuery q = officeReads_.at(size_t(list)).run({personId});
    const int office = resultColumn(*q, OfficeField);
    const int position = resultColumn(*q, PositionField);
    // Returns before looking up the term columns, which the Interested statement does not select.
    if (list == OfficeList::Interested) {
        while (q->next())
            result << OfficeTerm{q->value(office).toString().trimmed(), q->value(position).toString().trimmed(), {}, {}};
        return result;
    }
    const int termStart = resultColumn(*q, TermStartField);
    const int termEnd = resultColumn(*q, TermEndField);
    while (q->next())
        result << OfficeTerm{q->value(office).toString().trimmed(), q->value(position).toString().trimmed(),
                             StoredDate(q->value(termStart)), StoredDate(q->value(termEnd))};
    return result;
}

std::optional<QString> PersonLookups::readRefusal(const QString& table, const QString& field) const
{
    return qel::db::RefusalToRead(connection_, table, field);
}

QList<PersonLookups::Attendance> PersonLookups::attendance(qint32 personId)
{
    QList<Attendance> result;
    // No ORDER BY is set, so rows come in whatever order the engine returns them.
    const qel::db::CachedQuery q = attendanceRead_.run({personId});
    const int date = resultColumn(*q, EventDateField);
    const int event = resultColumn(*q, EventField);
    while (q->next())
        result << Attendance{StoredDate(q->value(date)), q->value(event).toString().trimmed()};
    return result;
}

} // namespace qel::printing
