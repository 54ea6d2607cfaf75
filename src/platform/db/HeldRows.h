#pragma once

// The rows a long run holds by key, beside RowsByKey, which plans what to read. The run walks its
// keys in order and reads each batch ahead as it reaches it: what it holds past its limit is
// behind it, and all of it goes at once before the next read, so that a long run's memory does not
// grow with the set. A key met again later is read again.
//
//     HeldRows<FamilyRow> families;
//     const FamilyRow& row = families.get(id, ahead, [&](const QList<qint32>& keys) {
//         ...run the read of `keys` (RowsByKey::values); for each row read: families[rowsKey] = row;
//     });
//
// A key of the batch without a row is held as an empty Row, so that it is not read again.
//
// The limit is the holder's, in batches: four by default, so that a key met again near where it
// was read is still held; a holder of large rows (whole records), or of rows a run meets once in
// its order, states a smaller one beside its rows.

#include "platform/db/RowsByKey.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <iterator>

namespace qel::db {

template <typename Row, qsizetype Batches = 4>
class HeldRows {
    static_assert(Batches >= 1, "a holder holds at least the batch it read");

public:
    // Keys held at most before all go: the batch the run reads and those it read before.
    static constexpr qsizetype HeldKeys = Batches * RowsByKey::BatchSize;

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
        makeRoom();
        readEach(ahead.batchFrom(key, [this](qint32 other) { return !rows_.contains(other); }), read);
        return *find(key);
    }

    // Holds the rows of `keys`, each once and a batch at most (keys another holder's batch brought,
    // such as its rows' households): those not held are read at once by `read(keys)` as get() reads
    // a batch, under the same limit.
    template <typename Read>
    void hold(const QList<qint32>& keys, const Read& read)
    {
        const auto notHeld = [this](qint32 key) { return !rows_.contains(key); };
        if (std::none_of(keys.cbegin(), keys.cend(), notHeld))
            return;
        makeRoom();
        QList<qint32> missing;
        std::copy_if(keys.cbegin(), keys.cend(), std::back_inserter(missing), notHeld);
        readEach(missing, read);
    }

    // The row of `key` for a read to fill.
    Row& operator[](qint32 key) { return rows_[key]; }

    // Forgets every row (a new run, or the data changed).
    void clear() { rows_.clear(); }

private:
    // Once the limit is reached, all go before the next read.
    void makeRoom()
    {
        if (rows_.size() >= HeldKeys)
            rows_.clear();
    }

    template <typename Read>
    void readEach(const QList<qint32>& keys, const Read& read)
    {
        read(keys);
        for (const qint32 each : keys)
            if (!rows_.contains(each))
                rows_.insert(each, Row{});
    }

    QHash<qint32, Row> rows_;
};

} // namespace qel::db
