#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/RowsByKey.h"
#include "printing/selection/SelectionStatement.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::printing {

// The selection of a print run, read as it is printed. Opening reads only the key of each row
// (the last column of the order, a person's or a family's number), its family and the person's
// place in it, of the first batch of rows in the selection's order, along an index of the order
// where there is one, so that the first page comes at once whatever the size of the set; the keys
// of the rest are read, the same way, when the run first goes past them or asks for the count. A
// selection whose first step narrows the set has its keys read whole at opening, narrowed as the
// engine finds best (SelectionStatement::narrowed).
// The rows themselves are read a batch of keys at a time as the walk reaches them, in the same
// order, so that a run of any length holds no more than one batch of rows' text. Each read is
// short: nothing is held open between them, so other desks save as usual.
// A row's key, "Family ID Num" and "Family Status" read at any row without its batch, so that a
// pass over every row for those alone reads no row; a row gone since the keys were read reads as
// empty.
class SelectionRows final : public qel::db::Dataset {
public:
    // The rows are read RowsByKey::BatchSize keys at a time (fewer, for a test that walks the batches).
    explicit SelectionRows(qel::db::Connection& connection, int batchSize = int(qel::db::RowsByKey::BatchSize));

    QString name() const override { return QStringLiteral("Selection"); }
    // Reads the keys of the first batch of `statement` (closed first) and stands on the first row.
    void open(const SelectionStatement& statement);
    void close();

    // The rows known without reading the rest of the keys: all of them once wholeOrder().
    int knownRecordCount() const { return isOpen() ? knownRowCount() : 0; }
    bool wholeOrder() const { return whole_; }
    // The household of each row known, in the selection's order.
    const QList<qint32>& familiesInOrder() const { return families_; }
    // The key of each row known, in the selection's order.
    const QList<qint32>& keysInOrder() const { return keys_; }

    // A row of the selection read without its text: its key, household and the person's place in
    // the household (empty where the statement has none).
    struct KeyRow {
        qint32 key = 0;
        qint32 family = 0;
        QVariant status;
    };
    // The selection's rows of `families` (at most RowsByKey::BatchSize, not empty), in its order:
    // what a rule that weighs a whole household's names reads a batch of households at a time.
    std::vector<KeyRow> rowsOfFamilies(const QList<qint32>& families) const;

    // Puts the rows (every one, read first where it is not) in the order of `rows`, row numbers of
    // the order they had, and stands on the first: a run that weighed every row by its keys then
    // reads their text in the order it prints them, a batch at a time.
    void reorder(const std::vector<qint32>& rows);

protected:
    int rowCount() const override;
    int knownRowCount() const override { return int(keys_.size()); }
    QVector<QVariant> rowValues(int row) const override;
    QVariant rowValue(int row, int field) const override;
    qint64 bookmarkOf(int row) const override { return row; }
    std::optional<int> rowOfBookmark(qint64 id) const override;

private:
    // The statement's keys, families and places in order, the first `first` of them where given,
    // each to `row`.
    void readKeys(std::optional<qint64> first, const std::function<void(const KeyRow&)>& row) const;
    // Adds a row's key, family and place to those known.
    void keep(const KeyRow& row) const;
    // The keys after the first batch.
    void readRest() const;
    // The batch's row of `row`, reading the batch from `row` on unless it is held; nothing for a
    // row gone since.
    std::optional<int> batchRow(int row) const;

    qel::db::Connection& connection_;
    const int batchSize_;
    std::optional<SelectionStatement> statement_;  // while open; its keySelect set
    mutable qel::db::Query batch_;
    QString keyColumn_;
    bool hasFamily_ = false;
    bool hasStatus_ = false;
    mutable bool whole_ = false;
    mutable QList<qint32> keys_;
    std::optional<int> keyField_;
    mutable QList<qint32> families_;
    std::optional<int> familyField_;
    // The places, each distinct one once.
    mutable std::vector<quint16> statusAt_;
    mutable QList<QVariant> statuses_;
    std::optional<int> statusField_;
    mutable int batchStart_ = 0;
    mutable std::vector<int> batchRows_;  // from batchStart_ on: the batch's row, -1 for one gone
};

} // namespace qel::printing
