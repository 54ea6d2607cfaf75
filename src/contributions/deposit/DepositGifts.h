#pragma once

// The gifts of one deposit in the order of a register's sort choice, read as the register reaches
// them, so that its first page comes at once and a long deposit is never held whole: the keys of
// the first batch are read at once, the keys of the rest of the order (numbers alone) when the run
// gets past them, and each batch's gifts with their lines and the names of givers no longer on
// file when the run reaches it. The deposit is found along its index. In name order a large
// deposit is read by its givers walked along the name index (DepositNameWalk), each batch's gifts
// sorted by the engine, the gifts of givers no longer on file last; a small one is sorted whole by
// the engine. A refusal of the user's rights or a database error throws.

#include "contributions/deposit/DepositNameWalk.h"
#include "contributions/deposit/DepositRegister.h"
#include "platform/db/RowsByKey.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace qel::db {
class Connection;
class Select;
}

namespace qel::contributions {

class DepositGifts {
public:
    // A deposit in name order of more gifts than this is read along the givers' names: below it the
    // engine sorts it at once.
    static constexpr int WalkedFrom = 5000;
    // For a run to a printer or a file, which waits for every page anyway: one sort of the whole
    // deposit costs less over the run than the walk, which pays off only for the preview's page 1.
    static constexpr int NeverWalked = std::numeric_limits<int>::max();

    // `batchSize` gifts (and, walked by name, people) are read at a time, RowsByKey::BatchSize at
    // most; `walkedFrom` as WalkedFrom.
    DepositGifts(qel::db::Connection& connection, const QString& deposit, tDepositReportType type, int sort,
                 qsizetype batchSize = qel::db::RowsByKey::BatchSize, int walkedFrom = WalkedFrom);

    // The next gift; nothing after the last.
    std::optional<tDepositGift> next();
    // How many gifts the deposit holds (counted when the order is not yet read whole).
    int count() const;

private:
    // The deposit's gifts with the columns a register prints and sorts them by.
    qel::db::Select gifts() const;
    // The same of `givers` alone (people on file), read from them.
    qel::db::Select giftsOf(const QList<qint32>& givers) const;
    // The keys of the order, the first `limit` of them where given.
    QList<qint32> readOrder(std::optional<qint64> limit) const;
    // The next batch of the order with its lines and names, into batch_.
    void readBatch();
    // More of the order: the rest of it, or along the names the gifts of the next batch of givers
    // (the givers no longer on file after the last); wholeOrder_ once it is all read.
    void readMoreOrder();
    // The keys of `gifts` in the order, those not yet in it appended.
    void appendOrder(qel::db::Select gifts);

    qel::db::Connection& connection_;
    QString deposit_;
    QStringList sortColumns_;
    qsizetype batchSize_;
    QList<qint32> order_;
    QSet<qint32> ordered_;  // the keys of order_, when walked by name
    std::optional<DepositNameWalk> walk_;
    bool wholeOrder_ = false;
    qsizetype given_ = 0;  // gifts of order_ given out or in batch_
    QList<tDepositGift> batch_;
    qsizetype inBatch_ = 0;
};

// The gifts of `deposit` with their splits, in the order of sort choice `sort` of `type`, all at once.
QList<tDepositGift> GatherDepositGifts(qel::db::Connection& connection, const QString& deposit,
                                       tDepositReportType type, int sort);

} // namespace qel::contributions
