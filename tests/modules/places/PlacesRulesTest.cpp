/*
 * Tests the Places rule helpers without a database. It checks which reservation types a place's
 * use flags offer and which rate fields each type reads. It also checks how church address,
 * contact, times, weekday numbers, contact records and list criteria become text.
 */
#include "modules/places/PlacesRules.h"

#include "core/settings/tChurchInfo.h"

#include <gtest/gtest.h>

using namespace qel::modules;

namespace {

TEST(PlacesRulesTest, ReservationTypesFollowTheUseFlags)
{
    // Going by the expected items, the four flags are office approved, church activity, member and
    // community, in that order.
    const struct {
        PlaceUses uses;
        QStringList items;
    } cases[] = {
        {{true, true, true, true}, {OfficeApprovedType}}, // office approval alone, whatever else is set
        {{false, false, false, false}, {}},
        {{false, true, true, true}, {ChurchActivityType, MemberType, CommunityType}},
        {{false, false, true, false}, {MemberType}},
        {{false, true, false, true}, {ChurchActivityType, CommunityType}},
    };
    // The joined items label a failing case, so the message shows which row broke.
    for (const auto& c : cases)
        EXPECT_EQ(ReservationTypeItems(c.uses), c.items) << c.items.join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(RateFieldsOf(MemberType)->rate, QStringLiteral("Member Use Rate"));
    EXPECT_EQ(RateFieldsOf(CommunityType)->per, QStringLiteral("Community Use Rate Per"));
    // Church activity and office-approved reservations have no rate fields, so RateFieldsOf gives
    // an empty result for them.
    EXPECT_FALSE(RateFieldsOf(ChurchActivityType));
    EXPECT_FALSE(RateFieldsOf(OfficeApprovedType));
}

TEST(PlacesRulesTest, FooterLinesShowWhatTheChurchHas)
{
    qel::core::tChurchInfo church;
    church.setChurchAddress(QStringLiteral("100 Main St"));
    church.setChurchCity(QStringLiteral("Springfield"));
    church.setChurchState(QStringLiteral("IL"));
    church.setChurchZip(QStringLiteral("62701"));
    // Street, then a spaced bullet, then "City, State Zip".
    EXPECT_EQ(ChurchAddressLine(church), QStringLiteral("100 Main St  \u2022  Springfield, IL 62701"));
    church.setChurchFax(QStringLiteral("217-555-0199"));
    // With only a fax set, the contact line holds the fax alone.
    EXPECT_EQ(ChurchContactLine(church), QStringLiteral("Fax: 217-555-0199"));
    church.setChurchFax(QString());
    church.setChurchPhone(QStringLiteral("217-555-0100"));
    church.setChurchEMail(QStringLiteral("office@grace.example"));
    // With the fax cleared, the line shows the phone and then the e-mail, joined by the same
    // spaced bullet.
    EXPECT_EQ(ChurchContactLine(church), QStringLiteral("217-555-0100  \u2022  E-Mail: office@grace.example"));
    church.setChurchAddress(QString(40, QLatin1Char('A')));
    church.setChurchCity(QString(20, QLatin1Char('C')));
    church.setChurchState(QStringLiteral("ABCD"));
    church.setChurchZip(QStringLiteral("1234567890"));
    // Full-width fields come through uncut: 40 + 5 (bullet and spaces) + 20 + 2 (", ") + 4 + 1 +
    // 10 = 82.
    EXPECT_EQ(ChurchAddressLine(church).size(), 82);
}

TEST(PlacesRulesTest, TimesDaysAndContacts)
{
    EXPECT_EQ(StartAndEndTimes(QTime(19, 0), QTime(21, 30)), QStringLiteral("7:00 PM - 9:30 PM"));
    EXPECT_EQ(DayOfWeekName(QStringLiteral("1")), QStringLiteral("Sunday"));
    EXPECT_EQ(DayOfWeekName(QStringLiteral("7")), QStringLiteral("Saturday"));
    // A day number outside 1 to 7 comes back unchanged as text.
    EXPECT_EQ(DayOfWeekName(QStringLiteral("9")), QStringLiteral("9"));
    const auto first = ContactOf("Bob", "Anderson", "12 Oak St", "", "Springfield", "IL", "62701", "217-555-0101", "bob@x");
    EXPECT_EQ(first.name, QStringLiteral("Bob Anderson"));
    EXPECT_EQ(first.address, QStringLiteral("12 Oak St"));
    // A non-empty second address line takes the place of the first. An empty phone and e-mail are
    // accepted.
    const auto second = ContactOf("Bob", "Anderson", "12 Oak St", "PO Box 9", "Springfield", "IL", "62701", "", "");
    EXPECT_EQ(second.address, QStringLiteral("PO Box 9"));
    // The place and both dates are joined with no leading zeros in month or day. The empty group
    // adds nothing.
    EXPECT_EQ(ReservationCriteriaText(QStringLiteral("Chapel"), QString(), QDate(2026, 1, 2), QDate(2026, 2, 3)),
              QStringLiteral("Chapel, 1/2/2026 to 2/3/2026"));
}

} // namespace
