/*
 * Connects a table's afterInsert signal so that a shown widget takes the focus after each insert.
 * An EditableGrid with a data model first gets its current cell set to the inserted row.
 */
#include "platform/ui/FocusOnInsert.h"

#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"

#include <QHeaderView>

namespace qel::ui {

void focusOnInsert(db::Table& table, QWidget* box)
{
    // The box is the connection's context, so the connection ends when the box is destroyed.
    QObject::connect(&table, &db::Table::afterInsert, box, [box] {
        if (!box->isVisible())
            return;
        if (auto* grid = qobject_cast<EditableGrid*>(box); grid && grid->dataModel()) {
            // The model's new row is preferred; if it is negative, the grid's current row is used.
            // A row that is still negative leaves the cell alone, and logicalIndex(0) picks the
            // leftmost column on screen.
            const int row = grid->dataModel()->newRow() >= 0 ? grid->dataModel()->newRow() : grid->currentIndex().row();
            if (row >= 0)
                grid->setCurrentIndex(grid->model()->index(row, grid->horizontalHeader()->logicalIndex(0)));
        }
        box->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace qel::ui
