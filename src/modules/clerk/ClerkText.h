#pragma once

// The text routines of the clerk's membership report: dates, names, leave reasons, city lines,
// the address-change lines and the dot leaders of the denominational form.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qel::modules {

// A residence address with its home phone, as the report prints it.
struct ClerkAddress {
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString homePhone;
};

// The short date text cut to 10 characters; "--/--/----" for no date. Older sets stored
// 12/30/1899 where a date was left empty, so that date is none too.
QString DisplayDate(const QDate& date);

// "Last, First" when the last name goes first, else "First Last".
QString ClerkName(const QString& firstName, const QString& lastName, bool lastNameFirst);
// The leave reason, then one blank and the clerk's comments when there are any.
QString ArcDestination(const QString& leaveReason, const QString& clerkComments);
// "City, ST  zip" (two blanks before the zip); empty without a city.
QString CityLine(const ClerkAddress& address);

// The lines of one family in the address change report: the family name, address line 1, then
// address line 2, the city line and the phone, each moving up where the one before is empty.
std::array<QString, 5> AddressChangeReportLines(const QString& familyName, const ClerkAddress& address);

// The up to four lines of one row of the denominational form's address-change table: the current
// and the logged address side by side, a tab between them. Each side lists only its non-empty
// lines (address 1, address 2, "City, ST zip", phone); an empty first line is "\t\t".
QStringList DenominationalChangeLines(const ClerkAddress& current, const ClerkAddress& logged);

// The text with dots appended, at least one, until its width (by `width`) reaches `target`;
// at most 255 characters, so that a width that never grows still ends.
QString PadWithDots(const QString& text, double target, const std::function<double(const QString&)>& width);

} // namespace qel::modules
