/*
 * Checks the secondary print filters at three levels: DatePassesCriterion alone against a fixed
 * today, the phone splitters PhoneAreaCode and PhoneExchange, and PassesSecondaryFilters over a
 * PrintingSet database on every backend. The last test first adds visit and attendance rows. It
 * then builds one SecondaryCriteria per kind (offices, dates, visits, attendance, phone) and asks,
 * through a PersonLookups over the same database, whether given family and person ids pass. Each
 * kind is set alone in its own SecondaryCriteria, so a failing expectation points at that kind.
 */
#include "printing/outputs/SecondaryFilters.h"

#include "../PrintingSet.h"

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

// A fixed today keeps ages stable. For example, 1963-03-02 is one day short of 46 years before
// 2009-03-01.
const QDate Today(2009, 3, 1);

// The from month may be greater than the to month. months(11, 2) covers November through February
// across the year end.
DateCriterion months(int from, int to)
{
    DateCriterion c;
    c.kind = DateCriterion::Kind::Months;
    c.monthFrom = from;
    c.monthTo = to;
    return c;
}

} // namespace

TEST(SecondaryFiltersTest, DateCriteria)
{
    // Ages 40 to 45 as of Today. 1961-12-05 lies about 47.2 years of 365.25 days before Today and
    // fails. 1963-03-02 lies just under 46 years before it, counts as 45 and passes.
    DateCriterion age;
    age.kind = DateCriterion::Kind::AgeRange;
    age.numberFrom = 40;
    age.numberTo = 45;
    // Years 1960 through 1962 are checked on the date's year, so 1961-12-05 passes and a null
    // QDate does not.
    DateCriterion years;
    years.kind = DateCriterion::Kind::YearRange;
    years.numberFrom = 1960;
    years.numberTo = 1962;
    DateCriterion blank;
    blank.kind = DateCriterion::Kind::Blank;
    DateCriterion range;
    range.kind = DateCriterion::Kind::DateRange;
    range.from = QDate(2009, 1, 1);
    range.to = QDate(2009, 1, 31);

    const struct {
        const char* what;
        DateCriterion criterion;
        QDate date;
        bool passes;
    } cases[] = {
        {"a month range over the year end, December", months(11, 2), QDate(1961, 12, 5), true},
        {"a month range over the year end, February", months(11, 2), QDate(1963, 2, 20), true},
        {"a month range over the year end, June", months(11, 2), QDate(2001, 6, 1), false},
        {"one month", months(6, 6), QDate(2001, 6, 1), true},
        {"a blank date in a month range", months(1, 12), QDate(), false},
        {"age 47 by years of 365.25 days", age, QDate(1961, 12, 5), false},
        {"age 45, the birthday not yet come", age, QDate(1963, 3, 2), true},
        {"year range", years, QDate(1961, 12, 5), true},
        {"year range, a blank date", years, QDate(), false},
        {"blank", blank, QDate(), true},
        {"blank, a date", blank, QDate(2001, 6, 1), false},
        {"date range, last day", range, QDate(2009, 1, 31), true},
        {"date range, the day after", range, QDate(2009, 2, 1), false},
    };
    // Each row's text is streamed into the failure message, so a failing row names itself.
    for (const auto& c : cases)
        EXPECT_EQ(DatePassesCriterion(c.criterion, c.date, Today), c.passes) << c.what;
}

TEST(SecondaryFiltersTest, PhoneParts)
{
    // The parts are split at dashes. "555-123-4567" gives 555 and 123, "123-4567" has no area code
    // but the same exchange, and ten digits with no dash give neither. An extension after a space
    // leaves both parts as they were.
    const struct {
        const char* phone;
        const char* areaCode;
        const char* exchange;
    } cases[] = {
        {"555-123-4567", "555", "123"}, {"123-4567", "", "123"}, {"5551234567", "", ""},
        {"555-123-4567 x12", "555", "123"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhoneAreaCode(QString::fromLatin1(c.phone)), QString::fromLatin1(c.areaCode)) << c.phone;
        EXPECT_EQ(PhoneExchange(QString::fromLatin1(c.phone)), QString::fromLatin1(c.exchange)) << c.phone;
    }
}

class SecondaryFiltersSetTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }
    // This member is built from the backend parameter when the test object is constructed, which
    // is before SetUp runs.
    PrintingSet data{GetParam()};
};

TEST_P(SecondaryFiltersSetTest, CriteriaOfPeopleInTheSet)
{
    // The one visit falls on 2009-02-10, inside the February window of the visits criterion below.
    data.db.exec(QStringLiteral("INSERT INTO \"Visits\" (\"Indiv ID Num\", \"Visit Date\", \"Visitor\") VALUES (?, ?, ?)"),
                 {data.ana, QStringLiteral("2009-02-10"), QStringLiteral("Pastor Ruth")});
    // Tommy's presents at Sunday School: three dates, the second stored twice (an earlier version's repeat).
    for (const char* date : {"2009-02-01", "2009-02-08", "2009-02-08", "2009-02-15"})
        data.db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
                     {data.tommy, QString::fromLatin1(date), QStringLiteral("Sunday School")});
    PersonLookups lookups(data.db);
    // Each call wraps one criterion in a fresh PrintRunChoices with Today. gridDates defaults to
    // empty, and the absence case without grid dates relies on that.
    const auto passes = [&](const SecondaryCriteria& c, qint32 family, qint32 person, QList<QDate> gridDates = {}) {
        PrintRunChoices choices;
        choices.criteria = c;
        choices.attendanceGridDates = gridDates;
        choices.today = Today;
        return PassesSecondaryFilters(choices, lookups, family, person);
    };

    SecondaryCriteria offices;
    offices.offices = {QStringLiteral("Youth Choir")};
    EXPECT_TRUE(passes(offices, data.smiths, data.john));
    EXPECT_FALSE(passes(offices, data.smiths, data.mary));  // "Choir" is another office
    // The office name is matched whole but without regard to case. "choir" finds Mary's office,
    // while "Youth Choir" did not.
    offices.offices = {QStringLiteral("choir")};
    EXPECT_TRUE(passes(offices, data.smiths, data.mary));
    EXPECT_FALSE(passes(offices, data.smiths, data.tommy));  // no offices at all

    // With months 11 through 2 on the default date field, John and Mary pass. Tommy's date lies
    // outside the range and Alex has no date at all.
    SecondaryCriteria birthdays;
    birthdays.date = months(11, 2);
    EXPECT_TRUE(passes(birthdays, data.smiths, data.john));
    EXPECT_TRUE(passes(birthdays, data.smiths, data.mary));
    EXPECT_FALSE(passes(birthdays, data.smiths, data.tommy));
    EXPECT_FALSE(passes(birthdays, data.lees, data.alex));  // no birth date
    birthdays.date->field = DateField::Anniversary;  // John has none
    EXPECT_FALSE(passes(birthdays, data.smiths, data.john));

    // An empty visitor accepts any visitor, so Ana's visit of 2009-02-10 passes. It stops passing
    // once another visitor is named.
    SecondaryCriteria visits;
    visits.visits = VisitsCriterion{QString(), QDate(2009, 2, 1), QDate(2009, 2, 28)};
    EXPECT_TRUE(passes(visits, data.garcias, data.ana));
    EXPECT_FALSE(passes(visits, data.smiths, data.john));
    visits.visits->visitor = QStringLiteral("Pastor Tom");
    EXPECT_FALSE(passes(visits, data.garcias, data.ana));

    SecondaryCriteria attendance;
    // Tommy's four rows hold three distinct February dates. So "at least 3" and "exactly 3" both
    // pass, and the lower-case event name still matches the stored one.
    AttendanceCriterion present;
    present.kind = AttendanceCriterion::Kind::PresentCount;
    present.event = QStringLiteral("sunday school");
    present.from = QDate(2009, 2, 1);
    present.to = QDate(2009, 2, 28);
    present.countMode = AttendanceCriterion::CountMode::AtLeast;
    present.count = 3;
    attendance.attendance = present;
    EXPECT_TRUE(passes(attendance, data.smiths, data.tommy));
    attendance.attendance->countMode = AttendanceCriterion::CountMode::Exactly;
    EXPECT_TRUE(passes(attendance, data.smiths, data.tommy)) << "a date counts once";
    // John has no attendance rows, so his zero presents are within "at most 0".
    attendance.attendance->countMode = AttendanceCriterion::CountMode::AtMost;
    attendance.attendance->count = 0;
    EXPECT_TRUE(passes(attendance, data.smiths, data.john));  // no rows: no presents
    AttendanceCriterion absent;
    absent.kind = AttendanceCriterion::Kind::AbsenceCount;
    absent.event = QStringLiteral("Sunday School");
    absent.count = 1;
    // The count is 1 over grid dates of Feb 8 and Feb 22. Tommy was present on Feb 8 and absent on
    // Feb 22, one absence, so he passes. John has two absences and fails. An empty grid gives zero
    // absences, which does not match 1.
    attendance.attendance = absent;
    // The absences are counted over the attendance grid's dates.
    const QList<QDate> grid{QDate(2009, 2, 8), QDate(2009, 2, 22)};
    EXPECT_TRUE(passes(attendance, data.smiths, data.tommy, grid));
    EXPECT_FALSE(passes(attendance, data.smiths, data.john, grid));  // absent twice
    EXPECT_FALSE(passes(attendance, data.smiths, data.tommy, {}));  // no grid dates: no absences
    AttendanceCriterion onDate;
    // Only the from date is set here. Tommy was present on 2009-02-15, and John has no row for
    // that date.
    onDate.kind = AttendanceCriterion::Kind::OnDate;
    onDate.from = QDate(2009, 2, 15);
    attendance.attendance = onDate;
    EXPECT_TRUE(passes(attendance, data.smiths, data.tommy));
    EXPECT_FALSE(passes(attendance, data.smiths, data.john));

    SecondaryCriteria phone;
    // The area code is checked only on the phone kinds ticked in kinds. Here that is the home
    // phone.
    phone.phone.areaCode = QStringLiteral("444");
    phone.phone.kinds[PhoneCriterion::Home] = true;
    EXPECT_TRUE(passes(phone, data.lees, data.alex));
    EXPECT_FALSE(passes(phone, data.smiths, data.john));
    // Assigning {} unticks every kind, so after this only Work is ticked for the exchange check
    // below.
    phone.phone.kinds = {};
    EXPECT_FALSE(passes(phone, data.lees, data.alex));  // no phone kind ticked: nobody
    // With the area code reset, only the exchange 222 is tested, and only on work phones.
    phone.phone.areaCode.reset();
    phone.phone.exchange = QStringLiteral("222");
    phone.phone.kinds[PhoneCriterion::Work] = true;
    EXPECT_TRUE(passes(phone, data.smiths, data.mary));
    EXPECT_FALSE(passes(phone, data.smiths, data.tommy));
}

// Runs SecondaryFiltersSetTest once per backend.
QEL_ON_EVERY_BACKEND(SecondaryFiltersSetTest);
