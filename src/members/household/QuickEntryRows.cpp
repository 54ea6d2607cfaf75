/*
 * Builds the field lists of new household and person rows and stores them, one transaction per
 * save. SaveQuickEntry writes QuickEntryFamilyRow when no household is given, then
 * QuickEntryPersonRow, linked by the new or given Family ID Num. CreateFamilyFromMember reads the
 * person, appends a household built by NewFamilyFromMemberRow, and moves the person into it with
 * the status from StatusInOwnHousehold. The family-name helpers share one width from the schema
 * catalogue, so the fit check, the message and the stored name agree.
 */
#include "members/household/QuickEntryRows.h"

#include "core/rules/RuleMessages.h"
#include "core/rules/StoreRules.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Transaction.h"

namespace qel::members {

using namespace qel::core;

const QString QuickEntryNamesMessage = QStringLiteral("You must have both a First Name and a Last Name!");

namespace {

// Another workstation removed the row meanwhile.
const QString FamilyGoneMessage = QStringLiteral("This family is no longer in the data file.");
const QString PersonGoneMessage = QStringLiteral("This person is no longer in the data file.");

// What every household made outside the records window starts with.
FieldValues newFamilyDefaults(const TPreferences& preferences, const QDate& today)
{
    // Two defaults come from the user's preferences and the rest are fixed; callers append these
    // after their own fields.
    return {
        {"Home Phone Confidential", false},
        {"alt Home Phone Confidential", false},
        {"Address for Directory", QStringLiteral("Residence")},
        {"Address Format", QStringLiteral("US/Canadian")},
        {"Front Desk OK", preferences.NewFrontDeskOK()},
        {"Track Address Changes", preferences.NewTrackAddressChanges()},
        {"Interest File Family", false},
        {"Last Update", today},
    };
}

QString wholeFamilyName(const QString& lastName, const QString& givenName)
{
    return lastName + QStringLiteral(", ") + givenName;
}

} // namespace

int FamilyNameWidth()
{
    return schema::findTable(QStringLiteral("FamilyRecords"))->field(QStringLiteral("Family Name"))->width;
}

QString FamilyNameOf(const QString& lastName, const QString& givenName)
{
    // Only a name over the width is cut, at its end, so a name one character too long loses the
    // last character of the given name.
    return wholeFamilyName(lastName, givenName).left(FamilyNameWidth());
}

bool FamilyNameFits(const QString& lastName, const QString& givenName)
{
    // The length counts the joined text: "Smith" and "Jo" give "Smith, Jo", 9 characters.
    return wholeFamilyName(lastName, givenName).size() <= FamilyNameWidth();
}

QString FamilyNameShortenedMessage(const QString& lastName, const QString& givenName)
{
    return QStringLiteral("The family name \"%1\" is longer than the %2 characters a family name can hold.\r\r"
                          "Save the new family as \"%3\"? Its family name can be changed afterwards on the "
                          "family page of the records window.")
        .arg(wholeFamilyName(lastName, givenName))
        .arg(FamilyNameWidth())
        .arg(FamilyNameOf(lastName, givenName));
}

bool QuickEntryHasNames(const QuickEntry& entry)
{
    // A name of blanks only counts as empty.
    return !entry.firstName.trimmed().isEmpty() && !entry.lastName.trimmed().isEmpty();
}

FieldValues QuickEntryFamilyRow(const QuickEntry& entry, const TPreferences& preferences, const QDate& today)
{
    FieldValues row = {
        {"Family Name", FamilyNameOf(entry.lastName, entry.firstName)},
        {"resAddress1", entry.address1},
        {"resAddress2", entry.address2},
        {"resCity", entry.city},
        {"resState", entry.state},
        {"resZip", entry.zip},
        {"Home Phone", entry.homePhone},
        {"Member Household", entry.memberHousehold},
        {"Include Family in Directory", entry.includeFamilyInDirectory},
    };
    // The defaults name none of the entry's fields, so nothing the user typed is overwritten.
    row += newFamilyDefaults(preferences, today);
    return row;
}

FieldValues QuickEntryPersonRow(const QuickEntry& entry, const TPreferences& preferences, qint32 familyId, int rank,
                                const QDate& today)
{
    // EMail OK is set exactly when an address was typed; the phone confidentiality flags start
    // off, and SS Dept and User 4 come from preferences.
    return {
        {"Family ID Num", familyId},
        {"Family Rank Order", rank},
        {"Title", entry.title},
        {"First Name", entry.firstName},
        {"Middle Name", entry.middleName},
        {"Last Name", entry.lastName},
        {"Suffix", entry.suffix},
        {"Goes By", entry.goesBy.isEmpty() ? entry.firstName : entry.goesBy},
        {"Work Phone", entry.workPhone},
        {"Cell", entry.cell},
        {"EMail Address", entry.email},
        {"EMail OK", !entry.email.isEmpty()},
        {"Membership Status", entry.membershipStatus},
        {"Affiliation", entry.affiliation},
        {"Marital Status", entry.maritalStatus},
        {"Family Status", entry.familyStatus},
        {"Gender", entry.gender},
        {"Include in Directory", entry.includeInDirectory},
        {"Get Newsletter", entry.getsNewsletter},
        {"Regular Attender", entry.regularAttender},
        {"Work Phone Confidential", false},
        {"Fax Confidential", false},
        {"Pager Confidential", false},
        {"Cell Confidential", false},
        {"Other Phone Confidential", false},
        {"Retired", false},
        {"Other Phone Label", QStringLiteral("OtherPh")},
        {"SS Dept", preferences.NewSSDept()},
        {"User 4", preferences.NewUser4()},
        {"Last Update", today},
    };
}

qint32 SaveQuickEntry(qel::db::Connection& connection, const QuickEntry& entry, std::optional<qint32> familyId,
                      const TPreferences& preferences, const QDate& today)
{
    // Both tables open after the transaction starts, so they read the rows as they are now; a
    // throw before commit leaves the commit unreached.
    qel::db::Transaction work(connection);
    auto people = OpenOwnTable(connection, QStringLiteral("Individuals"), QStringLiteral("INDIV ID NUM ORDER"));
    // A new household's first member takes rank 1; only an existing household asks
    // NextHouseholdRank.
    int rank = 1;
    if (familyId) {
        auto families = OpenOwnTable(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
        // A household removed at another workstation meanwhile stops the save before any row is
        // appended.
        if (!families->findKey({*familyId}))
            throw qel::db::ValidationError(FamilyGoneMessage);
        rank = NextHouseholdRank(connection, *familyId);
    } else {
        auto families = OpenOwnTable(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
        // The new household's auto-increment key becomes the person's Family ID Num.
        familyId = qint32(AppendRow(*families, QuickEntryFamilyRow(entry, preferences, today)));
    }
    const auto indivId = qint32(AppendRow(*people, QuickEntryPersonRow(entry, preferences, *familyId, rank, today)));
    work.commit();
    return indivId;
}

FieldValues NewFamilyFromMemberRow(const QString& lastName, const QString& goesBy,
                                   const std::optional<QVariantMap>& oldFamily, const TPreferences& preferences,
                                   const QDate& today)
{
    FieldValues row = {
        {"Family Name", FamilyNameOf(lastName, goesBy)},
        {"Member Household", preferences.NewMemberHousehold()},
        {"Include Family in Directory", preferences.NewIncludeFamilyInDirectory()},
    };
    row += newFamilyDefaults(preferences, today);
    // With no old household (not asked for, or gone since), the new household keeps the defaults.
    if (oldFamily)
        for (const QString& field : KeptAddressFields) {
            // A kept value takes the place of its default.
            row.removeIf([&field](const auto& value) { return value.first == field; });
            row.append({field, oldFamily->value(field)});
        }
    return row;
}

QString StatusInOwnHousehold(const QString& status, const QDate& birth, const QDate& today)
{
    const bool minorChild = status == QLatin1String("Minor Child");
    // Both spellings of the dependant status are accepted.
    const bool dependant = status == QLatin1String("Other Dependant") || status == QLatin1String("Other Dependent");
    // Only the three child or dependant statuses change; any other text comes back exactly as
    // given.
    if (!minorChild && !dependant && status != QLatin1String("Adult Child"))
        return status;
    std::optional<bool> underAge;
    // A missing birth date or one after today gives no age, so the status alone decides.
    if (birth.isValid() && birth <= today) {
        const QDate eighteenth = birth.addYears(18);
        underAge = today < eighteenth;
    }
    // A Minor Child born 15 years before today is under 18 and becomes Independent Minor; an Other
    // Dependant without a birth date counts as grown and becomes Single Adult; an Adult Child
    // becomes Single Adult at any age.
    const bool minor = underAge.value_or(minorChild);
    return (minorChild || dependant) && minor ? QStringLiteral("Independent Minor") : QStringLiteral("Single Adult");
}

qint32 CreateFamilyFromMember(qel::db::Connection& connection, qint32 indivId, const QString& shownName, bool keepAddress,
                              const TPreferences& preferences, const QDate& today)
{
    qel::db::Transaction work(connection);
    auto people = OpenOwnTable(connection, QStringLiteral("Individuals"), QStringLiteral("INDIV ID NUM ORDER"));
    auto families = OpenOwnTable(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY ID NUM ORDER"));
    const std::optional<QVariantMap> person = ReadRowByKey(*people, indivId);
    if (!person)
        throw qel::core::OwnerGoneError(qel::core::NoLongerOnFileMessage(shownName));
    std::optional<QVariantMap> oldFamily;
    // The old household is read only when its address is kept; its key comes from the person row
    // just read.
    if (keepAddress)
        oldFamily = ReadRowByKey(*families, person->value(QStringLiteral("Family ID Num")).toLongLong());
    const auto familyId = qint32(AppendRow(
        *families, NewFamilyFromMemberRow(person->value(QStringLiteral("Last Name")).toString(),
                                          person->value(QStringLiteral("Goes By")).toString(), oldFamily, preferences,
                                          today)));
    // The people table is positioned on the person again before edit, and a person gone by now is
    // refused the same way.
    if (!people->findKey({indivId}))
        throw qel::core::OwnerGoneError(qel::core::NoLongerOnFileMessage(shownName));
    people->edit();
    people->setValue(QStringLiteral("Family ID Num"), familyId);
    // The person is the new household's only member, so takes rank 1.
    people->setValue(QStringLiteral("Family Rank Order"), 1);
    const QString status = person->value(QStringLiteral("Family Status")).toString().trimmed();
    const QString own = StatusInOwnHousehold(status, person->value(QStringLiteral("Birth")).toDate(), today);
    // Family Status is compared trimmed and written only when it changes, so a kept status is left
    // as it was stored.
    if (own != status)
        people->setValue(QStringLiteral("Family Status"), own);
    people->setValue(QStringLiteral("Last Update"), today);
    people->post();
    work.commit();
    return familyId;
}

} // namespace qel::members
