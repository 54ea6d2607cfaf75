#pragma once

// The one reader of rows by a list of keys. A long run (the givers of a statement run, the families
// a print run looks up, the rows of a selection read as it prints) says which keys it will want,
// in its order; a key not yet read is read with the keys the run wants next, a batch at a time, by
// a statement with a fixed number of ? marks (a short batch repeats its first key), so that the
// connection keeps one prepared statement for it:
//
//     RowsByKey ahead;
//     ahead.expect(familyIds);
//     const SelectStatement read([&] {
//         Select s(connection, "FamilyRecords");
//         return RowsByKey::where(s.column("Family ID Num"), "Family ID Num");
//     });
//     ...on a miss of `id`:
//     const QList<qint32> keys = ahead.batchFrom(id, [&](qint32 k) { return !cache.contains(k); });
//     const CachedQuery rows = read.run(RowsByKey::values(keys));
//
// A run reads its first batch before anything else, so that its first page comes at once whatever
// the size of the set; what it reads for the whole run (the rest of its keys, or a pass over a
// whole table where that wins, readsWholeTable) comes behind it.

#include "platform/db/Select.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <utility>
#include <vector>

namespace qel::db {

class RowsByKey {
public:
    // Keys a statement reads at once. Each batch is a statement (on a server, a round trip): with
    // fewer keys their own cost shows in a long run; with more, a batch holds more rows in memory
    // and keeps a run's first page waiting longer, and a run reads no faster.
    static constexpr qsizetype BatchSize = 250;

    // A run that wants at least this share of a table's rows reads them in one pass over the
    // whole table, in its stored order, rather than by key: rows fetched by key come from pages
    // all over the file, several times the cost of a row read in order beside its neighbours (a
    // year of the gifts of a one-year file: about six times; the two roads cost the same at about
    // a twelfth of the table). One row in eight.
    static constexpr qint64 WholeTableShare = 8;
    // The fewest wanted rows of a table of `tableRows` from which the whole table is read; 0 for a
    // table too small to be worth it (a count of the wanted rows may stop there).
    static qint64 wholeTableFrom(qint64 tableRows) { return tableRows / WholeTableShare; }
    static bool readsWholeTable(qint64 wanted, qint64 tableRows)
    {
        const qint64 from = wholeTableFrom(tableRows);
        return from > 0 && wanted >= from;
    }

    // The keys the run will look up, in its order; a key may come again later in the run (a
    // family whose people are far apart in a list by name).
    void expect(const QList<qint32>& keys);
    bool expects(qint32 key) const;

    // `key`, then the keys expected after it that `missing` accepts, each once, BatchSize at most.
    // "After it" is after the place where the run meets `key` next, from where it has reached: a
    // key met again far on reads with the keys about it then, which the run looks up next.
    template <typename Missing>
    QList<qint32> batchFrom(qint32 key, const Missing& missing) const
    {
        QList<qint32> batch{key};
        const auto first = std::lower_bound(places_.begin(), places_.end(), Place{key, 0});
        if (first == places_.end() || first->first != key)
            return batch;
        const auto next = std::lower_bound(first, places_.end(), Place{key, qint32(reached_)});
        // A run that starts over (another pass) meets the key at its first place again.
        reached_ = next != places_.end() && next->first == key ? next->second : first->second;
        QSet<qint32> taken{key};
        for (qsizetype i = reached_ + 1; i < order_.size() && batch.size() < BatchSize; ++i) {
            const qint32 other = order_.at(i);
            if (!taken.contains(other) && missing(other)) {
                taken.insert(other);
                batch << other;
            }
        }
        return batch;
    }

    // Narrows `select` to the rows whose `field` is one of a batch's keys: run it with values().
    static Select& where(Select& select, const QString& field);
    // The same with the keys of one batch bound (at most BatchSize, not empty).
    static Select& where(Select& select, const QString& field, const QList<qint32>& keys);
    // The values of a batch: `keys` (at most BatchSize, not empty), the first repeated to fill.
    static QVariantList values(const QList<qint32>& keys);

private:
    // A key and where the run looks it up: eight bytes a lookup, a long run's one cost that grows
    // with it.
    using Place = std::pair<qint32, qint32>;
    QList<qint32> order_;
    std::vector<Place> places_;  // by key, then place
    mutable qsizetype reached_ = 0;  // the place of the last key read
};

} // namespace qel::db
