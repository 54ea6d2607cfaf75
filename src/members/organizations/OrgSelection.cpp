/*
 * Builds the SELECT statement for an organizations print run from the print page's criteria.
 * criteriaFilter turns each given criterion into a condition and ANDs them together.
 * BuildOrgSelection adds that filter as the WHERE clause unless every organization is wanted,
 * keeps the typed values as bound parameters in the statement, and appends the ORDER BY for the
 * chosen sort.
 */
#include "members/organizations/OrgSelection.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Filter.h"

namespace qel::members {

using namespace qel::core;

namespace {

using qel::db::Filter;
using qel::db::Op;

// Quotes a column name through Dialect::quote for use in the ORDER BY text.
QString column(const char* name)
{
    return qel::db::Dialect::quote(QLatin1String(name));
}

Filter criteriaFilter(const OrgCriteria& c)
{
    Filter filter;
    const auto add = [&filter](const Filter& condition) {
        // The first condition stands alone and each later one is ANDed to the filter so far, so a
        // given city and type yield city AND type.
        filter = filter.isEmpty() ? condition : filter && condition;
    };
    // Typed texts match without regard to case, as the name orders do.
    const auto text = [&](const char* field, const QString& value) {
        if (!value.isEmpty())
            add(Filter::where(QLatin1String(field), Op::Equal, value, qel::db::TextCase::Insensitive));
    };
    const auto flag = [&](const char* field, const std::optional<bool>& value) {
        // An unset choice adds nothing; true and false each add one equality test.
        if (value)
            add(Filter::where(QLatin1String(field), Op::Equal, *value));
    };
    const auto range = [&](const char* field, const std::optional<QDate>& from, const std::optional<QDate>& to) {
        // Both ends are inclusive, so a range from day A to day B keeps A and B; with only one end
        // given, the range adds nothing.
        if (from && to) {
            add(Filter::where(QLatin1String(field), Op::GreaterOrEqual, *from));
            add(Filter::where(QLatin1String(field), Op::LessOrEqual, *to));
        }
    };
    text("OrgCity", c.city);
    text("OrgState", c.state);
    text("OrgZip", c.zip);
    text("OrgType", c.type);
    text("OrgMembershipStatus", c.membershipStatus);
    flag("OrgGetsNewsletter", c.getsNewsletter);
    flag("OrgIncludeInDir", c.includeInDirectory);
    range("OrgEntryDate", c.entryFrom, c.entryTo);
    range("OrgRenewalDate", c.renewalFrom, c.renewalTo);
    return filter;
}

} // namespace

OrgSelectionStatement BuildOrgSelection(const OrgCriteria& c, const qel::db::Dialect& dialect)
{
    const qel::db::TableDef& table = *schema::findTable(QStringLiteral("Organizations"));
    OrgSelectionStatement statement;
    statement.sql = QStringLiteral("SELECT * FROM ") + qel::db::Dialect::quote(table.name);
    // With Print all ticked the filter is skipped entirely, whatever the boxes hold.
    if (!c.printAll) {
        const Filter filter = criteriaFilter(c);
        if (!filter.isEmpty())
            statement.sql += QStringLiteral(" WHERE ") + filter.toSql(table, dialect, statement.values);
    }
    // The folded name ends every order, so organizations with the same date are sorted by name.
    const QString name = dialect.fold(column("OrgName"));
    QString order;
    switch (c.sort) {
    case OrgSortOrder::Name: order = name; break;
    case OrgSortOrder::EntryAscending: order = column("OrgEntryDate") + QStringLiteral(" ASC, ") + name; break;
    case OrgSortOrder::EntryDescending: order = column("OrgEntryDate") + QStringLiteral(" DESC, ") + name; break;
    case OrgSortOrder::RenewalAscending: order = column("OrgRenewalDate") + QStringLiteral(" ASC, ") + name; break;
    case OrgSortOrder::RenewalDescending: order = column("OrgRenewalDate") + QStringLiteral(" DESC, ") + name; break;
    }
    statement.sql += QStringLiteral(" ORDER BY ") + order;
    return statement;
}

} // namespace qel::members
