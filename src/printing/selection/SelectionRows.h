#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/RowsByKey.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::printing {

struct SelectionStatement;

// The selection of a print run, read as it is printed. Opening reads only the key of each row
// (the last column of the order, a person's or a family's number) and its family, in the
// selection's order; the rows themselves are read a batch of keys at a time as the walk reaches
// them, in the same order, so that a run of any length holds no more than one batch of rows'
// text. Each read is short: nothing is held open between them, so other desks save as usual.
// A row's key, "Family ID Num" and "Family Status" read at any row without its batch, so that a
// pass over every row for those alone (the lookups' families ahead, the couple rule) reads no
// row; a row gone since the keys were read reads as empty.
class SelectionRows final : public qel::db::Dataset {
public:
    // The rows are read RowsByKey::BatchSize keys at a time (fewer, for a test that walks the batches).
    explicit SelectionRows(qel::db::Connection& connection, int batchSize = int(qel::db::RowsByKey::BatchSize));

    QString name() const override { return QStringLiteral("Selection"); }
    // Reads the keys of `statement` (closed first) and stands on the first row.
    void open(const SelectionStatement& statement);
    void close();

protected:
    int rowCount() const override { return int(keys_.size()); }
    QVector<QVariant> rowValues(int row) const override;
    QVariant rowValue(int row, int field) const override;
    qint64 bookmarkOf(int row) const override { return row; }
    std::optional<int> rowOfBookmark(qint64 id) const override;

private:
    // The batch's row of `row`, reading the batch from `row` on unless it is held; nothing for a
    // row gone since.
    std::optional<int> batchRow(int row) const;

    qel::db::Connection& connection_;
    const int batchSize_;
    mutable qel::db::Query batch_;
    QString keyColumn_;
    std::vector<qint64> keys_;
    std::optional<int> keyField_;
    std::vector<qint32> families_;
    std::optional<int> familyField_;
    // The statuses, each distinct one once.
    std::vector<quint16> statusAt_;
    QList<QVariant> statuses_;
    std::optional<int> statusField_;
    mutable int batchStart_ = 0;
    mutable std::vector<int> batchRows_;  // from batchStart_ on: the batch's row, -1 for one gone
};

} // namespace qel::printing
