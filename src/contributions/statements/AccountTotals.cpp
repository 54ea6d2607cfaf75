#include "contributions/statements/AccountTotals.h"

#include <algorithm>

using qel::db::Currency;

namespace {

QString accountKey(const QString& account)
{
    return account.trimmed().toCaseFolded();
}

} // namespace

AccountTotals::AccountTotals(const QStringList& accounts)
    : PriorAccountTotals(size_t(accounts.size()) + 1)
    , CurrentAccountTotals(size_t(accounts.size()) + 1)
    , names_(accounts + QStringList{NoAccountText})
{
    // The first of two entries that differ only in capitals takes the splits.
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        slots_[accountKey(accounts.at(i))] = i;
}

int AccountTotals::SlotOf(const QString& account) const
{
    return slots_.value(accountKey(account), -1);
}

void AccountTotals::ClearIndTotals()
{
    std::fill(PriorAccountTotals.begin(), PriorAccountTotals.end(), Currency());
    std::fill(CurrentAccountTotals.begin(), CurrentAccountTotals.end(), Currency());
    PriorTotal = Currency();
    CurrentTotal = Currency();
}

void AccountTotals::add(const StatementGift& gift, std::vector<Currency>& accountSlots, Currency& total)
{
    if (gift.splits.empty()) {
        total += gift.storedTotal;
        accountSlots.back() += gift.storedTotal;
        return;
    }
    for (const StatementSplit& split : gift.splits) {
        total += split.amount;
        if (const int slot = SlotOf(split.account); slot >= 0)
            accountSlots[size_t(slot)] += split.amount;
    }
}

void AccountTotals::GetIndCurrent(const StatementGiver& giver)
{
    CurrentTotal = Currency();
    for (const StatementGift& gift : giver.gifts)
        add(gift, CurrentAccountTotals, CurrentTotal);
}

void AccountTotals::GetIndTotal(const StatementGiver& giver, const QDate& periodStart, const QDate& periodEnd)
{
    CurrentTotal = Currency();
    PriorTotal = Currency();
    for (const StatementGift& gift : giver.gifts) {
        const bool prior = gift.date < periodStart || gift.date > periodEnd;
        add(gift, prior ? PriorAccountTotals : CurrentAccountTotals, prior ? PriorTotal : CurrentTotal);
    }
}
