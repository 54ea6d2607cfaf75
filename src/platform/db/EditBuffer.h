#pragma once

// The row being edited or inserted, kept apart from the stored row until Post; Cancel drops it.

#include <QVariant>
#include <QVector>

#include <optional>

namespace qel::db {

class EditBuffer {
public:
    // Starts from `values` (a copy of the current row, or blanks for a new one).
    void begin(const QVector<QVariant>& values, std::optional<qint64> rowId);
    void clear();

    const QVariant& value(int field) const { return values_.at(field); }
    // The value the row had when the buffer began (what the post expects still to be stored).
    const QVariant& original(int field) const { return original_.at(field); }
    const QVector<QVariant>& values() const { return values_; }
    // Stores an already converted value. A field counts as changed while its value differs from the
    // one the edit began with: a value typed and taken back again is no change.
    void set(int field, const QVariant& value);
    QVector<QVariant>& calculationRow() { return values_; }

    bool isModified() const { return modified_.contains(true); }
    bool isChanged(int field) const { return modified_.at(field); }
    std::optional<qint64> rowId() const { return rowId_; }

private:
    QVector<QVariant> values_;
    QVector<QVariant> original_;
    QVector<bool> modified_;
    std::optional<qint64> rowId_;
};

} // namespace qel::db
