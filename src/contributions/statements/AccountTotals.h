#pragma once

// A giver's totals by account: a prior and a current slot for every entry of the accounts list
// (names matched without regard to case), then one last slot "(no account)" for the stored totals
// of gifts without splits, and the giver's prior and current totals. The totals are sums of every
// split, also of splits to accounts that have no slot (a blank account, or one taken off the
// list), and of the stored totals of gifts without splits, so an account line may be missing but a
// total never disagrees with the gifts.

#include "contributions/statements/StatementGifts.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace qel::contributions {

class AccountTotals {
public:
    explicit AccountTotals(const QStringList& accounts);

    int slotCount() const { return int(names_.size()); }
    const QString& AccountName(int slot) const { return names_.at(slot); }
    // The slot of an account of the list, -1 when it has none (never the "(no account)" slot).
    int SlotOf(const QString& account) const;

    void ClearIndTotals();
    // Every gift of the giver into the current slots and CurrentTotal.
    void GetIndCurrent(const StatementGiver& giver);
    // The giver's gifts before the current period into the prior slots and PriorTotal, the others
    // into the current ones.
    void GetIndTotal(const StatementGiver& giver);

    std::vector<qel::db::Currency> PriorAccountTotals;
    std::vector<qel::db::Currency> CurrentAccountTotals;
    qel::db::Currency PriorTotal;
    qel::db::Currency CurrentTotal;

private:
    void add(const StatementAccountSum& sum, qel::db::Currency amount, std::vector<qel::db::Currency>& accountSlots,
             qel::db::Currency& total);

    QStringList names_;
    QHash<QString, int> slots_;
};

} // namespace qel::contributions
