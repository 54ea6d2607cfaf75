#pragma once

// The visible rows of a table in index order: each row's id and key values, nothing else. It is
// what lets the cursor move, count and search without fetching whole rows; the rows themselves
// are read in small windows when shown. The order matches the engine's ORDER BY over the key
// expressions with the row id last, so binary searches here and sorts there agree. Whole numbers,
// logicals, dates and times are kept as plain 64-bit numbers (8 bytes a key), so that a list of
// half a million rows stays small and moves rows cheaply.

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace qel::db {

// The most keys a cursor holds. A set of visible rows up to this size is read whole once a row
// past its first page is wanted; a longer one is read in windows next to the rows shown.
int keyListLimit();
void setKeyListLimit(int rows); // tests lower it to try the windows on small tables

// One row's key parts as the engine stored them, for a read of many keys straight from it.
class StoredKeyRow {
public:
    // A part stored as text, as UTF-8; nothing when it is stored otherwise (NULL, a number).
    virtual std::optional<QByteArrayView> storedText(int part) const = 0;
    // A part as the driver would give it.
    virtual QVariant storedValue(int part) const = 0;

protected:
    ~StoredKeyRow() = default;
};

class KeyList {
public:
    // No key fields: the stored order (by row id).
    void configure(const QList<FieldDef>& keyFields, bool descending, const Dialect& dialect);
    void clear();
    void reserve(int rows);

    // While loading, rows come in index order.
    void append(qint64 id, const QVector<QVariant>& keys);
    // The same with the keys as stored, read as FieldValue::fromDatabase reads them; a text
    // goes into the list without a string of its own.
    void appendStored(qint64 id, const StoredKeyRow& keys);
    // Appends row `row` of `other`, a list on the same key fields, without converting its keys.
    void appendRow(const KeyList& other, int row);

    int size() const { return int(ids_.size()); }
    qint64 id(int row) const { return ids_[row]; }
    QVariant key(int row, int part) const;
    int keyCount() const { return int(keyFields_.size()); }
    const QList<FieldDef>& keyFields() const { return keyFields_; }
    std::optional<int> rowOf(qint64 id) const;

    // First row whose leading key parts are at or after `prefix` in index order; size() when none.
    int lowerBound(const QVariantList& prefix) const;
    bool prefixEquals(int row, const QVariantList& prefix) const;

    // Where insert() would put the row.
    int insertionPoint(qint64 id, const QVector<QVariant>& keys) const;
    // Puts a row where the order wants it and returns its row number.
    int insert(qint64 id, const QVector<QVariant>& keys);
    void remove(int row) { erase(row, row + 1); }
    // Drops rows [from, to).
    void erase(int from, int to);

private:
    // Index order of row `row` against the key `keys` (and id when given).
    int compareRow(int row, const QVariantList& keys, std::optional<qint64> id) const;

    // One key part of every row: as numbers where the type allows it, texts one after another in
    // one string (a list of a whole table's names then costs no allocation a name), else as values.
    struct Column {
        FieldDef field;
        bool numeric = false;
        bool text = false;
        std::vector<qint64> numbers;
        std::vector<QVariant> values;
        // Row r's text is `lengths[r]` characters of `chars` from `starts[r]`; -1: no value. Rows
        // taken out leave their characters behind until they are more than the rows kept.
        QString chars;
        std::vector<qsizetype> starts;
        std::vector<qint32> lengths;
        qsizetype keptChars = 0;
    };
    static bool encode(const FieldDef& field, const QVariant& value, qint64& number);
    static QVariant decode(const FieldDef& field, qint64 number);
    // Keeps the column as values from now on (a key its numbers cannot hold came in).
    void makeValues(Column& column);
    void store(Column& column, size_t at, const QVariant& value, bool insert);
    static void storeText(Column& column, size_t at, QStringView text, bool isNull, bool insert);
    static QStringView textAt(const Column& column, size_t row);
    static void compactText(Column& column);

    QList<FieldDef> keyFields_;
    bool descending_ = false;
    const Dialect* dialect_ = nullptr;
    std::vector<qint64> ids_;
    std::vector<Column> columns_;
};

} // namespace qel::db
