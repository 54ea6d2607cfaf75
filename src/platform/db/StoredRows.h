#pragma once

// The rows of a read kept as the engine gave them: numbers as they are, text and blobs as their
// bytes. A value becomes a QVariant only when it is asked for, so that a read of many rows costs a
// copy of its bytes, not an allocation per value (most rows of a long selection are looked at
// once, and many of their columns never). Values and bytes go into blocks that never move as the
// read grows: no copy of what was read, and each page of memory is touched once.

#include "platform/db/SqliteRows.h"

#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

namespace qel::db {

class StoredRows {
public:
    // Every row left in `rows`, `columns` values a row.
    void readAll(SqliteRows& rows, int columns);
    void clear();

    std::size_t size() const { return rows_; }
    // A value as SqliteRows::value gives it.
    QVariant value(std::size_t row, int column) const;

private:
    struct Cell {
        qint64 number;  // the integer, or the real's bits
        const char* bytes;
        qint32 length;
        SqliteRows::StorageClass kind;
    };
    void append(const Cell& cell);
    // A lasting copy of `bytes`.
    const char* keep(QByteArrayView bytes);

    int columns_ = 0;
    std::size_t rows_ = 0;
    std::size_t cells_ = 0;
    std::vector<std::unique_ptr<Cell[]>> cellBlocks_;
    std::vector<std::unique_ptr<char[]>> byteBlocks_;
    char* freeBytes_ = nullptr;  // the free room of the last byte block
    std::size_t bytesLeft_ = 0;
};

} // namespace qel::db
