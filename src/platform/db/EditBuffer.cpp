#include "platform/db/EditBuffer.h"

namespace qel::db {

void EditBuffer::begin(const QVector<QVariant>& values, std::optional<qint64> rowId)
{
    values_ = values;
    original_ = values;
    modified_ = QVector<bool>(values.size(), false);
    rowId_ = rowId;
}

void EditBuffer::clear()
{
    values_.clear();
    original_.clear();
    modified_.clear();
    rowId_.reset();
}

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    return (a.isNull() && b.isNull()) || (!a.isNull() && !b.isNull() && a == b);
}

} // namespace

void EditBuffer::set(int field, const QVariant& value)
{
    values_[field] = value;
    modified_[field] = !sameValue(value, original_.at(field));
}

} // namespace qel::db
