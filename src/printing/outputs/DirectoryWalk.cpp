/*
 * Reads a directory entry's household row and people from the database, and walks the selected
 * families of a print run. DirectoryReader can run prepared per-family statements on each call.
 * After readAll() it instead holds every household row and every family's people in memory and
 * answers from there. Column places are looked up once per query and then reused for each row.
 * readHousehold settles the address block to list and the home phone to show.
 * WalkDirectoryFamilies steps the run's rows and calls the entry callback once per family that
 * passes the filters.
 */
#include "printing/outputs/DirectoryWalk.h"

#include "printing/outputs/PrintRunContext.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "members/pictures/PictureFile.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"
#include "platform/db/SelectStatement.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"


#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace qel::core;
using namespace qel::members;
using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyTable;
using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;

namespace qel::printing {

namespace {

// Any non-zero integer is true; a null or non-numeric value converts to 0 and so reads as false.
bool flag(const QVariant& value) { return value.toInt() != 0; }

bool is(const QString& kind, const char* name) { return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

} // namespace

namespace {

// The places are looked up by field name, so the order here does not matter, but every field must
// come back in the result.
const QStringList HouseholdFields = {
    "Address for Directory", "resAddress1", "resAddress2", "resCity", "resState", "resZip", "resCountry",
    "mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip", "mailCountry", "altAddress1",
    "altAddress2", "altCity", "altState", "altZip", "altCountry", "IntlAddress", "Home Phone",
    "Home Phone Confidential", "alt Home Phone", "alt Home Phone Confidential", "Pic File", "Family Name"};
const QStringList PeopleFields = {
    IndivIdField, "Title", "First Name", "Middle Name", "Last Name", "Goes By", "Suffix", "EMail Address",
    "Occupation", "Family Status", "Membership Status", "Birth", "Anniversary", "Include in Directory",
    "Work Phone", "Fax", "Cell", "Pager", "Other Phone", "Work Phone Confidential", "Fax Confidential",
    "Cell Confidential", "Pager Confidential", "Other Phone Confidential", "Family Rank Order",
    "Other Phone Label"};
const QString FamilyCommentsField = QStringLiteral("Family Comments");

Select directoryHouseholds(const qel::db::Connection& connection, bool withComments)
{
    Select s(connection, FamilyTable);
    for (const QString& field : HouseholdFields)
        s.column(field);
    if (withComments)
        s.column(FamilyCommentsField);
    return s;
}

// The people in rank order, after `first` (the family, for every family's people).
Select directoryPeople(const qel::db::Connection& connection, const QString& first = {})
{
    Select s(connection, PersonTable);
    for (const QString& field : PeopleFields)
        s.column(field);
    if (!first.isEmpty())
        s.orderBy(first);
    return s.orderBy(QStringLiteral("Family Rank Order")).orderBy(IndivIdField);
}

// Where a family row's fields sit in a statement's result, found once per statement.
struct HouseholdPlaces {
    // `comments` stays empty unless comments were asked for, and readHousehold reads them only
    // then.
    explicit HouseholdPlaces(const QSqlQuery& q, bool withComments)
    {
        const auto at = [&q](const char* field) { return qel::db::resultColumn(q, QLatin1String(field)); };
        kind = at("Address for Directory");
        blocks = {{{at("resAddress1"), at("resAddress2"), at("resCity"), at("resState"), at("resZip"), at("resCountry")},
                   {at("mailAddress1"), at("mailAddress2"), at("mailCity"), at("mailState"), at("mailZip"), at("mailCountry")},
                   {at("altAddress1"), at("altAddress2"), at("altCity"), at("altState"), at("altZip"), at("altCountry")}}};
        intlAddress = at("IntlAddress");
        homePhone = {at("Home Phone"), at("Home Phone Confidential")};
        altHomePhone = {at("alt Home Phone"), at("alt Home Phone Confidential")};
        picFile = at("Pic File");
        familyName = at("Family Name");
        if (withComments)
            comments = qel::db::resultColumn(q, FamilyCommentsField);
    }
    int kind = 0;
    // Copied to the household's blocks by index, so the row order here must match
    // DirectoryHousehold::Block.
    std::array<std::array<int, 6>, 3> blocks{}; // residence, mail, alternate: address 1 and 2, city, state, zip, country
    int intlAddress = 0;
    std::pair<int, int> homePhone;    // the number and whether it is confidential
    std::pair<int, int> altHomePhone;
    int picFile = 0;
    int familyName = 0;
    std::optional<int> comments;
};

// Lists the address `h` names, else the first one it has; "None" stays none.
void listAnAddressItHas(DirectoryHousehold& h)
{
    // A household whose stored choice names no block and is not international keeps listing no
    // address.
    if (!h.block && !h.international)
        return;
    using Block = DirectoryHousehold::Block;
    const auto line1 = [&h](Block b) { return h.blocks[size_t(b)].address1; };
    const auto has = FilledAddresses::Of(line1(Block::Residence), line1(Block::Mail), line1(Block::Alternate), h.intlAddress);
    // International wins over any block; an unset block counts as the residence.
    const AddressKind named = h.international        ? AddressKind::Abroad
                              : h.block == Block::Mail      ? AddressKind::Mailing
                              : h.block == Block::Alternate ? AddressKind::Alternate
                                                            : AddressKind::Residence;
    const auto listed = AddressToPrint(has, DirectoryOrder(named));
    // When nothing can be listed, the stored choice stays as it was.
    if (!listed)
        return;
    h.international = *listed == AddressKind::Abroad;
    // International and a block are never set together after this.
    if (h.international)
        h.block.reset();
    else
        h.block = *listed == AddressKind::Mailing     ? Block::Mail
                  : *listed == AddressKind::Alternate ? Block::Alternate
                                                      : Block::Residence;
}

// One family row; `value(i)` gives the column at place i.
template <class Value>
DirectoryHousehold readHousehold(const Value& value, const HouseholdPlaces& places, bool overridePhones, bool upper)
{
    DirectoryHousehold h;
    const auto text = [&](int i) {
        // `upper` affects only the address texts and the international address; phones, picture
        // file, family name and the address kind are read as stored.
        const QString read = value(i).toString().trimmed();
        return upper ? read.toUpper() : read;
    };
    // A kind matching none of the four names leaves both the block and international unset.
    const QString kind = value(places.kind).toString().trimmed();
    h.international = is(kind, "International");
    if (is(kind, "Residence"))
        h.block = DirectoryHousehold::Block::Residence;
    else if (is(kind, "Mail"))
        h.block = DirectoryHousehold::Block::Mail;
    else if (is(kind, "Alternate"))
        h.block = DirectoryHousehold::Block::Alternate;
    for (size_t b = 0; b < places.blocks.size(); ++b) {
        const std::array<int, 6>& at = places.blocks[b];
        h.blocks[b] = {text(at[0]), text(at[1]), text(at[2]), text(at[3]), text(at[4]), text(at[5])};
    }
    h.intlAddress = text(places.intlAddress);
    const auto phone = [&](const std::pair<int, int>& at) {
        return ShownPhone(value(at.first).toString().trimmed(), flag(value(at.second)), overridePhones);
    };
    h.mainHomePhone = phone(places.homePhone);
    // The main home phone is always the main field. The shown phone is the alternate one only when
    // the stored choice is the alternate block.
    h.homePhone = h.block == DirectoryHousehold::Block::Alternate ? phone(places.altHomePhone) : h.mainHomePhone;
    // The phone follows the stored choice, the address what the household has.
    listAnAddressItHas(h);
    h.picFile = value(places.picFile).toString().trimmed();
    h.familyName = value(places.familyName).toString().trimmed();
    if (places.comments)
        h.comments = value(*places.comments).toString();
    return h;
}

// Where a person row's fields sit in a statement's result, found once per statement.
struct PersonPlaces {
    explicit PersonPlaces(const QSqlQuery& q)
    {
        const auto at = [&q](const QString& field) { return qel::db::resultColumn(q, field); };
        id = at(IndivIdField);
        title = at("Title");
        firstName = at("First Name");
        middleName = at("Middle Name");
        lastName = at("Last Name");
        goesBy = at("Goes By");
        suffix = at("Suffix");
        email = at("EMail Address");
        occupation = at("Occupation");
        familyStatus = at("Family Status");
        membershipStatus = at("Membership Status");
        birth = at("Birth");
        anniversary = at("Anniversary");
        includeInDirectory = at("Include in Directory");
        phones = {at("Work Phone"), at("Fax"), at("Cell"), at("Pager"), at("Other Phone")};
        confidential = {at("Work Phone Confidential"), at("Fax Confidential"), at("Cell Confidential"),
                        at("Pager Confidential"), at("Other Phone Confidential")};
        rankOrder = at("Family Rank Order");
        otherPhoneLabel = at("Other Phone Label");
    }
    int id, title, firstName, middleName, lastName, goesBy, suffix, email, occupation, familyStatus,
        membershipStatus, birth, anniversary, includeInDirectory, rankOrder, otherPhoneLabel;
    std::array<int, 5> phones, confidential;
};

DirectoryPerson readPerson(const QSqlQuery& q, const PersonPlaces& at)
{
    DirectoryPerson p;
    // Texts are trimmed. Dates go through StoredDate and flags through flag().
    const auto text = [&](int i) { return q.value(i).toString().trimmed(); };
    p.id = q.value(at.id).toInt();
    p.title = text(at.title);
    p.firstName = text(at.firstName);
    p.middleName = text(at.middleName);
    p.lastName = text(at.lastName);
    p.goesBy = text(at.goesBy);
    p.suffix = text(at.suffix);
    p.email = text(at.email);
    p.occupation = text(at.occupation);
    p.familyStatus = text(at.familyStatus);
    p.membershipStatus = text(at.membershipStatus);
    p.birth = StoredDate(q.value(at.birth));
    p.anniversary = StoredDate(q.value(at.anniversary));
    p.includeInDirectory = flag(q.value(at.includeInDirectory));
    for (size_t i = 0; i < at.phones.size(); ++i) {
        p.phones[i] = text(at.phones[i]);
        p.confidential[i] = flag(q.value(at.confidential[i]));
    }
    p.rankOrder = q.value(at.rankOrder).toInt();
    p.otherPhoneLabel = text(at.otherPhoneLabel);
    return p;
}

} // namespace

struct DirectoryReader::Statements {
    // Each statement is run with the family id as its argument. The places of each are found at
    // its first run and kept for later runs.
    Statements(qel::db::Connection& connection, bool withComments)
        : connection(connection), withComments(withComments),
          household([&c = connection, withComments] {
              return directoryHouseholds(c, withComments).where(Filter::where(FamilyIdField, Op::Equal, 0));
          }),
          people([&c = connection] { return directoryPeople(c).where(Filter::where(FamilyIdField, Op::Equal, 0)); })
    {
    }
    qel::db::Connection& connection;
    const bool withComments;
    // Read once a household: kept prepared by the connection, its places found at its first run.
    const qel::db::SelectStatement household;
    const qel::db::SelectStatement people;
    std::optional<HouseholdPlaces> householdPlaces;
    std::optional<PersonPlaces> personPlaces;
    // Every family row and every family's people, once readAll() has read them.
    std::optional<QHash<qint32, QVariantList>> households;
    std::optional<QHash<qint32, QList<DirectoryPerson>>> families;
};

DirectoryReader::DirectoryReader(qel::db::Connection& connection, bool withComments)
    : statements_(std::make_unique<Statements>(connection, withComments))
{
}

DirectoryReader::~DirectoryReader() = default;

void DirectoryReader::readAll()
{
    Statements& s = *statements_;
    // Once these are set, household() and people() answer only from memory and no longer run the
    // statements.
    s.households.emplace();
    s.families.emplace();
    {
        const qel::db::CachedQuery found = directoryHouseholds(s.connection, s.withComments).column(FamilyIdField).run();
        // The rows are kept whole, so the places found here read them.
        s.householdPlaces.emplace(*found, s.withComments);
        const int familyId = qel::db::resultColumn(*found, FamilyIdField);
        const int columns = found->record().count();
        while (found->next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row << found->value(i);
            s.households->insert(found->value(familyId).toInt(), row);
        }
    }
    const qel::db::CachedQuery found = directoryPeople(s.connection, FamilyIdField).column(FamilyIdField).run();
    const PersonPlaces places(*found);
    const int familyId = qel::db::resultColumn(*found, FamilyIdField);
    while (found->next())
        (*s.families)[found->value(familyId).toInt()] << readPerson(*found, places);
}

DirectoryHousehold DirectoryReader::household(qint32 familyId, bool overridePhones, bool upper)
{
    Statements& s = *statements_;
    if (s.households) {
        // An unknown family gives a default household.
        const auto row = s.households->constFind(familyId);
        if (row == s.households->constEnd())
            return {};
        return readHousehold([&](int i) { return row->at(i); }, *s.householdPlaces, overridePhones, upper);
    }
    const qel::db::CachedQuery found = s.household.run({familyId});
    QSqlQuery& q = *found;
    // The places are found before next(), so they are set even when the first run finds no row.
    if (!s.householdPlaces)
        s.householdPlaces.emplace(q, s.withComments);
    if (!q.next())
        return {};
    return readHousehold([&](int i) { return q.value(i); }, *s.householdPlaces, overridePhones, upper);
}

QList<DirectoryPerson> DirectoryReader::people(qint32 familyId)
{
    Statements& s = *statements_;
    // A family with no people gives an empty list.
    if (s.families)
        return s.families->value(familyId);
    const qel::db::CachedQuery found = s.people.run({familyId});
    if (!s.personPlaces)
        s.personPlaces.emplace(*found);
    QList<DirectoryPerson> people;
    while (found->next())
        people << readPerson(*found, *s.personPlaces);
    return people;
}

QStringList DirectoryHousehold::addressLines() const
{
    // Accepts CR LF, CR or LF line breaks in the international address.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    if (international)
        return intlAddress.isEmpty() ? QStringList() : intlAddress.split(breaks);
    const DirectoryAddressBlock a = listedBlock();
    QStringList lines;
    // Without a first address line, nothing of the block is listed, even when a city or zip is
    // present.
    if (a.address1.isEmpty())
        return lines;
    lines << a.address1;
    if (!a.address2.isEmpty())
        lines << a.address2;
    // The city line and the country line are added only when their helpers give text.
    if (const QString last = qel::members::CityStateZip(a.city, a.state, a.zip); !last.isEmpty())
        lines << last;
    if (const auto country = qel::members::CountryLine(a.country))
        lines << *country;
    return lines;
}

std::optional<QByteArray> DirectoryHousehold::picture(qel::report::ReportCanvas& canvas) const
{
    // No picture without a stored file name or a path to it; otherwise the canvas reads the file.
    if (picFile.isEmpty())
        return std::nullopt;
    const std::optional<QString> path = PictureFilePath(QString(Program().PicturesFolder), picFile);
    if (!path)
        return std::nullopt;
    return canvas.readPicture(*path, PictureFileKind);
}

DirectoryNameStyle DirectoryNameStyleOf(const PrintRunChoices& c)
{
    DirectoryNameStyle style;
    style.formal = c.formalNames;
    // The middle name and suffix choices come from the global preferences; everything else comes
    // from the run's choices.
    style.middleName = Program().GlobalPreferences.FormalAddsMiddleName();
    style.suffix = Program().GlobalPreferences.FormalAddsSuffix();
    style.caseMode = c.caseMode;
    style.useTitles = c.useTitles;
    style.invert = c.invertName;
    style.lastNameBold = c.directory.lastNameBold;
    style.coupleSeparator = c.directory.coupleSeparator;
    style.titleSeparator = c.directory.titleSeparator;
    return style;
}

void WalkDirectoryFamilies(PrintRunContext& run,
                           const std::function<void(qint32 familyId, const QString& familyName)>& entry)
{
    QSet<qint32> met;
    for (run.First(); run.Continues(); run.Next()) {
        const qint32 familyId = run.RowInt(QStringLiteral("Family ID Num"));
        // A family is one entry, however many of its rows the selection holds.
        if (!met.contains(familyId) && run.NamePassesFilters()) {
            met.insert(familyId);
            run.CountName();
            entry(familyId, run.RowText(QStringLiteral("Family Name")));
        }
        // Reported for every row, whether or not it made an entry.
        run.RowScanned(40);
    }
}

} // namespace qel::printing
