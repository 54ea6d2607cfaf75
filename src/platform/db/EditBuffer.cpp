#include "platform/db/EditBuffer.h"

namespace qel::db {

void EditBuffer::begin(const QVector<QVariant>& values, std::optional<qint64> rowId)
{
    values_ = values;
    modified_ = QVector<bool>(values.size(), false);
    rowId_ = rowId;
}

void EditBuffer::clear()
{
    values_.clear();
    modified_.clear();
    rowId_.reset();
}

void EditBuffer::set(int field, const QVariant& value)
{
    QVariant& current = values_[field];
    const bool same = (current.isNull() && value.isNull()) || (!current.isNull() && !value.isNull() && current == value);
    if (same)
        return;
    current = value;
    modified_[field] = true;
}

QList<int> EditBuffer::changedFields() const
{
    QList<int> changed;
    for (int i = 0; i < modified_.size(); ++i)
        if (modified_[i])
            changed << i;
    return changed;
}

QStringList EditBuffer::changedFieldNames(const QList<FieldDef>& fields) const
{
    QStringList names;
    for (int i : changedFields())
        if (i < fields.size())
            names << fields[i].name;
    return names;
}

} // namespace qel::db
