#pragma once

// The visible rows of a table in index order: each row's id and key values, nothing else. It is
// what lets the cursor move, count and search without fetching whole rows; the rows themselves
// are read in small windows when shown. The order matches the engine's ORDER BY over the key
// expressions with the row id last, so binary searches here and sorts there agree.

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace qel::db {

class KeyList {
public:
    // No key fields: the stored order (by row id).
    void configure(const QList<FieldDef>& keyFields, bool descending, const Dialect& dialect);
    void clear();
    void reserve(int rows);

    // While loading, rows come in index order.
    void append(qint64 id, const QVector<QVariant>& keys);

    int size() const { return int(ids_.size()); }
    qint64 id(int row) const { return ids_[row]; }
    QVariant key(int row, int part) const { return keys_[size_t(row) * keyCount() + part]; }
    int keyCount() const { return int(keyFields_.size()); }
    const QList<FieldDef>& keyFields() const { return keyFields_; }
    std::optional<int> rowOf(qint64 id) const;

    // First row whose leading key parts are at or after `prefix` in index order; size() when none.
    int lowerBound(const QVariantList& prefix) const;
    bool prefixEquals(int row, const QVariantList& prefix) const;

    // Puts a row where the order wants it and returns its row number.
    int insert(qint64 id, const QVector<QVariant>& keys);
    void remove(int row);

private:
    // Index order of row `row` against the key `keys` (and id when given).
    int compareRow(int row, const QVariantList& keys, std::optional<qint64> id) const;

    QList<FieldDef> keyFields_;
    bool descending_ = false;
    const Dialect* dialect_ = nullptr;
    std::vector<qint64> ids_;
    std::vector<QVariant> keys_; // keyCount() values per row
};

} // namespace qel::db
