/*
 * Decides whether one person passes the optional secondary criteria of a print run, with each test
 * reading that person's rows through a PersonLookups. PassesSecondaryFilters chains the helpers
 * with &&, so the first failing test skips the lookups of every test after it. A list left empty
 * passes, and so does an unset date, visits or attendance criterion. The phone splitting and the
 * date test are also exposed on their own.
 */
#include "printing/outputs/SecondaryFilters.h"

#include "core/rules/TextKeys.h"
#include "printing/selection/SelectionOptions.h"

#include <QSet>

#include <algorithm>

namespace qel::printing {

namespace {

bool passesList(const QStringList& chosen, PersonLookups& lookups, PersonLookups::DetailList list, qint32 personId)
{
    // An empty choice places no restriction; otherwise DetailItemsMatch compares the person's
    // items in that list with the chosen ones.
    return chosen.isEmpty() || DetailItemsMatch(lookups.detailItems(list, personId), chosen);
}

// Both ends are inclusive. With from 11 and to 2, month 1 passes the second test and month 5 fails
// both.
bool monthInRange(int month, int from, int to)
{
    // A range from November to February runs over the year end.
    return from <= to ? month >= from && month <= to : month >= from || month <= to;
}

bool passesDate(const DateCriterion& criterion, PersonLookups& lookups, qint32 familyId, qint32 personId,
                const QDate& today)
{
    const PersonRow* person = lookups.person(familyId, personId);
    const int field = int(criterion.field);
    // A missing person, or a criterion field outside the person's dates array, fails here rather
    // than indexing past the array.
    if (!person || field < 0 || field >= int(person->dates.size()))
        return false;
    return DatePassesCriterion(criterion, person->dates[size_t(field)], today);
}

bool passesVisits(const VisitsCriterion& criterion, PersonLookups& lookups, qint32 personId)
{
    // The first visit that matches both the visitor and the date window passes; a person with no
    // visits fails.
    for (const auto& visit : lookups.visits(personId)) {
        const bool byVisitor = criterion.visitor.isEmpty() || visit.visitor == criterion.visitor;
        // An invalid from date means no date limit; otherwise the visit needs a valid date within
        // from..to, inclusive.
        const bool inDates = !criterion.from.isValid()
                             || (visit.date.isValid() && visit.date >= criterion.from && visit.date <= criterion.to);
        if (byVisitor && inDates)
            return true;
    }
    return false;
}

bool countPasses(int number, const AttendanceCriterion& c)
{
    switch (c.countMode) {
    case AttendanceCriterion::CountMode::Exactly: return number == c.count;
    case AttendanceCriterion::CountMode::AtLeast: return number >= c.count;
    case AttendanceCriterion::CountMode::AtMost: return number <= c.count;
    }
    // A count mode outside the three cases fails.
    return false;
}

bool passesAttendance(const AttendanceCriterion& c, const QList<QDate>& gridDates, PersonLookups& lookups,
                      qint32 personId)
{
    const auto rows = lookups.attendance(personId);
    // The criterion's event and each row's event both go through TextKey, so matching follows that
    // key rather than the raw text.
    const QString eventKey = qel::core::TextKey(c.event);
    const auto sameEvent = [&](const PersonLookups::Attendance& row) { return qel::core::TextKey(row.event) == eventKey; };
    switch (c.kind) {
    case AttendanceCriterion::Kind::OnDate:
        // OnDate looks only at the date, whatever the event.
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.date == c.from; });
    case AttendanceCriterion::Kind::EventOnDate:
        return std::any_of(rows.begin(), rows.end(),
                           [&](const auto& row) { return row.date == c.from && sameEvent(row); });
    case AttendanceCriterion::Kind::PresentCount: {
        // A date counts once, however many rows the person has for it and the event.
        QSet<QDate> dates;
        for (const auto& row : rows)
            if (sameEvent(row) && row.date >= c.from && row.date <= c.to)
                dates.insert(row.date);
        return countPasses(int(dates.size()), c);
    }
    // Absences are grid dates with no row of the event on that exact date. With 5 grid dates and
    // rows on 2 of them, the count tested is 3.
    case AttendanceCriterion::Kind::AbsenceCount: {
        int presents = 0;
        for (const QDate& date : gridDates)
            if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return sameEvent(row) && row.date == date; }))
                ++presents;
        return countPasses(int(gridDates.size()) - presents, c);
    }
    }
    return false;
}

bool passesPhone(const PhoneCriterion& c, PersonLookups& lookups, qint32 familyId, qint32 personId)
{
    // With the criterion off, every person passes; when it is on, at least one chosen kind must
    // match.
    if (!c.isOn())
        return true;
    const FamilyAddressRow* family = lookups.family(familyId);
    const PersonRow* person = lookups.person(familyId, personId);
    // The array's order is the index into c.kinds: home from the family row, then the person's
    // work, fax, cell, pager and other phones. A missing row gives an empty phone, which yields an
    // empty area code and exchange.
    const QString phones[] = {
        family ? family->homePhone : QString(),   person ? person->name.workPhone : QString(),
        person ? person->name.fax : QString(),    person ? person->name.cell : QString(),
        person ? person->name.pager : QString(),  person ? person->name.otherPhone : QString()};
    for (int kind = 0; kind < 6; ++kind) {
        if (!c.kinds[size_t(kind)])
            continue;
        // Area code and exchange are alternatives: either one matching on any chosen kind passes.
        if (c.areaCode && PhoneAreaCode(phones[kind]) == *c.areaCode)
            return true;
        if (c.exchange && PhoneExchange(phones[kind]) == *c.exchange)
            return true;
    }
    return false;
}

} // namespace

QString PhoneAreaCode(const QString& phone)
{
    // An entry of 12 or more characters is read in the "555-123-4567" form and gives its first
    // three characters; anything shorter gives an empty string.
    return phone.size() >= 12 ? phone.left(3) : QString();
}

QString PhoneExchange(const QString& phone)
{
    // With 12 or more characters, the exchange sits after the area code and its dash, at positions
    // 4 to 6. An 8-character "123-4567" gives its first three characters.
    if (phone.size() >= 12)
        return phone.mid(4, 3);
    if (phone.size() == 8)
        return phone.left(3);
    return {};
}

bool DatePassesCriterion(const DateCriterion& c, const QDate& date, const QDate& today)
{
    switch (c.kind) {
    case DateCriterion::Kind::Months:
        return date.isValid() && monthInRange(date.month(), c.monthFrom, c.monthTo);
    case DateCriterion::Kind::DateRange:
        return date.isValid() && date >= c.from && date <= c.to;
    case DateCriterion::Kind::AgeRange: {
        if (!date.isValid())
            return false;
        // Age is in whole years, truncated: the days to today divided by 365.25. 3652 days gives
        // 9.998, so 9; 3653 days gives 10.001, so 10.
        const int years = int(double(date.daysTo(today)) / 365.25);
        return years >= c.numberFrom && years <= c.numberTo;
    }
    case DateCriterion::Kind::YearRange:
        return date.isValid() && date.year() >= c.numberFrom && date.year() <= c.numberTo;
    // Blank passes only a null or invalid date, while every other kind fails on one.
    case DateCriterion::Kind::Blank:
        return !date.isValid();
    }
    return false;
}

bool PassesSecondaryFilters(const PrintRunChoices& choices, PersonLookups& lookups, qint32 familyId, qint32 personId)
{
    using List = PersonLookups::DetailList;
    const SecondaryCriteria& c = choices.criteria;
    // The && chain stops at the first failure, so later criteria are never looked up. The phone
    // test decides for itself whether it is on.
    return passesList(c.offices, lookups, List::Offices, personId)
           && passesList(c.talents, lookups, List::Talents, personId)
           && passesList(c.activities, lookups, List::Activities, personId)
           && passesList(c.user1Items, lookups, List::User1, personId)
           && passesList(c.user2Items, lookups, List::User2, personId)
           && (!c.date || passesDate(*c.date, lookups, familyId, personId, choices.today))
           && (!c.visits || passesVisits(*c.visits, lookups, personId))
           && (!c.attendance || passesAttendance(*c.attendance, choices.attendanceGridDates, lookups, personId))
           && passesPhone(c.phone, lookups, familyId, personId);
}

} // namespace qel::printing
