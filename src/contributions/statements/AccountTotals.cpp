/*
 * Fills a giver's per-account prior and current slots and the two totals from the giver's account
 * sums. The constructor builds the name-to-slot index that SlotOf and add look up.
 */
#include "contributions/statements/AccountTotals.h"

#include <algorithm>

namespace qel::contributions {

using qel::db::Currency;

AccountTotals::AccountTotals(const QStringList& accounts)
    : PriorAccountTotals(size_t(accounts.size()) + 1)
    , CurrentAccountTotals(size_t(accounts.size()) + 1)
    , names_(accounts + QStringList{NoAccountText})
{
    // The first of two entries that differ only in capitals takes the splits.
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        slots_[AccountKey(accounts.at(i))] = i;
}

int AccountTotals::SlotOf(const QString& account) const
{
    return slots_.value(AccountKey(account), -1);
}

void AccountTotals::ClearIndTotals()
{
    // The Get methods reset only the two totals, so the slots keep adding up across givers until
    // this runs.
    std::fill(PriorAccountTotals.begin(), PriorAccountTotals.end(), Currency());
    std::fill(CurrentAccountTotals.begin(), CurrentAccountTotals.end(), Currency());
    PriorTotal = Currency();
    CurrentTotal = Currency();
}

void AccountTotals::add(const StatementAccountSum& sum, Currency amount, std::vector<Currency>& accountSlots,
                        Currency& total)
{
    // The total is added before the slot lookup, so an account with no slot still counts.
    total += amount;
    if (sum.withoutSplits)
        accountSlots.back() += amount;
    else if (const int slot = SlotOf(sum.account); slot >= 0)
        accountSlots[size_t(slot)] += amount;
}

void AccountTotals::GetIndCurrent(const StatementGiver& giver)
{
    CurrentTotal = Currency();
    // Prior and current are added together: prior 10 and current 5 add 15 to the current slot, and
    // the prior slots are left as they were.
    for (const StatementAccountSum& sum : giver.sums)
        add(sum, sum.prior + sum.current, CurrentAccountTotals, CurrentTotal);
}

void AccountTotals::GetIndTotal(const StatementGiver& giver)
{
    CurrentTotal = Currency();
    PriorTotal = Currency();
    for (const StatementAccountSum& sum : giver.sums) {
        add(sum, sum.prior, PriorAccountTotals, PriorTotal);
        add(sum, sum.current, CurrentAccountTotals, CurrentTotal);
    }
}

} // namespace qel::contributions
