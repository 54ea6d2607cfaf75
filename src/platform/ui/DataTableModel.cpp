#include "platform/ui/DataTableModel.h"

#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"

#include <QDate>
#include <QTime>

namespace qel::ui {

using db::FieldType;

DataTableModel::DataTableModel(db::Dataset& dataset, const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), requested_(fieldNames)
{
    resolveColumns();
    // The dataset reports after the fact; a reset is the honest way to tell views.
    auto reset = [this] {
        beginResetModel();
        resolveColumns();
        newRowShown_ = showsNewRow_ && dataset_ && dataset_->state() == db::DatasetState::Insert;
        endResetModel();
    };
    connect(&dataset, &db::Dataset::rowsReset, this, reset);
    connect(&dataset, &db::Dataset::afterOpen, this, reset);
    connect(&dataset, &db::Dataset::rowChanged, this, &DataTableModel::rowChanged);
    connect(&dataset, &db::Dataset::fieldChanged, this, &DataTableModel::fieldChanged);
    connect(&dataset, &db::Dataset::stateChanged, this, [this, reset](db::DatasetState state) {
        // The new row comes and goes with the insert.
        if (showsNewRow_ && (state == db::DatasetState::Insert) != newRowShown_) {
            reset();
            return;
        }
        if (const auto row = dataset_->position())
            rowChanged(*row);
    });
    connect(&dataset, &db::Dataset::afterScroll, this, [this] {
        emit currentRowChanged(dataset_->position().value_or(-1));
    });
}

void DataTableModel::setColumns(const QStringList& fieldNames)
{
    beginResetModel();
    requested_ = fieldNames;
    resolveColumns();
    endResetModel();
}

void DataTableModel::setCaption(const QString& fieldName, const QString& caption)
{
    captions_.insert(fieldName.toLower(), caption);
    const int column = columnOf(fieldName);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void DataTableModel::setShowsNewRow(bool shows)
{
    beginResetModel();
    showsNewRow_ = shows;
    newRowShown_ = shows && dataset_ && dataset_->state() == db::DatasetState::Insert;
    endResetModel();
}

int DataTableModel::newRow() const
{
    return newRowShown_ && dataset_ ? dataset_->recordCount() : -1;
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
        if (const auto index = dataset_->fieldIndex(name)) {
            fieldIndexes_ << *index;
            fieldNames_ << fields.at(*index).name;
        }
    }
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_)
        return 0;
    return dataset_->recordCount() + (newRowShown_ ? 1 : 0);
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
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    const bool inserted = index.row() == newRow();
    if (inserted && !dataset_->canRead(field))
        return {};
    const QVariant value = inserted ? dataset_->value(field) : dataset_->valueAt(index.row(), field);
    if (def.type == FieldType::Logical) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? value : QVariant();
    }
    if (role == Qt::CheckStateRole || value.isNull())
        return {};
    switch (def.type) {
    case FieldType::Money:
        return role == Qt::EditRole ? db::Currency::fromRaw(value.toLongLong()).toPlainString()
                                    : db::Currency::fromRaw(value.toLongLong()).toString(true);
    case FieldType::Date: {
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        return role == Qt::EditRole ? QVariant(date) : QVariant(qel::text::shortDateText(date));
    }
    case FieldType::Time: return QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss"));
    case FieldType::Binary: return role == Qt::EditRole ? value : QVariant();
    default: return value;
    }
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
        if (index.row() != newRow()) {
            if (table->position() != index.row() && !table->moveTo(index.row()))
                return false;
            table->edit();
        }
        if (role == Qt::CheckStateRole)
            table->setValue(field, value.toInt() == Qt::Checked);
        else
            table->setValue(field, value);
    } catch (const db::Error& e) {
        emit editFailed(e.userMessage());
        return false;
    }
    return true;
}

void DataTableModel::rowChanged(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataTableModel::fieldChanged(int field)
{
    const auto row = newRow() >= 0 ? std::optional(newRow()) : dataset_ ? dataset_->position() : std::nullopt;
    if (!row)
        return;
    const int column = int(fieldIndexes_.indexOf(field));
    if (column >= 0)
        emit dataChanged(index(*row, column), index(*row, column));
}

} // namespace qel::ui
