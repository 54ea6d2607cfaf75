#pragma once

// The rules of the places window that hold without a window: which reservation types a place
// offers, where the rate boxes read from, the reservations-list filters, the contact copied from a
// person, and the texts of times, days and the church footer.

#include "platform/db/Filter.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <optional>

namespace qel::core {
class tChurchInfo;
}

namespace qel::modules {

inline const QString OfficeApprovedType = QStringLiteral("Church office approved only");
inline const QString ChurchActivityType = QStringLiteral("Church ministry/activity");
inline const QString MemberType = QStringLiteral("Church member");
inline const QString CommunityType = QStringLiteral("Community");

// The use flags of a place.
struct PlaceUses {
    bool officeApproved = false;
    bool churchActivity = false;
    bool member = false;
    bool community = false;
};

// The reservation types a place offers: office approval alone when it is set, else the church,
// member and community types whose flags are set, in that order.
QStringList ReservationTypeItems(const PlaceUses& uses);

// Where the read-only rate boxes read for a reservation type: the member or community rate and
// unit of the place; nothing ("N/A") for the other types.
struct RateFields {
    QString rate;
    QString per;
};
std::optional<RateFields> RateFieldsOf(const QString& reservationType);

// The date choice of the reservations list.
enum class DateRange { Current, Prior, Both };
// The reservations of `place` (empty: of every place) in the date range, on `today`.
db::Filter ReservationListFilter(const QString& place, DateRange range, const QDate& today);
// The reservations of the list printout: place, group and the days from `from` to `to` (each
// criterion only when given; an open end of the range is no bound).
db::Filter ReservationPrintFilter(const QString& place, const QString& group, const QDate& from, const QDate& to);
// The criteria as the list prints them: "place, group, from to to", the present ones.
QString ReservationCriteriaText(const QString& place, const QString& group, const QDate& from, const QDate& to);

// The contact of a reservation, taken from a person and the person's family.
struct ReservationContact {
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString email;
};
// "Goes By" + " " + "Last Name"; the second address line when it is filled, else the first.
ReservationContact ContactOf(const QString& goesBy, const QString& lastName, const QString& address1,
                             const QString& address2, const QString& city, const QString& state,
                             const QString& zip, const QString& homePhone, const QString& email);

// "7:00 PM - 9:30 PM"; an empty time shows as nothing.
QString StartAndEndTimes(const QTime& start, const QTime& end);
// "Sunday" for "1" ... "Saturday" for "7"; other codes as they are.
QString DayOfWeekName(const QString& dayCode);
// The day names with their stored codes, Sunday first.
QList<std::pair<QString, QString>> DayNamesAndCodes();

// The two text lines under the church name in the footer of the forms and under the heading of the
// list of places: the address line (at most 82 characters) and the contact line (phone, fax and
// e-mail, the present ones, joined by a bullet).
QString ChurchAddressLine(const core::tChurchInfo& church);
QString ChurchContactLine(const core::tChurchInfo& church);

} // namespace qel::modules
