#include "core/rules/GiftTotals.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/schema/TableLockSetup.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/db/TableLock.h"
#include "platform/db/Transaction.h"

#include <QDeadlineTimer>
#include <QThread>


namespace qel::core {

using qel::core::schema::ConIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::RowSet;

const QString GiftDeletedMessage =
    QStringLiteral("This contribution was deleted at another workstation, so the change was not saved.");

namespace {

// An opening waits this long for its share: another opening holds the hold alone for one statement.
constexpr int SharePatienceMs = 15000;

std::unique_ptr<qel::db::TableLock> shareOfEntry(qel::db::Connection& db)
{
    QDeadlineTimer patience(SharePatienceMs);
    for (;;) {
        try {
            return qel::db::TableLock::acquire(db, GiftEntryLockName, qel::db::LockMode::Shared);
        } catch (const qel::db::LockError&) {
            if (patience.hasExpired())
                throw;
        }
        QThread::msleep(10);
    }
}

RowSet giftRow(TDM& dm, const QVariant& conId)
{
    return RowSet(dm.tbConRecs->connection(), dm.tbConRecs->definition(), Filter::where(ConIdField, Op::Equal, conId));
}

RowSet splitRows(TDM& dm, const QVariant& conId)
{
    return RowSet(dm.tbConSplits->connection(), dm.tbConSplits->definition(), Filter::where(ConIdField, Op::Equal, conId));
}

} // namespace

bool settleGiftTotal(TDM& dm, const QVariant& conId, NoSplitsTotal withoutSplits)
{
    if (conId.isNull())
        return false;
    qel::db::Transaction work(dm.tbConRecs->connection());
    const RowSet gift = giftRow(dm, conId);
    // Locked before the sum is read: a split posted meanwhile elsewhere is in it.
    if (gift.lock() == 0) {
        work.commit(); // nothing was written: nothing to roll back and re-read
        return false;
    }
    const RowSet splits = splitRows(dm, conId);
    if (withoutSplits == NoSplitsTotal::Zero || splits.count() > 0)
        gift.update({{QStringLiteral("Total"), qlonglong(splits.sumAmount(QStringLiteral("Amount")).raw())}});
    work.commit();
    return true;
}

bool removeGiftWithoutSplits(TDM& dm, const QVariant& conId)
{
    if (conId.isNull())
        return false;
    qel::db::Transaction work(dm.tbConRecs->connection());
    const RowSet gift = giftRow(dm, conId);
    if (gift.lock() == 0 || splitRows(dm, conId).count() > 0) {
        work.commit();
        return false;
    }
    const bool removed = gift.remove() > 0;
    work.commit();
    return removed;
}

GiftEntryHold holdGiftEntry(TDM& dm)
{
    qel::db::Connection& db = dm.tbConRecs->connection();
    GiftEntryHold entry;
    // A group that may not delete gifts leaves them for one that may: it asked for no delete.
    if (qel::db::MayDelete(db, dm.tbConRecs->definition().name)) {
        try {
            const auto sole = qel::db::TableLock::acquire(db, GiftEntryLockName, qel::db::LockMode::Exclusive);
            // No other workstation is entering gifts, so no split of these can be on its way: one
            // statement removes them all.
            const QString total = QStringLiteral("Total");
            const Filter leftBehind = (Filter::where(total, Op::IsEmpty) || Filter::where(total, Op::Equal, 0))
                                      && !Filter::exists(dm.tbConSplits->definition(), {ConIdField});
            entry.removed = RowSet(db, dm.tbConRecs->definition(), leftBehind).remove();
        } catch (const qel::db::LockError&) {
            // Another workstation is entering gifts: what was left waits for a later opening.
        }
    }
    // Waited for while another opening cleans up: an entry never goes on without its share, so no
    // later clean-up (which needs the hold alone) takes the gift it is typing.
    entry.hold = shareOfEntry(db);
    return entry;
}

QString removedGiftsMessage(int removed)
{
    return removed == 1
               ? QStringLiteral("A contribution without splits, left by an entry that was interrupted (a crash or a "
                                "lost connection), was found and removed.")
               : QStringLiteral("%1 contributions without splits, left by entries that were interrupted (a crash or "
                                "a lost connection), were found and removed.")
                     .arg(removed);
}

} // namespace qel::core
