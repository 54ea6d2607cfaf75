#include "platform/db/StoredRows.h"

#include <bit>

namespace qel::db {

namespace {

bool holdsBytes(SqliteRows::StorageClass kind)
{
    return kind == SqliteRows::StorageClass::Text || kind == SqliteRows::StorageClass::Blob;
}

} // namespace

void StoredRows::readAll(SqliteRows& rows, int columns)
{
    clear();
    columns_ = columns;
    while (rows.next()) {
        for (int i = 0; i < columns; ++i) {
            Cell cell;
            cell.kind = rows.storageClass(i);
            if (cell.kind == SqliteRows::StorageClass::Integer) {
                cell.number = rows.integer(i);
            } else if (cell.kind == SqliteRows::StorageClass::Real) {
                cell.number = std::bit_cast<qint64>(rows.real(i));
            } else if (holdsBytes(cell.kind)) {
                const QByteArrayView bytes = rows.bytes(i);
                cell.number = qint64(bytes_.size());
                cell.length = qint32(bytes.size());
                bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
            }
            cells_.push_back(cell);
        }
    }
}

void StoredRows::clear()
{
    columns_ = 0;
    cells_ = {};
    bytes_ = {};
}

QVariant StoredRows::value(std::size_t row, int column) const
{
    const Cell& cell = cells_[row * std::size_t(columns_) + std::size_t(column)];
    // An empty text is an empty string and an empty blob none, as the engine gives them.
    QByteArrayView bytes;
    if (cell.length > 0)
        bytes = QByteArrayView(bytes_.data() + cell.number, cell.length);
    else if (cell.kind == SqliteRows::StorageClass::Text)
        bytes = QByteArrayView("", 0);
    return SqliteRows::valueOf(cell.kind, cell.number, std::bit_cast<double>(cell.number), bytes);
}

} // namespace qel::db
