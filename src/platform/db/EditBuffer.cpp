/*
 * Keeps an edited row beside the row it began from, with a changed flag and a stamped flag per
 * field. begin fills all four vectors from one row, and set keeps the flags current.
 * changedElsewhere and takeStored both take a freshly read stored row: the first compares it with
 * the originals, the second brings in the fields this edit has not changed.
 */
#include "platform/db/EditBuffer.h"

#include "platform/db/FieldValue.h"

namespace qel::db {

void EditBuffer::begin(const QVector<QVariant>& values, std::optional<qint64> rowId)
{
    values_ = values;
    original_ = values;
    modified_ = QVector<bool>(values.size(), false);
    stamped_ = modified_;
    rowId_ = rowId;
}

void EditBuffer::clear()
{
    values_.clear();
    original_.clear();
    modified_.clear();
    stamped_.clear();
    rowId_.reset();
}

void EditBuffer::set(int field, const QVariant& value, bool stamp)
{
    // Reads the flags as they were before this set, so it must run before modified_ is updated. A
    // stamp keeps the field stamped only if it was unchanged or already stamped, and any set
    // without a stamp clears the flag.
    stamped_[field] = stamp && (stamped_.at(field) || !modified_.at(field));
    values_[field] = value;
    modified_[field] = !FieldValue::sameValue(value, original_.at(field));
}

QList<int> EditBuffer::changedElsewhere(const QVector<QVariant>& stored) const
{
    QList<int> fields;
    // Only positions present in both rows are checked; extra fields on either side are ignored.
    for (int i = 0; i < stored.size() && i < values_.size(); ++i)
        if (isCompared(i) && !FieldValue::sameValue(stored.at(i), original_.at(i)))
            fields << i;
    return fields;
}

void EditBuffer::takeStored(const QVector<QVariant>& stored)
{
    for (int i = 0; i < stored.size() && i < values_.size(); ++i) {
        if (isCompared(i))
            continue; // refused at the post when made on a value another user has since replaced
        // Value and original both move to the stored one, so the field counts as unchanged until
        // set again.
        original_[i] = values_[i] = stored.at(i);
        modified_[i] = stamped_[i] = false;
    }
}

} // namespace qel::db
