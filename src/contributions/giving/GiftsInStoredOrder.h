#pragma once

// Whether a report reads the gifts of a range of dates in their stored order rather than along the
// date index. Walking the index fetches each gift and its splits from all over the file, several
// times the cost of a gift read in order beside its splits (a year of a one-year file: about six
// times; the two roads cost the same at about a twelfth of the file).

#include <QVariant>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

// True when the gifts dated `first` .. `last` (as bound for "Con Date") are one gift in eight of
// all or more, counted along the date index no further than that share; only where the engine
// takes the hint (Dialect::wholeTableScan).
bool ReadGiftsInStoredOrder(const qel::db::Connection& connection, const QVariant& first, const QVariant& last);

} // namespace qel::contributions
