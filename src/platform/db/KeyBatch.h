#pragma once

// Rows a long run looks up by key, read a batch of keys at a time. The run says which keys it will
// look up, in its order; a lookup that misses reads its key together with the expected ones after
// it. The statement has a fixed number of ? marks (a short batch repeats its first key), so the
// connection keeps one prepared statement for it:
//
//     KeyBatch ahead;
//     ahead.expect(familyIds);
//     const SelectStatement read([&] {
//         Select s(connection, "FamilyRecords");
//         return KeyBatch::where(s.column("Family ID Num"), "Family ID Num");
//     });
//     ...on a miss of `id`:
//     const QList<qint32> keys = ahead.batchFrom(id, [&](qint32 k) { return !cache.contains(k); });
//     const CachedQuery rows = read.run(KeyBatch::values(keys));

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

class KeyBatch {
public:
    static constexpr qsizetype Size = 100;

    // The keys the run will look up, in its order; a key may come again later in the run (a
    // family whose people are far apart in a list by name).
    void expect(const QList<qint32>& keys)
    {
        order_ = keys;
        places_.clear();
        places_.reserve(size_t(keys.size()));
        for (qsizetype i = 0; i < keys.size(); ++i)
            places_.push_back({keys.at(i), i});
        std::sort(places_.begin(), places_.end());
        reached_ = 0;
    }

    bool expects(qint32 key) const
    {
        const auto found = std::lower_bound(places_.begin(), places_.end(), Place{key, 0});
        return found != places_.end() && found->first == key;
    }
    // How many lookups the run expects (a key met again counts again).
    qsizetype expected() const { return order_.size(); }

    // `key`, then the keys expected after it that `missing` accepts, each once, Size at most.
    // "After it" is after the place where the run meets `key` next, from where it has reached:
    // a key met again far on reads with the keys about it then, which the run looks up next.
    template <typename Missing>
    QList<qint32> batchFrom(qint32 key, const Missing& missing) const
    {
        QList<qint32> batch{key};
        const auto first = std::lower_bound(places_.begin(), places_.end(), Place{key, 0});
        if (first == places_.end() || first->first != key)
            return batch;
        const auto next = std::lower_bound(first, places_.end(), Place{key, reached_});
        // A run that starts over (another pass) meets the key at its first place again.
        reached_ = next != places_.end() && next->first == key ? next->second : first->second;
        QSet<qint32> taken{key};
        for (qsizetype i = reached_ + 1; i < order_.size() && batch.size() < Size; ++i) {
            const qint32 other = order_.at(i);
            if (!taken.contains(other) && missing(other)) {
                taken.insert(other);
                batch << other;
            }
        }
        return batch;
    }

    // Narrows `select` to the rows whose `field` is one of a batch's keys: run it with values().
    static Select& where(Select& select, const QString& field)
    {
        const QString marks = QStringList(Size, QStringLiteral("?")).join(QStringLiteral(", "));
        return select.whereSql(QStringLiteral("%1 IN (%2)").arg(select.sql(field), marks), values({0}));
    }

    // The values of a batch: `keys` (at most Size, not empty), the first repeated to fill.
    static QVariantList values(const QList<qint32>& keys)
    {
        QVariantList bound;
        bound.reserve(Size);
        for (qsizetype i = 0; i < Size; ++i)
            bound << (i < keys.size() ? keys.at(i) : keys.front());
        return bound;
    }

private:
    using Place = std::pair<qint32, qsizetype>;  // a key and where the run looks it up
    QList<qint32> order_;
    std::vector<Place> places_;  // by key, then place
    mutable qsizetype reached_ = 0;  // the place of the last key read
};

} // namespace qel::db
