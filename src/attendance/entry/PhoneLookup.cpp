/*
 * Finds the people whose household home phone ends in four given digits. IsPhoneEnding checks the
 * input. FindByPhoneEnding then selects individuals joined to their family record where the home
 * phone contains the digits, and keeps only the rows whose stored phone really ends in them, in
 * last-name then goes-by order.
 */
#include "attendance/entry/PhoneLookup.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

using qel::db::Filter;
using qel::db::Op;

namespace qel::attendance {

using qel::core::schema::IndivIdField;

namespace {

// The joined family column, qualified by its table alias, used both as a selected column and in
// the filter.
const QString HomePhone = QStringLiteral("f.Home Phone");

} // namespace

QString PhoneMatch::itemText() const
{
    // The parts are joined with single blanks even when empty, so a person with no suffix gets a
    // line ending in a blank.
    return QLatin1Char(' ') + goesBy + QLatin1Char(' ') + lastName + QLatin1Char(' ') + suffix;
}

bool IsPhoneEnding(const QString& digits)
{
    if (digits.size() != 4)
        return false;
    // Only the characters 0 to 9 pass; other Unicode digit characters compare outside that range
    // and are refused.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QList<PhoneMatch> FindByPhoneEnding(qel::db::Connection& connection, const QString& digits)
{
    if (!IsPhoneEnding(digits))
        return {};
    qel::db::Select s(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    s.join(QStringLiteral("FamilyRecords"), QStringLiteral("f"), QStringLiteral("Family ID Num"),
           QStringLiteral("i.Family ID Num"))
        .column(QStringLiteral("i.Title"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Suffix"))
        .column(QStringLiteral("i.First Name"))
        .column(QStringLiteral("i.Indiv ID Num"))
        .column(HomePhone)
        // The digits go to the engine as a bound value; the ending itself is checked below, as
        // the phone is stored.
        .where(Filter::where(HomePhone, Op::Contains, digits));
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    rows.open();
    QList<PhoneMatch> found;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Contains also matches the digits in the middle of a number, as in "555-1234-9"; this
        // test keeps only phones that end in them.
        if (!rows.value(QStringLiteral("Home Phone")).toString().endsWith(digits))
            continue;
        found << PhoneMatch{rows.value(QStringLiteral("Title")).toString(),
                            rows.value(QStringLiteral("Goes By")).toString(),
                            rows.value(QStringLiteral("Last Name")).toString(),
                            rows.value(QStringLiteral("Suffix")).toString(),
                            rows.value(IndivIdField).toInt(),
                            rows.value(QStringLiteral("First Name")).toString()};
    }
    return found;
}

} // namespace qel::attendance
