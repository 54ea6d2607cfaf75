#pragma once

// "Refresh totals": the "Total" of every gift set to the sum of its splits. A gift without split
// rows (earlier or imported data) keeps its stored total: it is all that every report counts it
// with. The sums are read in one grouped query; only gifts whose total differs are written, all in
// one transaction, so that a failure anywhere leaves every total as it was.

#include "contributions/giving/GiftLines.h"

#include <functional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct RefreshTotalsResult {
    int gifts = 0;    // gifts looked at
    int changed = 0;  // gifts whose total was written
    QList<GiftWithoutSplits> withoutSplits;  // left as they were, in name and date order
};

// `progress` hears of every 20th gift with splits (how many so far, of how many); what it throws
// ends the work and undoes it. Throws the dataset layer's errors (a refused right, a failed statement).
RefreshTotalsResult RefreshGiftTotals(qel::db::Connection& connection,
                                      const std::function<void(int done, int total)>& progress = {});

// The one line that ends the work: how many totals changed, and how many gifts without splits
// were left as they were, each named.
QString RefreshTotalsText(const RefreshTotalsResult& result);

} // namespace qel::contributions
