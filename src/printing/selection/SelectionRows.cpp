/*
 * Holds a selection's order as compact lists (each row's key, its family number and an index into
 * the distinct statuses seen), and fetches the other columns only when rows are read. `open` reads
 * the first `batchSize` keys, or all keys for a narrowed statement. `rowCount` reads the rest of
 * the order on first call. Row values come from `batch_`, which is refiltered to the keys of up to
 * `batchSize` rows starting at the requested one. `batchRows_` maps each of those rows to its
 * record in `batch_`. `open` must come before any read; `close` gives all memory back.
 */
#include "printing/selection/SelectionRows.h"

#include "platform/db/Connection.h"
#include "platform/db/Filter.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace qel::printing {

using qel::db::Filter;
using qel::db::Op;

namespace {

const QString FamilyColumnName = QStringLiteral("Family ID Num");
const QString StatusColumnName = QStringLiteral("Family Status");

} // namespace

// A batch size of zero or less still reads one row per batch.
SelectionRows::SelectionRows(qel::db::Connection& connection, int batchSize)
    : connection_(connection), batchSize_(std::max(1, batchSize)), batch_(connection)
{
}

void SelectionRows::open(const SelectionStatement& statement)
{
    // Closing first drops the keys of any earlier statement before the new one is read.
    close();
    statement_ = statement;
    // Without a separate key statement, keys are read with the full select.
    if (!statement_->keySelect)
        statement_->keySelect = statement.select;
    // The last sort column is the row key: batches are filtered by it and their records matched
    // back to rows by it.
    keyColumn_ = statement.sortColumns.last();
    const auto& keyColumns = statement_->keySelect->resultFields();
    const auto reads = [&keyColumns](const QString& column) {
        return std::any_of(keyColumns.begin(), keyColumns.end(),
                           [&](const qel::db::FieldDef& field) { return field.name.compare(column, Qt::CaseInsensitive) == 0; });
    };
    // Family and status are kept per row only when the key statement returns those columns.
    hasFamily_ = reads(FamilyColumnName);
    hasStatus_ = reads(StatusColumnName);
    // With batchSize 100, a key read that returns 40 rows marks the order whole, so `rowCount`
    // never reads again.
    if (statement.narrowed) {
        readKeys(std::nullopt, [this](const KeyRow& row) { keep(row); });
        whole_ = true;
    } else {
        readKeys(batchSize_, [this](const KeyRow& row) { keep(row); });
        whole_ = keys_.size() < batchSize_;
    }
    // A batch is the statement narrowed to its keys, found by them rather than by a scan; the
    // keys put its rows in order, so the engine sorts nothing.
    qel::db::Select rows = statement.select;
    rows.scanWholeTable(false);
    batch_.setSelect(rows);
    // An empty key list lets the batch open for its fields without fetching rows; `batchRow` sets
    // the real list.
    batch_.setFilter(Filter::where(keyColumn_, Op::InList, QVariantList{}));
    batch_.setFiltered(true);
    batch_.open();
    // The batch's fields become this dataset's own, so field indexes mean the same in both.
    setFields(batch_.fields(), int(batch_.fields().size()));
    keyField_ = fieldIndex(keyColumn_);
    familyField_ = hasFamily_ ? fieldIndex(FamilyColumnName) : std::nullopt;
    statusField_ = hasStatus_ ? fieldIndex(StatusColumnName) : std::nullopt;
    setState(qel::db::DatasetState::Browse);
    resetCursor(0, false);
    emit afterOpen();
    emit afterScroll();
}

void SelectionRows::close()
{
    if (!isOpen())
        return;
    batch_.close();
    // `squeeze` returns the lists' capacity, not just their contents.
    for (QList<qint32>* list : {&keys_, &families_}) {
        list->clear();
        list->squeeze();
    }
    statusAt_.clear();
    statusAt_.shrink_to_fit();
    statuses_.clear();
    whole_ = false;
    statement_.reset();
    batchStart_ = 0;
    batchRows_.clear();
    setState(qel::db::DatasetState::Inactive);
    resetCursor(std::nullopt, false);
    emit afterClose();
}

void SelectionRows::readKeys(std::optional<qint64> first, const std::function<void(const KeyRow&)>& row) const
{
    // The keys come from the key statement under the same sort columns, address rule and
    // narrowing.
    SelectionStatement keysOnly{*statement_->keySelect, statement_->sortColumns, statement_->hideNoAddress, {},
                                statement_->narrowed};
    // The first rows come along an index of the order where there is one, not after a pass over
    // the whole table.
    if (first)
        keysOnly.select.scanWholeTable(false);
    qel::db::Query keys(connection_);
    PrepareSelection(keys, keysOnly);
    QStringList columns{keyColumn_};
    if (hasFamily_)
        columns << FamilyColumnName;
    if (hasStatus_)
        columns << StatusColumnName;
    KeyRow read;
    keys.readRows(
        columns,
        [&](const QVariantList& values) {
            // Values follow the `columns` order: the key, then the family if read, so the status
            // sits at 2 or at 1.
            read.key = qint32(values.at(0).toLongLong());
            read.family = hasFamily_ ? qint32(values.at(1).toLongLong()) : 0;
            if (hasStatus_)
                read.status = values.at(hasFamily_ ? 2 : 1);
            row(read);
        },
        first);
}

void SelectionRows::keep(const KeyRow& row) const
{
    // `keys_` and `families_` grow together; `statusAt_` grows only when status is read.
    keys_ << row.key;
    families_ << row.family;
    if (!hasStatus_)
        return;
    // An empty place and none are told apart, as the rows' own values are.
    auto place = std::find_if(statuses_.cbegin(), statuses_.cend(), [&row](const QVariant& known) {
        return known.isNull() == row.status.isNull() && known.toString() == row.status.toString();
    });
    if (place == statuses_.cend()) {
        statuses_ << row.status;
        place = statuses_.cend() - 1;
    }
    // Each row stores the index of its status among the distinct ones, so a repeated status is
    // held once.
    statusAt_.push_back(quint16(place - statuses_.cbegin()));
}

void SelectionRows::readRest() const
{
    // The order is read whole; the run goes on after the keys of the first batch, or, where the
    // order changed since (another desk), after the last of them (after as many rows where that
    // one is gone), which takes a second read.
    const QList<qint32> first = keys_;
    // For example, with first [5,8,9] and a fresh order 5,8,9,12, `same` holds and 12 onward is
    // kept. With 5,9,12 (8 gone), `same` fails, `last` becomes 1, and the second read keeps from
    // position 2.
    qsizetype read = 0;
    bool same = true;
    std::optional<qsizetype> last;
    readKeys(std::nullopt, [&](const KeyRow& row) {
        if (same && read < first.size())
            same = row.key == first.at(read);
        if (!last && !first.isEmpty() && row.key == first.last())
            last = read;
        if (same && read >= first.size())
            keep(row);
        ++read;
    });
    whole_ = true;
    // The order was unchanged: the rows after the first batch were already kept during the read.
    if (same && read >= first.size())
        return;
    // Drops whatever was kept before the order was seen to differ, back to the first batch.
    keys_ = first;
    families_.resize(first.size());
    statusAt_.resize(size_t(hasStatus_ ? first.size() : 0));
    // Goes on after the first batch's last key. If that key is gone, it goes on after as many rows
    // as the first batch held, and no further than the rows read.
    const qsizetype from = last ? *last + 1 : std::min(first.size(), read);
    read = 0;
    readKeys(std::nullopt, [&](const KeyRow& row) {
        if (read++ >= from)
            keep(row);
    });
}

int SelectionRows::rowCount() const
{
    // The first call on a partly read selection reads the rest of the order.
    if (!whole_ && isOpen())
        readRest();
    return int(keys_.size());
}

void SelectionRows::reorder(const std::vector<qint32>& rows)
{
    // Reordering needs the whole order. New row i takes old row `rows[i]`, and the held batch is
    // dropped because positions changed.
    rowCount();
    QList<qint32> keys, families;
    std::vector<quint16> statusAt;
    keys.reserve(qsizetype(rows.size()));
    families.reserve(qsizetype(rows.size()));
    for (const qint32 row : rows) {
        keys << keys_.at(row);
        families << families_.at(row);
        if (hasStatus_)
            statusAt.push_back(statusAt_[size_t(row)]);
    }
    keys_ = std::move(keys);
    families_ = std::move(families);
    statusAt_ = std::move(statusAt);
    batchStart_ = 0;
    batchRows_.clear();
    resetCursor(0, false);
}

std::vector<SelectionRows::KeyRow> SelectionRows::rowsOfFamilies(const QList<qint32>& families) const
{
    std::vector<KeyRow> rows;
    // Reads the families' rows anew from the key statement; the held lists are untouched.
    if (!hasFamily_ || families.isEmpty())
        return rows;
    SelectionStatement narrowed{*statement_->keySelect, statement_->sortColumns, statement_->hideNoAddress};
    narrowed.select.scanWholeTable(false);
    qel::db::RowsByKey::where(narrowed.select, FamilyColumn(FamilyColumnName), families);
    qel::db::Query keys(connection_);
    PrepareSelection(keys, narrowed);
    QStringList columns{keyColumn_, FamilyColumnName};
    if (hasStatus_)
        columns << StatusColumnName;
    keys.readRows(columns, [&](const QVariantList& values) {
        rows.push_back({qint32(values.at(0).toLongLong()), qint32(values.at(1).toLongLong()),
                        hasStatus_ ? values.at(2) : QVariant()});
    });
    return rows;
}

std::optional<int> SelectionRows::batchRow(int row) const
{
    // A row outside the held batch starts a new batch at that row. For example, with batch size
    // 50, 120 keys and row 100, keys 100 to 119 are fetched.
    if (row < batchStart_ || row >= batchStart_ + int(batchRows_.size())) {
        const int end = std::min(int(keys_.size()), row + batchSize_);
        QVariantList ids;
        ids.reserve(end - row);
        for (int i = row; i < end; ++i)
            ids << keys_[i];
        // The list is one bound value: every batch runs the one statement the connection keeps prepared.
        batch_.setFilter(Filter::where(keyColumn_, Op::InList, ids));
        // Each key takes its rows in turn (a person holding one office twice is two rows alike).
        const int key = batch_.requireField(keyColumn_);
        // Records are grouped by key, so rows sharing a key each take the next unused record.
        QHash<qint64, QList<int>> rowsOfKey;
        for (int i = 0; i < batch_.recordCount(); ++i)
            rowsOfKey[batch_.valueAt(i, key).toLongLong()] << i;
        batchStart_ = row;
        // -1 marks a row whose key the batch returned no record for; that row reads as empty
        // values.
        batchRows_.assign(size_t(end - row), -1);
        for (int i = row; i < end; ++i) {
            QList<int>& found = rowsOfKey[keys_[i]];
            if (!found.isEmpty())
                batchRows_[size_t(i - row)] = found.takeFirst();
        }
    }
    const int at = batchRows_[size_t(row - batchStart_)];
    return at < 0 ? std::nullopt : std::optional<int>(at);
}

QVector<QVariant> SelectionRows::rowValues(int row) const
{
    QVector<QVariant> values(fields().size());
    if (const auto at = batchRow(row))
        for (int field = 0; field < values.size(); ++field)
            values[field] = batch_.valueAt(*at, field);
    return values;
}

QVariant SelectionRows::rowValue(int row, int field) const
{
    // Outside the held batch, key, family and status come from the held lists without fetching a
    // batch.
    const bool held = row >= batchStart_ && row < batchStart_ + int(batchRows_.size());
    if (!held && keyField_ && field == *keyField_)
        return qlonglong(keys_[row]);
    if (!held && familyField_ && field == *familyField_)
        return qlonglong(families_[row]);
    if (!held && statusField_ && field == *statusField_)
        return statuses_[statusAt_[size_t(row)]];
    const auto at = batchRow(row);
    return at ? batch_.valueAt(*at, field) : QVariant();
}

std::optional<int> SelectionRows::rowOfBookmark(qint64 id) const
{
    // A bookmark is the row number itself; asking for one may read the whole order first.
    return id >= 0 && id < rowCount() ? std::optional<int>(int(id)) : std::nullopt;
}

} // namespace qel::printing
