#pragma once

// The rows a long run holds by key, beside RowsByKey, which plans what to read. The run walks its
// keys in order and reads each batch ahead as it reaches it: what it holds past HeldKeys is behind
// it, and all of it goes at once before the next read, so that a long run's memory does not grow
// with the set. A key met again later is read again.
//
//     HeldRows<FamilyRow> families;
//     const FamilyRow& row = families.get(id, ahead, [&](const QList<qint32>& keys) {
//         ...run the read of `keys` (RowsByKey::values); for each row read: families[rowsKey] = row;
//     });
//
// A key of the batch without a row is held as an empty Row, so that it is not read again.

#include "platform/db/RowsByKey.h"

#include <QHash>
#include <QList>

namespace qel::db {

template <typename Row>
class HeldRows {
public:
    // Keys held at most: the batch the run reads and those it read before, a few batches in all.
    static constexpr qsizetype HeldKeys = 4 * RowsByKey::BatchSize;

    // The row held for `key`; nullptr when it is not held.
    const Row* find(qint32 key) const
    {
        const auto found = rows_.constFind(key);
        return found == rows_.constEnd() ? nullptr : &*found;
    }

    // The row of `key`. One not held is read with the keys `ahead` plans with it that are not held,
    // by `read(keys)`, which fills their rows through operator[]. The rows given stay valid until
    // the next read.
    template <typename Read>
    const Row& get(qint32 key, const RowsByKey& ahead, const Read& read)
    {
        if (const Row* held = find(key))
            return *held;
        if (rows_.size() >= HeldKeys)
            rows_.clear();
        const QList<qint32> keys = ahead.batchFrom(key, [this](qint32 other) { return !rows_.contains(other); });
        read(keys);
        for (const qint32 each : keys)
            if (!rows_.contains(each))
                rows_.insert(each, Row{});
        return *find(key);
    }

    // The row of `key` for a read to fill.
    Row& operator[](qint32 key) { return rows_[key]; }

    // Forgets every row (a new run, or the data changed).
    void clear() { rows_.clear(); }

private:
    QHash<qint32, Row> rows_;
};

} // namespace qel::db
