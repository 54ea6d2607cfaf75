#pragma once

// "Refresh totals": the "Total" of every gift set to the sum of its splits (0.00 without any).
// The sums are read in one grouped query; only gifts whose total differs are written, all in one
// transaction, so that a failure anywhere leaves every total as it was.

#include <functional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct RefreshTotalsResult {
    int gifts = 0;    // gifts looked at
    int changed = 0;  // gifts whose total was written
};

// `progress` hears of every 20th gift (how many so far, of how many); what it throws ends the work
// and undoes it. Throws the dataset layer's errors (a refused right, a failed statement).
RefreshTotalsResult RefreshGiftTotals(qel::db::Connection& connection,
                                      const std::function<void(int done, int total)>& progress = {});

} // namespace qel::contributions
