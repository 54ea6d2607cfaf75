#include "printing/selection/SelectionRows.h"

#include "printing/selection/SelectionStatement.h"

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

SelectionRows::SelectionRows(qel::db::Connection& connection, int batchSize)
    : connection_(connection), batchSize_(std::max(1, batchSize)), batch_(connection)
{
}

void SelectionRows::open(const SelectionStatement& statement)
{
    close();
    keyColumn_ = statement.sortColumns.last();
    {
        SelectionStatement keysOnly = statement;
        if (statement.keySelect)
            keysOnly.select = *statement.keySelect;
        qel::db::Query keys(connection_);
        OpenSelection(keys, keysOnly);
        const int key = keys.requireField(keyColumn_);
        const std::optional<int> family = keys.fieldIndex(FamilyColumnName);
        const std::optional<int> status = keys.fieldIndex(StatusColumnName);
        keys_.reserve(size_t(keys.recordCount()));
        families_.reserve(size_t(keys.recordCount()));
        QHash<std::pair<bool, QString>, quint16> statusIndex;
        for (int row = 0; row < keys.recordCount(); ++row) {
            keys_.push_back(keys.valueAt(row, key).toLongLong());
            families_.push_back(family ? qint32(keys.valueAt(row, *family).toLongLong()) : 0);
            if (!status)
                continue;
            const QVariant value = keys.valueAt(row, *status);
            const std::pair<bool, QString> text{value.isNull(), value.toString()};
            auto place = statusIndex.constFind(text);
            if (place == statusIndex.constEnd()) {
                place = statusIndex.insert(text, quint16(statuses_.size()));
                statuses_ << value;
            }
            statusAt_.push_back(*place);
        }
    }
    // A batch is the statement narrowed to its keys, found by them rather than by a scan; the
    // keys put its rows in order, so the engine sorts nothing.
    qel::db::Select rows = statement.select;
    rows.scanWholeTable(false);
    batch_.setSelect(rows);
    batch_.setFilter(Filter::where(keyColumn_, Op::InList, QVariantList{}));
    batch_.setFiltered(true);
    batch_.open();
    setFields(batch_.fields(), int(batch_.fields().size()));
    keyField_ = fieldIndex(keyColumn_);
    familyField_ = fieldIndex(FamilyColumnName);
    statusField_ = statuses_.isEmpty() ? std::nullopt : fieldIndex(StatusColumnName);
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
    keys_.clear();
    keys_.shrink_to_fit();
    families_.clear();
    families_.shrink_to_fit();
    statusAt_.clear();
    statusAt_.shrink_to_fit();
    statuses_.clear();
    batchStart_ = 0;
    batchRows_.clear();
    setState(qel::db::DatasetState::Inactive);
    resetCursor(std::nullopt, false);
    emit afterClose();
}

std::optional<int> SelectionRows::batchRow(int row) const
{
    if (row < batchStart_ || row >= batchStart_ + int(batchRows_.size())) {
        const int end = std::min(rowCount(), row + batchSize_);
        QVariantList ids;
        ids.reserve(end - row);
        for (int i = row; i < end; ++i)
            ids << keys_[size_t(i)];
        // The list is one bound value: every batch runs the one statement the connection keeps prepared.
        batch_.setFilter(Filter::where(keyColumn_, Op::InList, ids));
        // Each key takes its rows in turn (a person holding one office twice is two rows alike).
        const int key = batch_.requireField(keyColumn_);
        QHash<qint64, QList<int>> rowsOfKey;
        for (int i = 0; i < batch_.recordCount(); ++i)
            rowsOfKey[batch_.valueAt(i, key).toLongLong()] << i;
        batchStart_ = row;
        batchRows_.assign(size_t(end - row), -1);
        for (int i = row; i < end; ++i) {
            QList<int>& found = rowsOfKey[keys_[size_t(i)]];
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
    const bool held = row >= batchStart_ && row < batchStart_ + int(batchRows_.size());
    if (!held && keyField_ && field == *keyField_)
        return qlonglong(keys_[size_t(row)]);
    if (!held && familyField_ && field == *familyField_)
        return qlonglong(families_[size_t(row)]);
    if (!held && statusField_ && field == *statusField_)
        return statuses_[statusAt_[size_t(row)]];
    const auto at = batchRow(row);
    return at ? batch_.valueAt(*at, field) : QVariant();
}

std::optional<int> SelectionRows::rowOfBookmark(qint64 id) const
{
    return id >= 0 && id < rowCount() ? std::optional<int>(int(id)) : std::nullopt;
}

} // namespace qel::printing
