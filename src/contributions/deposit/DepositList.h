#pragma once

// The deposit list of the deposit register: each deposit with each date its gifts carry, read by
// walking the index of the gifts' dates and deposits ("DEPOSITS BY DATE") from one distinct pair
// to the next, so that opening the window costs the same whatever the number of gifts.

#include <QStringList>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

// The deposit identifiers, newest "Con Date" first (undated gifts last), the deposits of one date
// in reverse order without regard to case (a gift without a deposit last, as an empty entry); a
// deposit whose gifts carry two dates comes once per date, and deposits spelt otherwise only in
// case each once.
QStringList DepositList(qel::db::Connection& connection);

} // namespace qel::contributions
