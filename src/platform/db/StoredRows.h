#pragma once

// The rows of a read kept as the engine gave them: numbers as they are, text and blobs as their
// bytes, side by side in two arrays. A value becomes a QVariant only when it is asked for, so
// that a read of many rows costs a copy of its bytes, not an allocation per value (most rows of
// a long selection are looked at once, and many of their columns never).

#include "platform/db/SqliteRows.h"

#include <QVariant>

#include <cstddef>
#include <vector>

namespace qel::db {

class StoredRows {
public:
    // Every row left in `rows`, `columns` values a row.
    void readAll(SqliteRows& rows, int columns);
    void clear();

    std::size_t size() const { return columns_ == 0 ? 0 : cells_.size() / std::size_t(columns_); }
    // A value as SqliteRows::value gives it.
    QVariant value(std::size_t row, int column) const;

private:
    struct Cell {
        qint64 number = 0;  // the integer, the real's bits, or where the bytes start
        qint32 length = 0;  // of the bytes
        SqliteRows::StorageClass kind = SqliteRows::StorageClass::Null;
    };

    int columns_ = 0;
    std::vector<Cell> cells_;
    std::vector<char> bytes_;
};

} // namespace qel::db
