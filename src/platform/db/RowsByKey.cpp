/*
 * Builds the sorted index of keys and places that batchFrom searches, and the one IN statement and
 * bound values that every batch reads with. Each batch has exactly BatchSize marks, so one
 * prepared text serves every batch whatever its size.
 */
#include "platform/db/RowsByKey.h"

namespace qel::db {

void RowsByKey::expect(const QList<qint32>& keys)
{
    order_ = keys;
    places_.clear();
    places_.reserve(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i)
        places_.push_back({keys.at(i), qint32(i)});
    // Pairs sort by key, then by place, so lower_bound finds a key's first place and then each
    // later place in run order.
    std::sort(places_.begin(), places_.end());
    // A new run starts before its first place.
    reached_ = 0;
}

bool RowsByKey::expects(qint32 key) const
{
    const auto found = std::lower_bound(places_.begin(), places_.end(), Place{key, 0});
    return found != places_.end() && found->first == key;
}

Select& RowsByKey::where(Select& select, const QString& field)
{
    return where(select, field, {0});
}

Select& RowsByKey::where(Select& select, const QString& field, const QList<qint32>& keys)
{
    const QString marks = QStringList(BatchSize, QStringLiteral("?")).join(QStringLiteral(", "));
    return select.whereSql(QStringLiteral("%1 IN (%2)").arg(select.sql(field), marks), values(keys));
}

QVariantList RowsByKey::values(const QList<qint32>& keys)
{
    QVariantList bound;
    bound.reserve(BatchSize);
    for (qsizetype i = 0; i < BatchSize; ++i)
        bound << (i < keys.size() ? keys.at(i) : keys.front());
    return bound;
}

} // namespace qel::db
