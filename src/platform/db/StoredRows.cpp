#include "platform/db/StoredRows.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace qel::db {

namespace {

// The memory of a long read is new to the process, and the kernel maps it a 4 KiB page at a
// time on first touch: that was a quarter of such a read. A block of whole 2 MiB on a 2 MiB
// boundary, marked for huge pages, is mapped at one touch.
constexpr std::size_t HugePage = std::size_t(1) << 21;

// Blocks grow from small ones, so that a read of a few rows takes little, to one of a fixed
// size: block k holds FirstCells << k values up to LastCells; each after that holds LastCells.
constexpr int GrowingBlocks = 8;
constexpr std::size_t FirstCells = 1024;
constexpr std::size_t LastCells = FirstCells << (GrowingBlocks - 1);  // 2 MiB of values
constexpr std::size_t InGrowingBlocks = FirstCells * ((std::size_t(1) << GrowingBlocks) - 1);
constexpr std::size_t FirstBytes = std::size_t(1) << 14;
constexpr std::size_t LastBytes = HugePage;

struct Place {
    std::size_t block;
    std::size_t offset;
};

// Where the value numbered `at` is kept.
Place placeOf(std::size_t at)
{
    if (at >= InGrowingBlocks)
        return {GrowingBlocks + (at - InGrowingBlocks) / LastCells, (at - InGrowingBlocks) % LastCells};
    const auto block = std::size_t(std::bit_width(at / FirstCells + 1) - 1);
    return {block, at - FirstCells * ((std::size_t(1) << block) - 1)};
}

std::size_t cellsIn(std::size_t block)
{
    return block < GrowingBlocks ? FirstCells << block : LastCells;
}

// `size` bytes, whole huge pages from HugePage on.
void* allocate(std::size_t size)
{
    void* block = nullptr;
    if (size < HugePage) {
        block = std::malloc(size);
    } else {
        const std::size_t whole = (size + HugePage - 1) / HugePage * HugePage;
        block = std::aligned_alloc(HugePage, whole);
#ifdef MADV_HUGEPAGE
        if (block)
            madvise(block, whole, MADV_HUGEPAGE);  // only advice: without huge pages the block still serves
#endif
    }
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

void StoredRows::FreeBlock::operator()(void* block) const
{
    std::free(block);
}

void StoredRows::readAll(SqliteRows& rows, int columns)
{
    clear();
    columns_ = columns;
    while (rows.next()) {
        for (int i = 0; i < columns; ++i) {
            Cell cell{{0}, 0, rows.storageClass(i)};
            switch (cell.kind) {
            case SqliteRows::StorageClass::Null: break;
            case SqliteRows::StorageClass::Integer: cell.number = rows.integer(i); break;
            case SqliteRows::StorageClass::Real: cell.number = std::bit_cast<qint64>(rows.real(i)); break;
            case SqliteRows::StorageClass::Text:
            case SqliteRows::StorageClass::Blob: {
                const QByteArrayView bytes = rows.bytes(i);
                cell.length = qint32(bytes.size());
                // An empty text is an empty string and an empty blob none, as the engine gives them.
                if (cell.length > 0)
                    cell.bytes = keep(bytes);
                else
                    cell.bytes = cell.kind == SqliteRows::StorageClass::Text ? "" : nullptr;
                break;
            }
            }
            append(cell);
        }
        ++rows_;
    }
}

void StoredRows::append(const Cell& cell)
{
    const Place place = placeOf(cells_);
    if (place.block == cellBlocks_.size())
        cellBlocks_.emplace_back(static_cast<Cell*>(allocate(cellsIn(place.block) * sizeof(Cell))));
    cellBlocks_[place.block][place.offset] = cell;
    ++cells_;
}

const char* StoredRows::keep(QByteArrayView bytes)
{
    const auto size = std::size_t(bytes.size());
    if (size > bytesLeft_) {
        const std::size_t grown = FirstBytes << std::min<std::size_t>(byteBlocks_.size(), 7);
        const std::size_t block = std::max(size, std::min(grown, LastBytes));
        byteBlocks_.emplace_back(static_cast<char*>(allocate(block)));
        freeBytes_ = byteBlocks_.back().get();
        bytesLeft_ = block;
    }
    char* kept = freeBytes_;
    std::memcpy(kept, bytes.data(), size);
    freeBytes_ += size;
    bytesLeft_ -= size;
    return kept;
}

void StoredRows::clear()
{
    columns_ = 0;
    rows_ = 0;
    cells_ = 0;
    cellBlocks_.clear();
    byteBlocks_.clear();
    freeBytes_ = nullptr;
    bytesLeft_ = 0;
}

QVariant StoredRows::value(std::size_t row, int column) const
{
    const Place place = placeOf(row * std::size_t(columns_) + std::size_t(column));
    const Cell& cell = cellBlocks_[place.block][place.offset];
    switch (cell.kind) {
    case SqliteRows::StorageClass::Text:
    case SqliteRows::StorageClass::Blob:
        return SqliteRows::valueOf(cell.kind, 0, 0, QByteArrayView(cell.bytes, cell.length));
    default: return SqliteRows::valueOf(cell.kind, cell.number, std::bit_cast<double>(cell.number), {});
    }
}

} // namespace qel::db
