/*
 * Measures the width a header section needs for its title, using the header's own style. It then
 * widens every visible column to at least that width and sets the grid's minimum width to the sum
 * of the columns plus the row header, the vertical scroll bar and the frame.
 */
#include "platform/ui/GridWidth.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace qel::ui {

int titleWidth(const QTableView& grid, int column)
{
    const QHeaderView* header = grid.horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = grid.model() ? grid.model()->headerData(column, Qt::Horizontal).toString() : QString();
    // A sort arrow is set on every measured title, so the arrow's room is counted whether or not
    // the column is sorted.
    option.sortIndicator = QStyleOptionHeader::SortDown;
    option.fontMetrics = header->fontMetrics();
    const QSize contents = option.fontMetrics.size(0, option.text);
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, contents, header).width();
}

void showEveryColumn(QTableView& grid)
{
    QHeaderView* header = grid.horizontalHeader();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (grid.isColumnHidden(column))
            continue;
        const int title = titleWidth(grid, column);
        // Columns are only ever widened: a column already wider than its title keeps its width.
        if (grid.columnWidth(column) < title)
            grid.setColumnWidth(column, title);
        total += grid.columnWidth(column);
    }
    if (grid.verticalHeader()->isVisible())
        total += grid.verticalHeader()->sizeHint().width();
    // The scroll bar's room is added even when no scroll bar is shown, so the columns stay whole
    // when one appears. frameWidth is counted twice, once for each side.
    total += grid.verticalScrollBar()->sizeHint().width() + 2 * grid.frameWidth();
    grid.setMinimumWidth(total);
}

} // namespace qel::ui
