/*
 * Helpers for the places window that need no table or widget. They turn a place's use flags into
 * the reservation types it offers, name the place fields a rate box reads for a type, build the
 * filters and the criteria text for the reservations list and its printout, copy a person into a
 * contact, and format times, day codes and the church footer lines. Each function works only from
 * its arguments, so the window and the printouts can call them in any order.
 */
#include "modules/places/PlacesRules.h"

#include "core/settings/tChurchInfo.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"

namespace qel::modules {

using db::Filter;
using db::Op;

namespace {

// The separator of the address and contact lines: a bullet with two blanks on each side.
const QString Bullet = QStringLiteral("  \u2022  ");

} // namespace

QStringList ReservationTypeItems(const PlaceUses& uses)
{
    // Office approval rules out the rest: a place with all four flags set offers only the
    // office-approved type.
    if (uses.officeApproved)
        return {OfficeApprovedType};
    // For example, member and community set gives {MemberType, CommunityType}, and no flags set
    // gives an empty list, which leaves the type list of the window empty.
    QStringList items;
    if (uses.churchActivity)
        items << ChurchActivityType;
    if (uses.member)
        items << MemberType;
    if (uses.community)
        items << CommunityType;
    return items;
}

// Only the member and community types carry a rate. The church activity type, the office-approved
// type, an empty type or any other text give nullopt, which the window shows as "N/A".
std::optional<RateFields> RateFieldsOf(const QString& reservationType)
{
    if (reservationType == MemberType)
        return RateFields{QStringLiteral("Member Use Rate"), QStringLiteral("Member Use Rate Per")};
    if (reservationType == CommunityType)
        return RateFields{QStringLiteral("Community Use Rate"), QStringLiteral("Community Use Rate Per")};
    return std::nullopt;
}

// For example, place "Hall", Current and today give Date >= today and Place = "Hall". An empty
// place with Both gives an empty filter, which the caller treats as no filter at all.
Filter ReservationListFilter(const QString& place, DateRange range, const QDate& today)
{
    Filter filter;
    if (!place.isEmpty())
        filter = Filter::where(QStringLiteral("Place"), Op::Equal, place);
    if (range == DateRange::Both)
        return filter;
    // Prior uses a strict Less, so today's reservations count only as current.
    const Filter dates = Filter::where(QStringLiteral("Date"), range == DateRange::Current ? Op::GreaterOrEqual : Op::Less, today);
    return filter.isEmpty() ? dates : dates && filter;
}

Filter ReservationPrintFilter(const QString& place, const QString& group, const QDate& from, const QDate& to)
{
    Filter filter;
    // The first criterion becomes the filter and each later one is and-ed to it, so no criteria at
    // all yield an empty filter that matches every row.
    const auto add = [&filter](const Filter& part) { filter = filter.isEmpty() ? part : filter && part; };
    if (!place.isEmpty())
        add(Filter::where(QStringLiteral("Place"), Op::Equal, place));
    if (!group.isEmpty())
        add(Filter::where(QStringLiteral("Group Name"), Op::Equal, group));
    // Both ends are inclusive, so from equal to to selects exactly that one day.
    if (from.isValid())
        add(Filter::where(QStringLiteral("Date"), Op::GreaterOrEqual, from));
    if (to.isValid())
        add(Filter::where(QStringLiteral("Date"), Op::LessOrEqual, to));
    return filter;
}

QString ReservationCriteriaText(const QString& place, const QString& group, const QDate& from, const QDate& to)
{
    QStringList parts;
    if (!place.isEmpty())
        parts << place;
    if (!group.isEmpty())
        parts << group;
    // The range part is printed when either end is given; the missing end is still passed to
    // shortDateText.
    if (from.isValid() || to.isValid())
        parts << text::shortDateText(from) + QStringLiteral(" to ") + text::shortDateText(to);
    return parts.join(QStringLiteral(", "));
}

ReservationContact ContactOf(const QString& goesBy, const QString& lastName, const QString& address1,
                             const QString& address2, const QString& city, const QString& state,
                             const QString& zip, const QString& homePhone, const QString& email)
{
    // The name is always goesBy, a space and lastName. The address prefers the second line when it
    // is filled: address1 "PO Box 5" with address2 "12 Elm St" gives "12 Elm St".
    return {goesBy + QLatin1Char(' ') + lastName, address2.isEmpty() ? address1 : address2, city, state, zip,
            homePhone, email};
}

QString StartAndEndTimes(const QTime& start, const QTime& end)
{
    return text::shortTimeText(start) + QStringLiteral(" - ") + text::shortTimeText(end);
}

QList<std::pair<QString, QString>> DayNamesAndCodes()
{
    // The codes are the strings "1" to "7", Sunday first; the Day column of the blackouts grid
    // stores these codes and shows the names.
    return {{QStringLiteral("Sunday"), QStringLiteral("1")},   {QStringLiteral("Monday"), QStringLiteral("2")},
            {QStringLiteral("Tuesday"), QStringLiteral("3")},  {QStringLiteral("Wednesday"), QStringLiteral("4")},
            {QStringLiteral("Thursday"), QStringLiteral("5")}, {QStringLiteral("Friday"), QStringLiteral("6")},
            {QStringLiteral("Saturday"), QStringLiteral("7")}};
}

QString DayOfWeekName(const QString& dayCode)
{
    // The code is compared after trimming, so " 3" gives "Tuesday"; an unknown code is returned as
    // given, untrimmed.
    for (const auto& [name, code] : DayNamesAndCodes())
        if (code == dayCode.trimmed())
            return name;
    return dayCode;
}

QString ChurchAddressLine(const core::tChurchInfo& church)
{
    // The whole line is built first and then cut to its first 82 characters, so an overlong line
    // loses its end, the zip going first.
    return (church.ChurchAddress() + Bullet + church.ChurchCity() + QStringLiteral(", ") + church.ChurchState()
            + QLatin1Char(' ') + church.ChurchZip())
        .left(82);
}

QString ChurchContactLine(const core::tChurchInfo& church)
{
    // Each part is added only when it is non-empty, so a church with none of the three gives an
    // empty line with no stray bullets.
    QStringList parts;
    if (!church.ChurchPhone().isEmpty())
        parts << church.ChurchPhone();
    if (!church.ChurchFax().isEmpty())
        parts << QStringLiteral("Fax: ") + church.ChurchFax();
    if (!church.ChurchEMail().isEmpty())
        parts << QStringLiteral("E-Mail: ") + church.ChurchEMail();
    return parts.join(Bullet);
}

} // namespace qel::modules
