#include "platform/db/EditBuffer.h"

#include "platform/db/FieldValue.h"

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

void EditBuffer::set(int field, const QVariant& value)
{
    values_[field] = value;
    modified_[field] = !FieldValue::sameValue(value, original_.at(field));
}

} // namespace qel::db
