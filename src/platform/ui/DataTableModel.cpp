/*
 * Adapts a Dataset to a Qt table model whose columns are chosen fields and whose rows are read on
 * demand. resolveColumns maps column names to field indexes. The dataset's signals drive resets,
 * row and cell repaints, and the showing of the pending new row. viewRow and storedRow translate
 * between grid rows and stored rows around that row. Edits reach a Table through setData, which
 * rechecks the stored value in startEdit.
 */
#include "platform/ui/DataTableModel.h"

#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"
#include "platform/db/ChangedElsewhere.h"
#include "platform/ui/ErrorBox.h"

#include <QDate>
#include <QTime>

#include <utility>

namespace qel::ui {

using db::FieldType;

DataTableModel::DataTableModel(db::Dataset& dataset, const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), requested_(fieldNames)
{
    resolveColumns();
    // The dataset reports after the fact; a reset is the honest way to tell views.
    auto reset = [this] {
        // Columns are resolved again inside the reset because opening can bring fields a closed
        // query lacked, and the pending row is recomputed along with them.
        beginResetModel();
        resolveColumns();
        pending_ = shownPendingRow();
        endResetModel();
    };
    connect(&dataset, &db::Dataset::rowsReset, this, reset);
    connect(&dataset, &db::Dataset::afterOpen, this, reset);
    connect(&dataset, &db::Dataset::rowChanged, this, &DataTableModel::rowChanged);
    connect(&dataset, &db::Dataset::fieldChanged, this, &DataTableModel::fieldChanged);
    connect(&dataset, &db::Dataset::stateChanged, this, [this] {
        // The pending row is shown or dropped first; when no row is being inserted, the cursor's
        // row is repainted so it shows the values the state change left.
        followPendingRow();
        if (!pending_)
            if (const auto row = dataset_->position())
                rowChanged(*row);
    });
    connect(&dataset, &db::Dataset::afterScroll, this, [this] { emit currentRowChanged(currentViewRow()); });
}

void DataTableModel::setColumns(const QStringList& fieldNames)
{
    beginResetModel();
    requested_ = fieldNames;
    resolveColumns();
    endResetModel();
}

void DataTableModel::setCellText(const QString& fieldName, CellText text)
{
    // Keyed by lower-case name, as data() looks it up; the field's whole column is repainted when
    // it is shown and there are rows.
    cellTexts_.insert(fieldName.toLower(), std::move(text));
    if (const int column = columnOf(fieldName); column >= 0 && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DataTableModel::setCaption(const QString& fieldName, const QString& caption)
{
    captions_.insert(fieldName.toLower(), caption);
    const int column = columnOf(fieldName);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void DataTableModel::setEditable(bool editable)
{
    editable_ = editable;
    auto* table = qobject_cast<db::Table*>(dataset_.data());
    // std::exchange sets captioning_ and returns its old value, so the Table gets the grid's field
    // naming only once, however often editing is turned on.
    if (!editable || !table || std::exchange(captioning_, true))
        return;
    // A field counts as shown only while editing is on and it has a column; turning editing off
    // later makes both lookups below answer nothing.
    const auto columnOfField = [this](int field) -> std::optional<int> {
        const int column = int(fieldIndexes_.indexOf(field));
        return editable_ && column >= 0 ? std::optional(column) : std::nullopt;
    };
    // Registers the grid as a place that names fields by their column titles and gives values in
    // the grid's words, for the Table's refusal messages.
    table->addFieldShowing(*this, {QStringLiteral("grid"),
                                   [this, columnOfField](int field) -> std::optional<QString> {
                                       const auto column = columnOfField(field);
                                       return column ? std::optional(headerData(*column, Qt::Horizontal).toString())
                                                     : std::nullopt;
                                   },
                                   [this, columnOfField](int field, const QVariant& value) -> std::optional<QString> {
                                       const auto column = columnOfField(field);
                                       return column ? std::optional(valueWords(*column, value)) : std::nullopt;
                                   }});
}

void DataTableModel::setShowsNewRow(bool shows)
{
    beginResetModel();
    showsNewRow_ = shows;
    pending_ = shownPendingRow();
    endResetModel();
}

int DataTableModel::newRow() const
{
    return pending_.value_or(-1);
}

std::optional<int> DataTableModel::shownPendingRow() const
{
    return showsNewRow_ && dataset_ ? dataset_->pendingRow() : std::nullopt;
}

int DataTableModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i < fieldIndexes_.size() ? i : -1;
    return -1;
}

void DataTableModel::resolveColumns()
{
    fieldIndexes_.clear();
    fieldNames_.clear();
    if (!dataset_)
        return;
    const auto& fields = dataset_->fields();
    QStringList names = requested_;
    if (names.isEmpty())
        for (const auto& field : fields)
            names << field.name;
    // A query knows its columns only once open: names it lacks are left out until then.
    for (const QString& name : std::as_const(names)) {
        // Names the dataset does not know are dropped, so the column count can be smaller than the
        // request: asking for Name and Nope gives one column.
        if (const auto index = dataset_->fieldIndex(name)) {
            fieldIndexes_ << *index;
            fieldNames_ << fields.at(*index).name;
        }
    }
}

void DataTableModel::followPendingRow()
{
    const auto wanted = shownPendingRow();
    if (wanted == pending_)
        return;
    // The old row is removed before the new one is inserted, so each step uses the numbers views
    // see: a pending row moving from 3 to 5 removes view row 3, then inserts view row 5.
    if (pending_) {
        beginRemoveRows({}, *pending_, *pending_);
        pending_.reset();
        endRemoveRows();
    }
    if (wanted) {
        beginInsertRows({}, *wanted, *wanted);
        pending_ = wanted;
        endInsertRows();
    }
}

int DataTableModel::viewRow(int storedRow) const
{
    // Stored rows at or after the pending row move down one: with the pending row at 2, stored 1
    // stays 1 and stored 2 becomes 3.
    return pending_ && storedRow >= *pending_ ? storedRow + 1 : storedRow;
}

// The inverse: with the pending row at 2, view row 1 is stored 1, view row 2 is the pending row,
// and view row 3 is stored 2.
std::optional<int> DataTableModel::storedRow(int viewRow) const
{
    if (!pending_ || viewRow < *pending_)
        return viewRow;
    if (viewRow == *pending_)
        return std::nullopt;
    return viewRow - 1;
}

int DataTableModel::currentViewRow() const
{
    // While a row is being inserted, the new row is reported as current.
    if (pending_)
        return *pending_;
    const auto row = dataset_ ? dataset_->position() : std::nullopt;
    return row ? viewRow(*row) : -1;
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_)
        return 0;
    return dataset_->recordCount() + (pending_ ? 1 : 0);
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldIndexes_.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    if (!dataset_ || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int field = fieldIndexes_[index.column()];
    const db::FieldDef& def = dataset_->fields().at(field);
    if (role == Qt::TextAlignmentRole) {
        switch (def.type) {
        case FieldType::Money:
        case FieldType::Double:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (const auto text = cellTexts_.constFind(def.name.toLower()); text != cellTexts_.cend())
            if (const auto stored = storedRow(index.row())) {
                try {
                    if (QVariant shown = (*text)(*stored, role); shown.isValid())
                        return shown;
                } catch (const db::Error& e) {
                    db::logError(e);  // as for a stored value that cannot be read
                    return {};
                }
            }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    QVariant value;
    try {
        const auto stored = storedRow(index.row());
        // The pending row reads the edit buffer through value(), and only for a field the dataset
        // can read.
        value = stored ? dataset_->valueAt(*stored, field) : (dataset_->canRead(field) ? dataset_->value(field) : QVariant());
    } catch (const db::Error& e) {
        // Asked while the grid paints: a cell that cannot be read stays empty (a server gone
        // away), and the user hears of it from the next action, not from every cell.
        db::logError(e);
        return {};
    }
    return shownValue(def, value, role);
}

QVariant DataTableModel::shownValue(const db::FieldDef& def, const QVariant& value, int role)
{
    // A logical field shows only as a check box: it has no display text, and the editor gets its
    // raw value.
    if (def.type == FieldType::Logical) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? value : QVariant();
    }
    // Other types have no check state, and a null value shows as an empty cell.
    if (role == Qt::CheckStateRole || value.isNull())
        return {};
    switch (def.type) {
    case FieldType::Money:
        // Money is kept as a raw integer: the editor gets plain text and the cell gets currency
        // text.
        return role == Qt::EditRole ? db::Currency::fromRaw(value.toLongLong()).toPlainString()
                                    : db::Currency::fromRaw(value.toLongLong()).toCurrencyText();
    case FieldType::Date: {
        // Dates come as ISO text, parsed for a date editor and shortened for display; times are
        // handled the same way with HH:mm:ss.
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        return role == Qt::EditRole ? QVariant(date) : QVariant(qel::text::shortDateText(date));
    }
    case FieldType::Time: {
        const QTime time = QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss"));
        return role == Qt::EditRole ? QVariant(time) : QVariant(qel::text::shortTimeText(time));
    }
    case FieldType::Binary: return role == Qt::EditRole ? value : QVariant();
    default: return value;
    }
}

QString DataTableModel::valueWords(int column, const QVariant& value) const
{
    const db::FieldDef& def = dataset_->fields().at(fieldIndexes_[column]);
    // Logical and null values take the dataset's own words; other values first try the window's
    // ValueWords with the editor's value, then fall back to the cell's display text.
    if (def.type == FieldType::Logical || value.isNull())
        return db::valueWords(def, value);
    if (valueWords_)
        if (auto words = valueWords_(def.name, shownValue(def, value, Qt::EditRole)))
            return *words;
    return shownValue(def, value, Qt::DisplayRole).toString();
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= fieldNames_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_.value(fieldNames_[section].toLower(), fieldNames_[section]);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !dataset_)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = fieldIndexes_.value(index.column());
    // Cells are editable only on a Table with editing on, and only for a field that is not
    // calculated; logical fields become checkable instead of editable.
    if (editable_ && qobject_cast<db::Table*>(dataset_.data()) && !dataset_->isCalculated(field))
        flags |= dataset_->fields().at(field).type == FieldType::Logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* table = qobject_cast<db::Table*>(dataset_.data());
    if (!table || !editable_ || !index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const int field = fieldIndexes_[index.column()];
    try {
        const auto stored = storedRow(index.row());
        // checkBrowseMode is called and false returned, so the typed value is dropped.
        if (pending_ && stored) {
            // Leaving the new row posts it, which renumbers the rows: the edit is not on a known row.
            table->checkBrowseMode();
            return false;
        }
        // What the cell showed, taken before a move or the edit reads the row again.
        const QVariant shown = stored ? table->valueAt(*stored, field) : QVariant();
        if (stored && table->position() != *stored && !table->moveTo(*stored))
            return false;
        const QVariant typed = role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
        // The stored-value check runs only when the edit begins; a row already being edited goes
        // straight to setValue.
        if (stored && !table->isEditing() && !startEdit(*table, index.column(), shown, typed))
            return false;
        table->edit();
        table->setValue(field, typed);
    } catch (const db::Error& e) {
        // Any dataset error makes the edit fail; the message is sent only when errorText yields
        // one.
        if (const auto text = errorText(e))
            emit editFailed(*text);
        return false;
    }
    return true;
}

bool DataTableModel::startEdit(db::Table& table, int column, const QVariant& shown, const QVariant& typed)
{
    const int field = fieldIndexes_[column];
    // editStored re-reads the row as it begins the edit; if that does not leave the table in Edit
    // state, the edit goes on unchecked.
    table.editStored();
    if (table.state() != db::DatasetState::Edit)
        return true;
    const QVariant stored = table.value(field);
    // The value is unchanged since it was shown, so the edit stays open and setData writes the
    // typed value.
    if (stored == shown)
        return true;
    // Nothing was taken: the row is browsed again and shows as stored.
    table.cancel();
    // What was typed, in the grid's words where it is a value of the field; else as typed.
    QString typedWords = typed.toString();
    // When the field rejects the typed value, the raw text already taken from typed is kept.
    try {
        typedWords = valueWords(column, db::FieldValue::fromInput(dataset_->fields().at(field), typed));
    } catch (const db::Error&) {
    }
    emit editFailed(db::changedElsewhereMessage(headerData(column, Qt::Horizontal).toString(), QStringLiteral("grid"),
                                                valueWords(column, stored), valueWords(column, shown), typedWords));
    return false;
}

void DataTableModel::rowChanged(int storedRow)
{
    const int row = viewRow(storedRow);
    if (storedRow < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataTableModel::fieldChanged(int field)
{
    // A field change is repainted on the cursor's row, which is the pending row while a row is
    // being inserted.
    const int row = currentViewRow();
    if (row < 0 || row >= rowCount())
        return;
    const int column = int(fieldIndexes_.indexOf(field));
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

} // namespace qel::ui
