#include "printing/outputs/DirectoryWalk.h"

#include "printing/outputs/PrintRunContext.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "members/pictures/PictureFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"


#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

using namespace qel::core;
using namespace qel::members;

using qel::db::Dialect;

namespace qel::printing {

namespace {

QString columnList(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << Dialect::quote(QLatin1String(name));
    return list.join(QStringLiteral(", "));
}

bool flag(const QVariant& value) { return value.toInt() != 0; }

bool is(const QString& kind, const char* name) { return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

} // namespace

namespace {

const QString HouseholdColumns =
    columnList({"Address for Directory", "resAddress1", "resAddress2", "resCity", "resState", "resZip", "resCountry",
                "mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip", "mailCountry", "altAddress1",
                "altAddress2", "altCity", "altState", "altZip", "altCountry", "IntlAddress", "Home Phone",
                "Home Phone Confidential", "alt Home Phone", "alt Home Phone Confidential", "Pic File", "Family Name"});
const QString PeopleColumns =
    columnList({"Indiv ID Num", "Title", "First Name", "Middle Name", "Last Name", "Goes By", "Suffix", "EMail Address",
                "Occupation", "Family Status", "Membership Status", "Birth", "Anniversary", "Include in Directory",
                "Work Phone", "Fax", "Cell", "Pager", "Other Phone", "Work Phone Confidential", "Fax Confidential",
                "Cell Confidential", "Pager Confidential", "Other Phone Confidential", "Family Rank Order",
                "Other Phone Label"});
constexpr int HouseholdColumnCount = 26;  // and "Family Comments" after them when read
constexpr int PeopleColumnCount = 26;
const QString RankOrderSort = QStringLiteral("\"Family Rank Order\", \"Indiv ID Num\"");

// One family row; `value(i)` gives the household columns in their order.
template <class Value>
DirectoryHousehold readHousehold(const Value& value, bool withComments, bool overridePhones, bool upper)
{
    DirectoryHousehold h;
    const auto text = [&](int i) {
        const QString read = value(i).toString().trimmed();
        return upper ? read.toUpper() : read;
    };
    const QString kind = value(0).toString().trimmed();
    h.international = is(kind, "International");
    if (is(kind, "Residence"))
        h.block = DirectoryHousehold::Block::Residence;
    else if (is(kind, "Mail"))
        h.block = DirectoryHousehold::Block::Mail;
    else if (is(kind, "Alternate"))
        h.block = DirectoryHousehold::Block::Alternate;
    for (int b = 0; b < 3; ++b) {
        const int at = 1 + 6 * b;
        h.blocks[size_t(b)] = {text(at), text(at + 1), text(at + 2), text(at + 3), text(at + 4), text(at + 5)};
    }
    h.intlAddress = text(19);
    const auto phone = [&](int at) { return ShownPhone(value(at).toString().trimmed(), flag(value(at + 1)), overridePhones); };
    h.mainHomePhone = phone(20);
    h.homePhone = h.block == DirectoryHousehold::Block::Alternate ? phone(22) : h.mainHomePhone;
    h.picFile = value(24).toString().trimmed();
    h.familyName = value(25).toString().trimmed();
    if (withComments)
        h.comments = value(26).toString();
    return h;
}

DirectoryPerson readPerson(const QSqlQuery& q)
{
    DirectoryPerson p;
    const auto text = [&](int i) { return q.value(i).toString().trimmed(); };
    p.id = q.value(0).toInt();
    p.title = text(1);
    p.firstName = text(2);
    p.middleName = text(3);
    p.lastName = text(4);
    p.goesBy = text(5);
    p.suffix = text(6);
    p.email = text(7);
    p.occupation = text(8);
    p.familyStatus = text(9);
    p.membershipStatus = text(10);
    p.birth = StoredDate(q.value(11));
    p.anniversary = StoredDate(q.value(12));
    p.includeInDirectory = flag(q.value(13));
    for (int i = 0; i < 5; ++i) {
        p.phones[size_t(i)] = text(14 + i);
        p.confidential[size_t(i)] = flag(q.value(19 + i));
    }
    p.rankOrder = q.value(24).toInt();
    p.otherPhoneLabel = text(25);
    return p;
}

} // namespace

struct DirectoryReader::Statements {
    Statements(qel::db::Connection& connection, bool withComments)
        : connection(connection), withComments(withComments),
          householdColumns(HouseholdColumns + (withComments ? QStringLiteral(", \"Family Comments\"") : QString())),
          household(QStringLiteral("SELECT %1 FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?").arg(householdColumns)),
          people(QStringLiteral("SELECT %1 FROM \"Individuals\" WHERE \"Family ID Num\" = ? ORDER BY %2")
                     .arg(PeopleColumns, RankOrderSort))
    {
    }
    qel::db::Connection& connection;
    const bool withComments;
    const QString householdColumns;
    // Read once a household: kept prepared by the connection.
    const QString household;
    const QString people;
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
    s.households.emplace();
    s.families.emplace();
    // The family number comes after the columns the readers know by position.
    const int columns = HouseholdColumnCount + (s.withComments ? 1 : 0);
    {
        const qel::db::CachedQuery found = s.connection.run(
            QStringLiteral("SELECT %1, \"Family ID Num\" FROM \"FamilyRecords\"").arg(s.householdColumns));
        while (found->next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row << found->value(i);
            s.households->insert(found->value(columns).toInt(), row);
        }
    }
    const qel::db::CachedQuery found =
        s.connection.run(QStringLiteral("SELECT %1, \"Family ID Num\" FROM \"Individuals\" ORDER BY \"Family ID Num\", %2")
                             .arg(PeopleColumns, RankOrderSort));
    while (found->next())
        (*s.families)[found->value(PeopleColumnCount).toInt()] << readPerson(*found);
}

DirectoryHousehold DirectoryReader::household(qint32 familyId, bool overridePhones, bool upper)
{
    const Statements& s = *statements_;
    if (s.households) {
        const auto row = s.households->constFind(familyId);
        if (row == s.households->constEnd())
            return {};
        return readHousehold([&](int i) { return row->at(i); }, s.withComments, overridePhones, upper);
    }
    const qel::db::CachedQuery found = s.connection.run(s.household, {familyId});
    QSqlQuery& q = *found;
    if (!q.next())
        return {};
    return readHousehold([&](int i) { return q.value(i); }, s.withComments, overridePhones, upper);
}

QList<DirectoryPerson> DirectoryReader::people(qint32 familyId)
{
    if (statements_->families)
        return statements_->families->value(familyId);
    const qel::db::CachedQuery found = statements_->connection.run(statements_->people, {familyId});
    QList<DirectoryPerson> people;
    while (found->next())
        people << readPerson(*found);
    return people;
}

QStringList DirectoryHousehold::addressLines() const
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    if (international)
        return intlAddress.isEmpty() ? QStringList() : intlAddress.split(breaks);
    const DirectoryAddressBlock a = listedBlock();
    QStringList lines;
    if (a.address1.isEmpty())
        return lines;
    lines << a.address1;
    if (!a.address2.isEmpty())
        lines << a.address2;
    if (const QString last = qel::members::CityStateZip(a.city, a.state, a.zip); !last.isEmpty())
        lines << last;
    return lines;
}

std::optional<QByteArray> DirectoryHousehold::picture(qel::report::ReportCanvas& canvas) const
{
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
        run.RowScanned(40);
    }
}

} // namespace qel::printing
