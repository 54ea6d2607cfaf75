#pragma once

// A gift's "Total" is the sum of its splits, and a gift is kept only with its splits, also when
// several workstations enter gifts and a process dies half way. Each routine here is one short
// transaction that locks the gift row first: a split posted or a gift deleted at another
// workstation waits for it, or it sees theirs.

#include <QString>
#include <QVariant>

#include <memory>

namespace qel::db {
class TableLock;
} // namespace qel::db

namespace qel::core {

class TDM;

extern const QString GiftDeletedMessage;

// What settling a total does to a gift that has no splits: its total becomes 0.00 (its last split
// was just deleted), or it stays as stored (a gift of earlier data, which every report counts by
// its stored total).
enum class NoSplitsTotal { Zero, Keep };

// Writes the sum of the gift's splits into its "Total". False when the gift no longer exists.
bool settleGiftTotal(TDM& dm, const QVariant& conId, NoSplitsTotal withoutSplits = NoSplitsTotal::Zero);
// Removes the gift when it has no splits; true when it did.
bool removeGiftWithoutSplits(TDM& dm, const QVariant& conId);

// Contribution entry at this workstation, held while it is open. Opening it removes the gifts
// without splits or total that an interrupted entry left, but only when no other workstation is
// entering gifts (one of theirs may be a gift whose first split is being typed). Every entry holds
// its share from before it types until it closes, waiting for it while another opening cleans up,
// so a clean-up never meets a gift of a live entry. Throws LockError when the share cannot be had:
// the entry must not go on without it.
struct GiftEntryHold {
    std::unique_ptr<db::TableLock> hold;
    int removed = 0; // gifts found without splits and removed
};
GiftEntryHold holdGiftEntry(TDM& dm);
// What the treasurer is told about the gifts holdGiftEntry removed.
QString removedGiftsMessage(int removed);

} // namespace qel::core
