/*
 * Shows a dataset as a read-only table with single-row selection and keeps the current row and the
 * dataset's position in step both ways. A move of the dataset, signalled by the model's
 * currentRowChanged or a reset, moves the selection through showCursorRow; a row picked by
 * keyboard, double click or right click moves the dataset through rowPicked. syncing_ stops the
 * first direction from echoing into the second, and a move the dataset refuses is shown, the
 * selection goes back to the dataset's row and pickRefused is emitted.
 */
#include "widgets/DatasetGrid.h"

#include "platform/db/Error.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

namespace qel::widgets {

DatasetGrid::DatasetGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // chosen is emitted after the move attempt even when the dataset refused it.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        rowPicked(index.row());
        emit chosen();
    });
}

DatasetGrid::~DatasetGrid() = default;

void DatasetGrid::setDataset(qel::db::Dataset& dataset, const QStringList& columns)
{
    dataset_ = &dataset;
    // The old model is deleted only once the view holds the new one, so the view never points at a
    // deleted model.
    auto* old = model_;
    model_ = new qel::ui::DataTableModel(dataset, columns, this);
    setModel(model_);
    delete old;
    connect(model_, &qel::ui::DataTableModel::currentRowChanged, this, &DatasetGrid::showCursorRow);
    connect(model_, &QAbstractItemModel::modelReset, this, &DatasetGrid::showCursorRow);
    // setModel gives the view a new selection model, so this connects afresh for each dataset set.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!syncing_ && current.isValid())
            rowPicked(current.row());
    });
    showCursorRow();
}

void DatasetGrid::setColumns(const QStringList& columns, const QStringList& titles)
{
    if (!model_)
        return;
    model_->setColumns(columns);
    // Titles pair with columns by position; with 3 columns and 2 titles the third column gets no
    // caption.
    for (int i = 0; i < titles.size() && i < columns.size(); ++i)
        model_->setCaption(columns[i], titles[i]);
    showCursorRow();
}

int DatasetGrid::charWidth() const
{
    // At least 1, so the divisions and widths below never use zero.
    return std::max(1, fontMetrics().averageCharWidth());
}

int DatasetGrid::columnWidthChars(int column) const
{
    // Rounded: a 95-pixel column at 7 pixels per character reads as 14 characters.
    return qRound(double(columnWidth(column)) / charWidth());
}

void DatasetGrid::setColumnWidthChars(int column, int chars)
{
    // Fewer than one character counts as one, so 0 characters at 7 pixels gives a 7-pixel column.
    setColumnWidth(column, std::max(1, chars) * charWidth());
}

bool DatasetGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // A right-button release on a row moves to it and is consumed; anywhere else it goes
            // to the table view as usual.
            const QModelIndex index = indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                rowPicked(index.row());
                emit rightButtonReleased();
                return true;
            }
        }
    }
    return QTableView::viewportEvent(event);
}

void DatasetGrid::showCursorRow()
{
    if (!model_ || !dataset_ || !dataset_->isOpen() || model_->columnCount() == 0)
        return;
    const auto row = dataset_->position();
    // With no current row in the dataset the selection is left as it is.
    if (!row)
        return;
    // Keeps the selection change caused here from calling rowPicked back.
    syncing_ = true;
    const QModelIndex index = model_->index(*row, 0);
    setCurrentIndex(index);
    scrollTo(index);
    syncing_ = false;
}

void DatasetGrid::rowPicked(int row)
{
    // Nothing to do when the dataset is already on that row, as after showCursorRow's own change
    // of selection.
    if (!dataset_ || !dataset_->isOpen() || dataset_->position() == row)
        return;
    try {
        dataset_->moveTo(row);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(window()->windowTitle(), error);
        showCursorRow();
        emit pickRefused();
    }
}

} // namespace qel::widgets
