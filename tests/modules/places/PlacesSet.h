/*
 * Builds the shared Places fixture on top of ClerkSetTest. It inserts a hall and a chapel with
 * different rules, and two blackouts on the hall. It adds three reservations dated relative to the
 * current day, keeping each new row's id in a field for the tests. reserve() fills the columns a
 * reservation copies from its place. fillChurch() sets up the church in one of two contact forms.
 */
#pragma once

// The small congregation with three places, a blackout and reservations before and after today.

#include "../clerk/ClerkSet.h"

#include "core/settings/tChurchInfo.h"
#include "support/SetUpBase.h"

class PlacesSetTest : public ClerkSetTest {
protected:
    // The name holds an apostrophe, so every test that filters or prints by place passes a quote
    // character through.
    static inline const QString Hall = QStringLiteral("St. John's Hall");
    // This value is fixed once when the program starts, so a run that crosses midnight keeps the
    // earlier day.
    static inline const QDate Today = QDate::currentDate();

    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        // The hall needs no attendant and is not office-approved, and it charges member and
        // community rates by the hour.
        hall = insert("PlacesInfo", "Places ID Num",
                      {{"Place", Hall}, {"Capacity", 120}, {"Attendant Required", 0}, {"Key Deposit", money(25)},
                       {"Cleaning Deposit", money(50)}, {"Office Approved Use", 0}, {"Church Activity Use", 1},
                       {"Member Use", 1}, {"Member Use Rate", money(40)}, {"Member Use Rate Per", "hour"},
                       {"Community Use", 1}, {"Community Use Rate", money(75)}, {"Community Use Rate Per", "hour"},
                       {"Overtime Charges", "$20 an hour"}, {"Notes", "Leave the kitchen clean."}});
        // The chapel requires an attendant and is office-approved, and it has no rates or
        // deposits.
        chapel = insert("PlacesInfo", "Places ID Num",
                        {{"Place", "Chapel"}, {"Capacity", 40}, {"Attendant Required", 1}, {"Office Approved Use", 1},
                         {"Church Activity Use", 1}, {"Member Use", 1}, {"Community Use", 1}});
        insert("PlacesBlackouts", "Blackouts ID Num",
               {{"Places ID Num", hall}, {"Day", "1"}, {"Time Start", "08:00:00"}, {"Time End", "12:30:00"}});
        insert("PlacesBlackouts", "Blackouts ID Num",
               {{"Places ID Num", hall}, {"Day", "4"}, {"Time Start", "18:00:00"}, {"Time End", "21:00:00"}});
        // These dates are -10, +10 and +3 days from today, so in date order the groups run Scouts,
        // Wedding, Quilters.
        past = reserve(Hall, hall, Today.addDays(-10), QStringLiteral("Scouts"));
        future = reserve(Hall, hall, Today.addDays(10), QStringLiteral("Quilters"));
        chapelFuture = reserve(QStringLiteral("Chapel"), chapel, Today.addDays(3), QStringLiteral("Wedding"),
                               {{"Attendant Required", 1}, {"Attendant", "Bob Anderson"}});
    }

public:
    static qint64 money(int dollars) { return qint64(dollars) * 10000; } // money is stored in ten-thousandths

    // The capacity is chosen by name, 120 for the hall and 40 for anything else, to match the two
    // places inserted above. Fields given in more win over the defaults for start time, end time
    // and attendant requirement.
    qint32 reserve(const QString& place, qint32 placeId, const QDate& date, const QString& group, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Place"), place);
        more.insert(QStringLiteral("Places ID Num"), placeId);
        more.insert(QStringLiteral("Capacity"), place == Hall ? 120 : 40);
        more.insert(QStringLiteral("Date"), date);
        more.insert(QStringLiteral("Group Name"), group);
        // value() with a default keeps a start time the caller passed and otherwise uses 19:00.
        more.insert(QStringLiteral("Start Time"), more.value(QStringLiteral("Start Time"), QStringLiteral("19:00:00")));
        more.insert(QStringLiteral("End Time"), more.value(QStringLiteral("End Time"), QStringLiteral("21:30:00")));
        if (!more.contains(QStringLiteral("Attendant Required")))
            more.insert(QStringLiteral("Attendant Required"), 0);
        return insert(QStringLiteral("PlacesReservations"), QStringLiteral("Places Res ID Num"), more);
    }

    // true gives phone and e-mail with no fax, and false gives a fax only, which covers both forms
    // of the contact line.
    static void fillChurch(qel::core::tChurchInfo& church, bool phoneAndMail)
    {
        church.setChurchName(QStringLiteral("Grace Community Church"));
        church.setChurchAddress(QStringLiteral("100 Main St"));
        church.setChurchCity(QStringLiteral("Springfield"));
        church.setChurchState(QStringLiteral("IL"));
        church.setChurchZip(QStringLiteral("62701"));
        church.setChurchPhone(phoneAndMail ? QStringLiteral("217-555-0100") : QString());
        church.setChurchFax(phoneAndMail ? QString() : QStringLiteral("217-555-0199"));
        church.setChurchEMail(phoneAndMail ? QStringLiteral("office@grace.example") : QString());
    }

    // These ids stay 0 until SetUp stores the ids of the inserted rows.
    qint32 hall = 0;
    qint32 chapel = 0;
    qint32 past = 0;
    qint32 future = 0;
    qint32 chapelFuture = 0;
};
