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
    // 16 bytes: a long read touches each of its values' memory once, so its size is the read's cost.
    struct Cell {
        union {
            qint64 number;  // the integer, or the real's bits
            const char* bytes;  // a text's or blob's
        };
        qint32 length;
        SqliteRows::StorageClass kind;
    };
    static_assert(sizeof(Cell) == 16);
    struct FreeBlock {
        void operator()(void* block) const;
    };
    template <typename T>
    using Block = std::unique_ptr<T[], FreeBlock>;
    void append(const Cell& cell);
    // A lasting copy of `bytes`.
    const char* keep(QByteArrayView bytes);

    int columns_ = 0;
    std::size_t rows_ = 0;
    std::size_t cells_ = 0;
    std::vector<Block<Cell>> cellBlocks_;
    std::vector<Block<char>> byteBlocks_;
    char* freeBytes_ = nullptr;  // the free room of the last byte block
    std::size_t bytesLeft_ = 0;
};

} // namespace qel::db
