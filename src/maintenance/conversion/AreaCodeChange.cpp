/*
 * Builds the filtered rewrites that put a new area code at the front of household and member
 * phones, for one city or for all, and adds them to a bulk change. Household phones are limited by
 * the household's residence city. Member phones are limited by an exists test on the family table
 * that applies the same city test.
 */
#include "maintenance/conversion/AreaCodeChange.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/frame/BulkChange.h"

#include <algorithm>

namespace qel::maintenance {

using qel::core::schema::FamilyTable;
using qel::core::schema::PersonTable;
using qel::db::Filter;
using qel::db::Op;
using qel::db::TextCase;

namespace {

const QString ResidenceCityField = QStringLiteral("resCity");
// Both the length of the replaced prefix and the exact length IsAreaCode requires.
constexpr int CodeLength = 3;

constexpr const char* HouseholdPhones[] = {"Home Phone", "alt Home Phone"};
constexpr const char* PersonPhones[] = {"Work Phone", "Fax", "Cell", "Pager", "Other Phone"};

} // namespace

QString ReplaceAreaCode(const QString& phone, const QString& newCode)
{
    // A phone shorter than three characters comes back unchanged; for example, "55" stays "55".
    if (phone.size() < CodeLength)
        return phone;
    // For "5551234567" and the new code "212": "212" + "1234567". A new code longer than three
    // characters is cut to three.
    return newCode.left(CodeLength) + phone.mid(CodeLength);
}

bool IsAreaCode(const QString& entry)
{
    // Only the ASCII digits 0 to 9 count, so any other character, another script's digits
    // included, is refused.
    return entry.size() == CodeLength
           && std::all_of(entry.begin(), entry.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void AddAreaCodeChange(BulkChange& change, const QString& cityEntry, const QString& oldCode, const QString& newCode)
{
    // An empty city entry gives an empty filter; otherwise the residence city must equal the
    // entry, ignoring case.
    const Filter inCity = cityEntry.isEmpty()
                              ? Filter()
                              : Filter::where(ResidenceCityField, Op::Equal, cityEntry, TextCase::Insensitive);
    // A person passes when the family table holds a row linked through the family id field that
    // passes the city test.
    const Filter ofHouseholdInCity =
        cityEntry.isEmpty() ? Filter()
                            : Filter::exists(*qel::core::schema::findTable(FamilyTable),
                                             {qel::core::schema::FamilyIdField}, {}, TextCase::Sensitive, inCity);
    const auto replace = [newCode](const QVariant& phone) { return QVariant(ReplaceAreaCode(phone.toString(), newCode)); };
    for (const char* phone : HouseholdPhones) {
        const QString field = QString::fromLatin1(phone);
        // Only phones that start with oldCode are rewritten, and only within the city.
        change.rewrite(FamilyTable, Filter::where(field, Op::StartsWith, oldCode) && inCity, field, replace);
    }
    for (const char* phone : PersonPhones) {
        const QString field = QString::fromLatin1(phone);
        change.rewrite(PersonTable, Filter::where(field, Op::StartsWith, oldCode) && ofHouseholdInCity, field, replace);
    }
}

} // namespace qel::maintenance
