#pragma once

// The phone text the program modules print (committee forms and rosters, worship sheets): a
// number of the church's own area code is printed without it.

#include <QString>

namespace qel::modules {

// The phone as the lists print it under "Different Area Codes" (printing/text/PrintedPhones.h):
// "217-555-0101" or "2175550101" with the default area code 217 prints "555-0101"; a number of
// another area code, without one, or abroad prints as stored.
QString TrimPhones(const QString& phone, const QString& defaultAreaCode);
// The same with the default area code of the preferences.
QString TrimPhones(const QString& phone);

} // namespace qel::modules
