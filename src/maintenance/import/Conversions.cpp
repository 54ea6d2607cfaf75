/*
 * Copies the tables of an older data file into the current tables. ConversionOf builds, per import
 * step, a list of FieldCopy entries that say where each current field's value comes from. Convert
 * reads the old rows in that list's order and bulk-appends one value per copy. CopyWholeTable
 * copies the fields the two tables share, and two further functions update statement addresses and
 * pick lists in place. Given a ValueCheck, every function reads and checks values but writes
 * nothing.
 */
#include "maintenance/import/Conversions.h"

#include "core/schema/CommonNames.h"
#include "maintenance/import/OldDataSource.h"
#include "maintenance/import/ValueCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowSet.h"

#include <QDate>

#include <optional>

namespace qel::maintenance {

using qel::core::schema::IndivIdField;
using qel::db::FieldDef;
using qel::db::FieldType;
using qel::db::FieldValue;
using qel::db::TableDef;

namespace {

// Each name is copied from the old field of the same name.
QList<FieldCopy> same(std::initializer_list<QAnyStringView> names)
{
    QList<FieldCopy> copies;
    for (QAnyStringView name : names)
        copies << FieldCopy{name.toString(), From::Same, QString()};
    return copies;
}

// The old field name is only needed for From::Old; without one it stays empty.
FieldCopy given(const char* current, From from, const char* old = nullptr)
{
    return FieldCopy{QString::fromLatin1(current), from, old ? QString::fromLatin1(old) : QString()};
}

// The first copy must be the key field, because Convert names old rows by the column of copies[0].
QList<FieldCopy> familyCopies(const ImportMember& member)
{
    // Versions without country fields leave all three country fields empty.
    const From country = member.countries ? From::Same : From::Empty;
    QList<FieldCopy> copies = same({"Family ID Num", "Family Name", "Label Text", "resAddress1", "resAddress2", "resCity",
                                    "resState", "resZip"});
    copies << given("resCountry", country);
    copies << same({"resDPBC", "resMap", "mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip"});
    copies << given("mailCountry", country);
    copies << same({"mailDPBC", "mailMap", "altAddress1", "altAddress2", "altCity", "altState", "altZip"});
    copies << given("altCountry", country);
    copies << same({"altDPBC", "altMap", "IntlAddress", "Address Format", "Address for Directory", "Track Address Changes",
                    "Home Phone", "alt Home Phone", "Home Phone Confidential", "alt Home Phone Confidential",
                    "Auto Swap altAddress Date 1", "Auto Swap altAddress Date 2", "Family Picture", "Family Comments"});
    // When Front Desk OK is taken from the directory field, Member Household is read from it too.
    const bool fromDirectory = member.frontDesk == FrontDeskFrom::IncludeFamilyInDirectory;
    copies << given("Member Household", fromDirectory ? From::Old : From::Same, "Include Family in Directory");
    copies << given("Include Family in Directory", From::Same);
    switch (member.frontDesk) {
    case FrontDeskFrom::FrontDeskOK:
        copies << given("Front Desk OK", From::Same);
        break;
    case FrontDeskFrom::KioskOK:
        copies << given("Front Desk OK", From::Old, "Kiosk OK");
        break;
    case FrontDeskFrom::MemberHousehold:
        copies << given("Front Desk OK", From::Old, "Member Household");
        break;
    case FrontDeskFrom::IncludeFamilyInDirectory:
        copies << given("Front Desk OK", From::Old, "Include Family in Directory");
        break;
    }
    // A household keeps the date of its own last change, where the version kept it.
    copies << given("Last Update", member.familyDates ? From::Same : From::Empty);
    copies << given("Pic File", member.picFiles ? From::Same : From::Empty);
    // Versions with interest flags have every imported family's flag set to false.
    if (member.interestFlags)
        copies << given("Interest File Family", From::False);
    return copies;
}

QList<FieldCopy> individualCopies(const ImportMember& member)
{
    QList<FieldCopy> copies = same({IndivIdField, "Family ID Num", "Family Rank Order", "Last Name", "Title", "Goes By",
                                    "First Name", "Middle Name", "Suffix", "Quick Comments", "ID Num", "Env Num"});
    copies << given("Address Statement To", member.addressStatementTo ? From::Same : From::Empty);
    copies << same({"EMail Address", "EMail OK", "Work Phone", "Fax", "Cell", "Pager", "Other Phone",
                    "Work Phone Confidential", "Fax Confidential", "Cell Confidential", "Pager Confidential",
                    "Other Phone Confidential"});
    // Preferred Notification is always left empty, whatever the version.
    copies << given("Preferred Notification", From::Empty);
    copies << same({"Membership Status", "Include in Directory", "Get Newsletter", "Regular Attender", "Joining Method",
                    "Joining Specifics", "SS Dept", "Affiliation", "Marital Status", "Family Status", "Gender",
                    "Occupation", "Retired", "Occupation Info", "User 3", "User 4"});
    // Computed in Convert from "Family Status", which is copied earlier in the list, so its value
    // is already in the row being built.
    copies << given("Prime Addressee", From::PrimeAddressee);
    copies << same({"Birth", "Anniversary", "Baptism", "Joining", "Last Visit", "User Date 1", "User Date 2",
                    "User Date 3", "User Date 4"});
    // Each person imported counts as changed on the day of the import.
    copies << given("Last Update", From::Today);
    // Every imported person starts as not a contributor.
    copies << given("Contributor", From::False);
    copies << same({"Comments", "Picture"});
    copies << given("Pic File", member.picFiles ? From::Same : From::Empty);
    if (member.interestFlags)
        copies << given("Interest File Name", From::False);
    return copies;
}

// Exact, case-sensitive matches: "Husband" makes a prime addressee, while "husband" or "Wife" does
// not.
const QStringList PrimeFamilyStatuses{QStringLiteral("Husband"), QStringLiteral("Single Adult"), QStringLiteral("Single Parent")};

} // namespace

// A name outside the catalogue throws a UsageError naming the table, rather than returning
// nothing.
const TableDef& CurrentTable(const qel::db::Connection& db, const QString& name)
{
    const TableDef* def = db.catalogueTable(name);
    if (!def)
        throw qel::db::UsageError(QStringLiteral("The table %1 is not part of the data-file set.").arg(name));
    return *def;
}

// Lists, in copy order, the old columns the copies read: the current name for Same, the old name
// for Old. Empty, False, Today and PrimeAddressee read nothing.
QStringList Conversion::oldFields() const
{
    QStringList names;
    for (const FieldCopy& copy : copies) {
        if (copy.from == From::Same)
            names << copy.current;
        else if (copy.from == From::Old)
            names << copy.old;
    }
    return names;
}

Conversion ConversionOf(const ImportStep& step, const ImportMember& member)
{
    // Fills old table, current table, an empty key and copy list, and the progress step; the
    // switch sets the key and copies.
    Conversion c{QString::fromLatin1(step.oldTable), QString::fromLatin1(step.currentTable), {}, {}, step.progressStep};
    switch (step.kind) {
    case StepKind::Families:
        c.key = QStringLiteral("Family ID Num");
        c.copies = familyCopies(member);
        break;
    case StepKind::Individuals:
        c.key = IndivIdField;
        c.copies = individualCopies(member);
        break;
    case StepKind::Gifts:
        c.key = QStringLiteral("Con ID Num");
        // "Total" is money: read exactly to four places.
        c.copies = same({"Con ID Num", IndivIdField, "Family ID Num", "Deposit", "Check Number", "Con Date", "Locked",
                         "Total"});
        break;
    case StepKind::Committees:
        c.key = QStringLiteral("Comm ID Num");
        c.copies = same({"Comm ID Num", "Comm Title", "Leader", "Secretary", "Pastor"});
        break;
    case StepKind::WorshipEvents:
        c.key = QStringLiteral("Event ID Num");
        c.copies = same({"Event ID Num", "Event Name", "Event Location", "Event Theme", "Event Comments", "Event Date",
                         "Event Start Time", "Event First Element Start Time"});
        break;
    case StepKind::WorshipTemplates:
        c.key = QStringLiteral("Template ID Num");
        c.copies = same({"Template ID Num", "Template Name"});
        break;
    // Steps not made of a field-copy list throw, so only table conversions reach Convert.
    case StepKind::Copy:
    case StepKind::PickLists:
    case StepKind::StatementAddresses:
        throw qel::db::UsageError(QStringLiteral("Step %1 is not a conversion.").arg(step.number));
    }
    return c;
}

int Convert(const OldDataSource& source, qel::db::Connection& db, const Conversion& conversion, const ImportProgress& progress,
            ValueCheck* check)
{
    // Every target field is checked before any row is read, so a missing field fails before
    // anything is written.
    const TableDef& table = CurrentTable(db, conversion.currentTable);
    QStringList targets;
    QList<FieldDef> defs;
    for (const FieldCopy& copy : conversion.copies) {
        targets << copy.current;
        const FieldDef* def = table.field(copy.current);
        if (!def)
            throw qel::db::UsageError(QStringLiteral("%1 has no field %2.").arg(table.name, copy.current));
        defs << *def;
    }
    // This index is -1 for tables without "Family Status", which makes PrimeAddressee false on
    // every row.
    const int familyStatus = int(targets.indexOf(QStringLiteral("Family Status")));
    // Read once, so every row of one run gets the same ISO yyyy-MM-dd text, even if the run goes
    // past midnight.
    const QString today = QDate::currentDate().toString(Qt::ISODate);

    const qint64 total = source.rowCount(conversion.oldTable);
    if (progress.start)
        progress.start(total);
    // Checking reads rows in stored order; importing reads them in key order.
    const auto rows = source.rows(conversion.oldTable, conversion.key, check ? RowOrder::Stored : RowOrder::Key);
    QList<int> positions;
    // A column missing from the old table gets position -1, and oldAt then gives a null value
    // instead of failing.
    for (const FieldCopy& copy : conversion.copies)
        positions << rows->indexOf(copy.from == From::Old ? copy.old : copy.current);
    const auto oldAt = [&](int i) { return positions[i] < 0 ? QVariant() : rows->at(positions[i]); };
    // positions[0] is the first copy's column, which is the key in every list ConversionOf builds.
    const OldRowName row{*rows, conversion.key, positions[0]};

    // Without an appender (check mode) the loop only reads and checks, and the function returns 0.
    std::optional<qel::db::BulkAppend> append;
    if (!check)
        append.emplace(db, table, targets);
    qint64 done = 0;
    QVariantList values;
    while (rows->next()) {
        values.clear();
        for (int i = 0; i < conversion.copies.size(); ++i) {
            switch (conversion.copies[i].from) {
            case From::Same:
            case From::Old:
                values << ValueCheck::take(check, conversion.oldTable, defs[i], oldAt(i), row);
                break;
            case From::Empty:
                values << QVariant();
                break;
            case From::False:
                values << QVariant(false);
                break;
            case From::Today:
                values << QVariant(today);
                break;
            case From::PrimeAddressee:
                // Reads the Family Status value already placed in this row, so that copy must come
                // before PrimeAddressee.
                values << QVariant(familyStatus >= 0 && PrimeFamilyStatuses.contains(values[familyStatus].toString()));
                break;
            }
        }
        if (append)
            append->append(values);
        // Progress moves once every progressStep rows; with a step of 100 it reports 100, 200 and
        // so on.
        if (++done % conversion.progressStep == 0 && progress.move)
            progress.move(done);
    }
    // The count comes from the appender, as the rows it added.
    const int added = append ? append->finish() : 0;
    if (progress.hide)
        progress.hide();
    return added;
}

// Copies every current field whose name the old table also has, ignoring case. The AutoInc field
// becomes the key (the last one, if there are several). No shared field returns 0 without reading
// a row.
int CopyWholeTable(const OldDataSource& source, qel::db::Connection& db, const QString& oldTable, const QString& currentTable,
                   ValueCheck* check)
{
    const TableDef& table = CurrentTable(db, currentTable);
    const QStringList oldNames = source.fields(oldTable);
    QStringList targets;
    QList<FieldDef> defs;
    QString key;
    for (const FieldDef& field : table.fields) {
        if (!oldNames.contains(field.name, Qt::CaseInsensitive))
            continue;
        targets << field.name;
        defs << field;
        if (field.type == FieldType::AutoInc)
            key = field.name;
    }
    if (targets.isEmpty())
        return 0;
    const auto rows = source.rows(oldTable, key, check ? RowOrder::Stored : RowOrder::Key);
    QList<int> positions;
    for (const QString& name : targets)
        positions << rows->indexOf(name);
    // Without an AutoInc key, rows are named with position -1.
    const OldRowName row{*rows, key, key.isEmpty() ? -1 : rows->indexOf(key)};
    std::optional<qel::db::BulkAppend> append;
    if (!check)
        append.emplace(db, table, targets);
    QVariantList values;
    while (rows->next()) {
        values.clear();
        for (int i = 0; i < defs.size(); ++i)
            values << ValueCheck::take(check, oldTable, defs[i], rows->at(positions[i]), row);
        if (append)
            append->append(values);
    }
    return append ? append->finish() : 0;
}

// Position 0 is the person's key and position 1 the address choice; ImportStatementAddresses
// relies on that order.
const QStringList& StatementAddressFields()
{
    // The columns of the 2001 statement-preferences table, not of today's tables.
    static const QStringList oldColumns{IndivIdField, QStringLiteral("Address To")};
    return oldColumns;
}

// Sets each person's "Address Statement To" from one old row at a time, with one update per row.
// The result is the sum of rows updated, so an id matching no person adds 0, and check mode
// returns 0.
int ImportStatementAddresses(const OldDataSource& source, qel::db::Connection& db, const QString& oldTable, ValueCheck* check)
{
    const TableDef& people = CurrentTable(db, QStringLiteral("Individuals"));
    const QString addressTo = QStringLiteral("Address Statement To");
    const FieldDef& address = *people.field(addressTo);
    const FieldDef& key = *people.field(StatementAddressFields().at(0));
    const auto rows = source.rows(oldTable, QString(), RowOrder::Stored);
    const int keyAt = rows->indexOf(StatementAddressFields().at(0));
    const int addressAt = rows->indexOf(StatementAddressFields().at(1));
    const OldRowName row{*rows, key.name, keyAt};
    int changed = 0;
    while (rows->next()) {
        const QVariant person = ValueCheck::take(check, oldTable, key, rows->at(keyAt), row);
        const QVariant statementTo = ValueCheck::take(check, oldTable, address, rows->at(addressAt), row);
        // A row whose person is not there changes nothing.
        if (person.isNull() || check)
            continue;
        changed += qel::db::RowSet(db, people, qel::db::Filter::where(key.name, qel::db::Op::Equal, person))
                       .update({{addressTo, statementTo}});
    }
    return changed;
}

// Each name is both a column read from the old row and the PickLists field written.
const QStringList& ImportedPickLists()
{
    static const QStringList lists{
        QStringLiteral("TitlesPickList"),       QStringLiteral("MemStatPickList"),
        QStringLiteral("SSPickList"),           QStringLiteral("AffiliationPickList"),
        QStringLiteral("OfficesPickList"),      QStringLiteral("OfficesPositionPickList"),
        QStringLiteral("TalentsPickList"),      QStringLiteral("ActivitiesPickList"),
        QStringLiteral("User1PickList"),        QStringLiteral("User2PickList"),
        QStringLiteral("MarStatPickList"),      QStringLiteral("User4PickList"),
        QStringLiteral("JoiningPickList"),      QStringLiteral("OrganizationsPickList"),
        QStringLiteral("ContribAccountsPickList"), QStringLiteral("MembersPickList"),
        QStringLiteral("ArchivePickList"),      QStringLiteral("AttendanceEventsPickList"),
    };
    return lists;
}

// Reads only the first row of the old table of import step 41; an empty table leaves PickLists
// unchanged. All 18 lists are written in one update.
void ImportOldPickLists(const OldDataSource& source, qel::db::Connection& db)
{
    const QString oldTable = QString::fromLatin1(ImportStepNumber(41).oldTable);
    const auto rows = source.rows(oldTable, QString(), RowOrder::Stored);
    if (!rows->next())
        return;
    qel::db::Assignments lists;
    for (const QString& list : ImportedPickLists())
        lists.append({list, rows->named(list)});
    qel::db::RowSet(db, CurrentTable(db, QStringLiteral("PickLists"))).update(lists);
}

} // namespace qel::maintenance
