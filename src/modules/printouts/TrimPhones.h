#pragma once

// The phone text the program modules print (committee forms and rosters, worship sheets): a
// number of the church's own area code is printed without it.

#include <QString>

namespace qel::modules {

// A 12-character phone ("217-555-0101") that begins with `defaultAreaCode` loses its first four
// characters (the code and its separator); any other text is returned as it is.
QString TrimPhones(const QString& phone, const QString& defaultAreaCode);
// The same with the default area code of the preferences.
QString TrimPhones(const QString& phone);

} // namespace qel::modules
