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

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qel::db {

class KeyBatch {
public:
    static constexpr qsizetype Size = 100;

    // The keys the run will look up, in its order (repeats are passed over).
    void expect(const QList<qint32>& keys)
    {
        order_.clear();
        at_.clear();
        for (const qint32 key : keys) {
            if (at_.contains(key))
                continue;
            at_.insert(key, order_.size());
            order_ << key;
        }
    }

    bool expects(qint32 key) const { return at_.contains(key); }
    // How many keys are expected.
    qsizetype expected() const { return order_.size(); }

    // `key`, then the expected keys after it that `missing` accepts, Size at most.
    template <typename Missing>
    QList<qint32> batchFrom(qint32 key, const Missing& missing) const
    {
        QList<qint32> batch{key};
        const auto at = at_.constFind(key);
        if (at == at_.constEnd())
            return batch;
        for (qsizetype i = *at + 1; i < order_.size() && batch.size() < Size; ++i)
            if (missing(order_.at(i)))
                batch << order_.at(i);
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
    QList<qint32> order_;
    QHash<qint32, qsizetype> at_;
};

} // namespace qel::db
