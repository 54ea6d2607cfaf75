#include "platform/db/KeyList.h"

#include "platform/db/FieldValue.h"

#include <algorithm>

namespace qel::db {

void KeyList::configure(const QList<FieldDef>& keyFields, bool descending, const Dialect& dialect)
{
    keyFields_ = keyFields;
    descending_ = descending;
    dialect_ = &dialect;
    clear();
}

void KeyList::clear()
{
    ids_.clear();
    keys_.clear();
}

void KeyList::reserve(int rows)
{
    ids_.reserve(size_t(rows));
    keys_.reserve(size_t(rows) * keyCount());
}

void KeyList::append(qint64 id, const QVector<QVariant>& keys)
{
    ids_.push_back(id);
    for (int i = 0; i < keyCount(); ++i)
        keys_.push_back(keys.value(i));
}

std::optional<int> KeyList::rowOf(qint64 id) const
{
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return std::nullopt;
    return int(it - ids_.begin());
}

int KeyList::compareRow(int row, const QVariantList& keys, std::optional<qint64> id) const
{
    int c = 0;
    const int parts = std::min<int>(keyCount(), int(keys.size()));
    for (int i = 0; i < parts && c == 0; ++i)
        c = FieldValue::compareKeys(keyFields_[i], key(row, i), keys[i], *dialect_);
    if (c == 0 && id) {
        const qint64 mine = ids_[size_t(row)];
        c = mine < *id ? -1 : (mine > *id ? 1 : 0);
    }
    return descending_ ? -c : c;
}

int KeyList::lowerBound(const QVariantList& prefix) const
{
    int low = 0, high = size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareRow(mid, prefix, std::nullopt) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool KeyList::prefixEquals(int row, const QVariantList& prefix) const
{
    return row >= 0 && row < size() && compareRow(row, prefix, std::nullopt) == 0;
}

int KeyList::insert(qint64 id, const QVector<QVariant>& keys)
{
    const QVariantList keyList(keys.begin(), keys.end());
    int low = 0, high = size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareRow(mid, keyList, id) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    ids_.insert(ids_.begin() + low, id);
    const size_t at = size_t(low) * keyCount();
    for (int i = 0; i < keyCount(); ++i)
        keys_.insert(keys_.begin() + at + i, keys.value(i));
    return low;
}

void KeyList::remove(int row)
{
    ids_.erase(ids_.begin() + row);
    const size_t at = size_t(row) * keyCount();
    keys_.erase(keys_.begin() + at, keys_.begin() + at + keyCount());
}

} // namespace qel::db
