#pragma once

// The row being edited or inserted, kept apart from the stored row until Post; Cancel drops it.

#include <QList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace qel::db {

class EditBuffer {
public:
    // Starts from `values` (the row as it was shown, or blanks for a new one).
    void begin(const QVector<QVariant>& values, std::optional<qint64> rowId);
    void clear();

    const QVariant& value(int field) const { return values_.at(field); }
    // The value the row had when the buffer began (what the post expects still to be stored).
    const QVariant& original(int field) const { return original_.at(field); }
    const QVector<QVariant>& values() const { return values_; }
    // Stores an already converted value. A field counts as changed while its value differs from the
    // one the edit began with: a value typed and taken back again is no change. A `stamp` is the
    // program's own value, taken at the save (the date of the last change): it is written whatever
    // is stored, unless the field was changed before it was stamped.
    void set(int field, const QVariant& value, bool stamp = false);
    QVector<QVariant>& calculationRow() { return values_; }

    bool isModified() const { return modified_.contains(true); }
    bool isChanged(int field) const { return modified_.at(field); }
    // Whether the post writes the field only while it still stores its original value.
    bool isCompared(int field) const { return modified_.at(field) && !stamped_.at(field); }
    std::optional<qint64> rowId() const { return rowId_; }

    // The compared fields whose `stored` value is no longer their original: another user changed
    // them since the row was shown.
    QList<int> changedElsewhere(const QVector<QVariant>& stored) const;
    // Takes the row as `stored` now: the fields this edit has not changed (or only stamped) show
    // their stored values. The changes stay, still expecting what they were made on.
    void takeStored(const QVector<QVariant>& stored);

private:
    QVector<QVariant> values_;
    QVector<QVariant> original_;
    QVector<bool> modified_;
    QVector<bool> stamped_;
    std::optional<qint64> rowId_;
};

} // namespace qel::db
